// The README's examples are the programs' own output: every fenced block the README marks
// with an HTML comment just above it is produced here and compared line for line, so that
// the README cannot drift from the build. The marks, in the order the README reads:
//   <!-- input NAME -->          the block is written to the file NAME
//   <!-- run -->                 the block is a command line, run for its files
//   <!-- output of COMMAND -->   the block is the standard output of COMMAND
//   <!-- file NAME -->           the block is the file NAME as the runs so far left it
//   <!-- dialogue A B C -->      the block is the calculator's session on a terminal, where
//                                A, B and C are typed, each as a line, and echoed
//   <!-- figure NAME -->         the image on the next line, ![text](PATH), is the file NAME
//                                as the runs so far drew it, byte for byte; with
//                                BRINOVEX_REWRITE_README=1 in the environment the test
//                                writes NAME to PATH instead
// A line "..." in a block stands for any lines the README leaves out. Lines are compared as
// a terminal shows them: tabs at every eighth column, no blanks at the end. Everything runs in
// one fresh directory; brinovex_batch and brinovex_inclusion are the programs just built.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "table/InclusionReader.h"
#include "dialogue/Dialogue.h"
#include "tests/support/WholeFile.h"
#include "tests/support/ProgramRun.h"

namespace brinovex {
namespace {

namespace fs = std::filesystem;

struct Example {
    std::size_t line;  // of the mark in the README
    std::string kind;
    std::string argument;
    std::string block;
};

// A mark above a block, "<!-- KIND ARGUMENT -->", split into its kind and argument; false for
// any other line.
bool parseMark(const std::string& line, std::string& kind, std::string& argument) {
    static const std::string open = "<!-- ", close = "-->";
    if (line.rfind(open, 0) != 0 || line.size() < open.size() + close.size() ||
        line.compare(line.size() - close.size(), close.size(), close) != 0) {
        return false;
    }
    const std::string inner = line.substr(open.size(), line.size() - open.size() - close.size());
    for (const char* name : {"input", "run", "output of", "file", "dialogue", "figure"}) {
        const std::string k = name;
        if (inner.rfind(k, 0) != 0) continue;
        if (inner.size() > k.size() && inner[k.size()] != ' ') continue;
        kind = k;
        argument = inner.substr(k.size());
        argument.erase(0, argument.find_first_not_of(' '));
        argument.erase(argument.find_last_not_of(' ') + 1);
        return true;
    }
    return false;
}

// The path of a Markdown image line, "![TEXT](PATH)"; empty for any other line.
std::string imagePath(const std::string& line) {
    const auto middle = line.find("](");
    if (line.rfind("![", 0) != 0 || middle == std::string::npos || line.back() != ')') return "";
    return line.substr(middle + 2, line.size() - middle - 3);
}

// Every marked block of the text.
std::vector<Example> examples(const std::string& readme) {
    std::vector<Example> found;
    std::istringstream in(readme);
    std::string line;
    std::size_t number = 0;
    while (std::getline(in, line)) {
        ++number;
        Example example{number, "", "", ""};
        if (!parseMark(line, example.kind, example.argument)) continue;
        if (example.kind == "figure") {
            std::string line;
            std::getline(in, line);
            ++number;
            example.block = imagePath(line);
            EXPECT_FALSE(example.block.empty()) << "README line " << number << ": no image";
            found.push_back(example);
            continue;
        }
        std::string fence;
        std::getline(in, fence);
        ++number;
        EXPECT_EQ(fence.rfind("```", 0), 0u) << "README line " << number << ": no block";
        while (std::getline(in, line) && line != "```") {
            ++number;
            example.block += line + "\n";
        }
        ++number;
        found.push_back(example);
    }
    return found;
}

// A line as a terminal shows it.
std::string shown(const std::string& line) {
    std::string text;
    for (const char c : line) {
        if (c != '\t') {
            text += c;
            continue;
        }
        do text += ' ';
        while (text.size() % 8 != 0);
    }
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) result.push_back(shown(line));
    return result;
}

// The text matches the block where "..." lines stand for any lines left out.
bool matches(const std::vector<std::string>& block, std::size_t b,
             const std::vector<std::string>& text, std::size_t t) {
    if (b == block.size()) return t == text.size();
    if (block[b] == "...") {
        for (std::size_t skip = t; skip <= text.size(); ++skip) {
            if (matches(block, b + 1, text, skip)) return true;
        }
        return false;
    }
    return t < text.size() && block[b] == text[t] && matches(block, b + 1, text, t + 1);
}

// Typed lines handed to the dialogue one at a time, each shown on the output as a terminal
// echoes it when the program waits for it.
class EchoedTyping : public std::streambuf {
  public:
    EchoedTyping(const std::vector<std::string>& typed, std::ostream& out)
        : typed_(typed), out_(out) {}

  protected:
    int_type underflow() override {
        if (next_ == typed_.size()) return traits_type::eof();
        line_ = typed_[next_++] + "\n";
        out_ << line_;
        setg(line_.data(), line_.data(), line_.data() + line_.size());
        return traits_type::to_int_type(line_[0]);
    }

  private:
    std::vector<std::string> typed_;
    std::ostream& out_;
    std::size_t next_ = 0;
    std::string line_;
};

// The command with the programs' names made the built programs.
std::string withBuiltPrograms(std::string command) {
    const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (const auto& [name, path] : {std::pair<std::string, std::string>{"brinovex_batch",
                                                                         BRINOVEX_BATCH_PATH},
                                     {"brinovex_inclusion", BRINOVEX_INCLUSION_PATH}}) {
        for (auto at = command.find(name); at != std::string::npos;
             at = command.find(name, at + 1)) {
            const bool starts = at == 0 || !word(command[at - 1]);
            const bool ends = at + name.size() == command.size() || !word(command[at + name.size()]);
            if (!starts || !ends) continue;
            command.replace(at, name.size(), path);
            at += path.size() - 1;
        }
    }
    return command;
}

std::string dialogue(const std::string& answers) {
    std::vector<std::string> typed;
    std::istringstream words(answers);
    std::string word;
    while (words >> word) typed.push_back(word);
    std::ostringstream out;
    EchoedTyping typing(typed, out);
    std::istream in(&typing);
    Dialogue(in, out).run();
    return out.str();
}

TEST(Readme, EveryMarkedExampleIsWhatTheProgramsPrint) {
    const std::vector<Example> all = examples(wholeFile(fs::path(BRINOVEX_SOURCE_DIR) / "README.md"));
    EXPECT_GE(all.size(), 10u) << "the README's marks were not found";
    const fs::path previous = fs::current_path();
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("brinovex_readme_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);
    for (const Example& example : all) {
        std::string produced;
        if (example.kind == "input") {
            std::ofstream(dir / example.argument, std::ios::binary) << example.block;
            continue;
        }
        if (example.kind == "run") {
            runProgram(withBuiltPrograms(example.block) + " 2>/dev/null");
            continue;
        }
        if (example.kind == "figure") {
            const fs::path committed = fs::path(BRINOVEX_SOURCE_DIR) / example.block;
            const std::string drawn = wholeFile(dir / example.argument);
            EXPECT_FALSE(drawn.empty()) << example.argument << " was not drawn";
            if (std::getenv("BRINOVEX_REWRITE_README") != nullptr) {
                std::ofstream(committed, std::ios::binary) << drawn;
                continue;
            }
            EXPECT_TRUE(fs::exists(committed) && wholeFile(committed) == drawn)
                << "README line " << example.line << ": " << example.block
                << " is not the figure the program draws; rewrite it with "
                   "BRINOVEX_REWRITE_README=1 build/batch/batch_tests --gtest_filter=Readme.*";
            continue;
        }
        if (example.kind == "output of") {
            const std::string& command = example.argument;
            const bool showsErrors = command.find("2>") != std::string::npos;
            produced =
                runProgram(withBuiltPrograms(command) + (showsErrors ? "" : " 2>/dev/null")).output;
        } else if (example.kind == "file") {
            produced = wholeFile(dir / example.argument);
        } else {
            produced = dialogue(example.argument);
        }
        EXPECT_TRUE(matches(lines(example.block), 0, lines(produced), 0))
            << "README line " << example.line << " (" << example.kind << " "
            << example.argument << ") shows\n"
            << example.block << "\nwhere the program gives\n"
            << produced;
    }
    fs::current_path(previous);
    fs::remove_all(dir);
}

TEST(Readme, ListsEveryColumnNameTheBatchReads) {
    const std::string readme = wholeFile(fs::path(BRINOVEX_SOURCE_DIR) / "README.md");
    for (const InclusionReader::Column& column : InclusionReader::columns()) {
        EXPECT_NE(readme.find("| `" + std::string(column.name) + "` |"), std::string::npos)
            << column.name;
        for (const char* alias : column.aliases) {
            EXPECT_NE(readme.find("`" + std::string(alias) + "`"), std::string::npos) << alias;
        }
    }
}

// The limit of worker threads in the words --help uses, wherever it is documented.
TEST(Readme, SaysTheLimitOfThreadsAsTheHelpDoes) {
    for (const char* document : {"README.md", "man/brinovex_batch.1.in", "python/brinovex/_batch.py",
                                 "python/brinovex/__init__.py"}) {
        const std::string text = wholeFile(fs::path(BRINOVEX_SOURCE_DIR) / document);
        EXPECT_NE(text.find("1 to 4 per core, at least 64; default: one per core"), std::string::npos)
            << document;
    }
}

}  // namespace
}  // namespace brinovex
