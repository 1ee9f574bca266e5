#include "fuzz/DialogueFuzz.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "dialogue/Dialogue.h"
#include "calculator/Isochore.h"
#include "fuzz/FileGuard.h"

namespace brinovex {

namespace {

namespace fs = std::filesystem;

// A scratch directory for the whole process, removed when the process ends.
class Scratch {
  public:
    Scratch() {
        std::string name = (fs::temp_directory_path() / "brinovex_fuzz_XXXXXX").string();
        if (mkdtemp(name.data()) == nullptr) std::abort();
        dir_ = name;
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    const fs::path& dir() const { return dir_; }

  private:
    fs::path dir_;
};

const fs::path& scratch() {
    static const Scratch scratch;
    return scratch.dir();
}

int countLines(const std::string& text, std::size_t from, std::size_t to) {
    int lines = 0;
    for (std::size_t i = from; i < to && i < text.size(); ++i) lines += text[i] == '\n';
    return lines;
}

// Longest isochore: every degree from absolute zero to 900 °C, after 8 lines of header.
const int longestFile = 8 + 1174;

std::string checkFiles() {
    std::string problem;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(scratch())) {
        ++files;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::string content = text.str();
        if (content.rfind("Inclusion data :\n", 0) != 0) problem = "a file without the header";
        if (countLines(content, 0, content.size()) > longestFile) problem = "an isochore too long";
    }
    if (files > 1) problem = "more than one file written";
    for (const auto& entry : fs::directory_iterator(scratch())) fs::remove_all(entry.path());
    return problem;
}

}  // namespace

std::string DialogueFuzz::check(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    const fs::path previous = fs::current_path();
    fs::current_path(scratch());
    int status = 0;
    bool refusedAWrite = false;
    {
        FileGuard guard;
        status = Dialogue(in, out).run();
        refusedAWrite = !guard.refused().empty();
    }
    fs::current_path(previous);
    const std::string filesProblem = checkFiles();
    const std::string text = out.str();

    if (status != 0 && status != 1) return "exit status " + std::to_string(status);
    if (!filesProblem.empty()) return filesProblem;
    if (refusedAWrite &&
        (status != 1 || text.find("Could not save the results to") == std::string::npos)) {
        return "a refused save not reported";
    }
    const std::size_t table = text.find("iteration\tpressures\tresidual\n");
    if (table != std::string::npos) {
        const std::size_t end = text.find("end of iteration.", table);
        if (end == std::string::npos) return "iteration without its end text";
        if (countLines(text, table, end) - 1 > 22) return "more than 21 iteration steps";
    }
    return "";
}

}  // namespace brinovex
