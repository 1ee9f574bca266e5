// The built brinovex_batch driven from outside, as a script drives it: arguments, files,
// standard output and exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "api/Inclusion.h"
#include "api/NumberFormat.h"
#include "table/CsvReader.h"
#include "table/InclusionReader.h"
#include "tests/support/WholeFile.h"

namespace brinovex {
namespace {

namespace fs = std::filesystem;

const char* const everyKind =
    "id,sample,type,tm_ice,salinity,th,mode,tm_halite,th_sd\n"
    "L1,\"qz-3, core\",LV,-3.5,,150.5,L,,0.5\n"
    "V1,qz-3,LV,,0.5,430,V,,\n"
    "H1,\"say \"\"hi\"\"\",LVH,,,400,,300,1\n"
    "H2,qz-4,LVH,,,200,,350,\n"
    "R1,qz-4,LV,-2,,350,V,,\n"
    "E1,qz-4,LV,-3,,abc,L,,\n";

const char* const allOk =
    "id,type,salinity,th,mode\n"
    "A,LV,10,200,L\n"
    "B,LV,0.5,430,V\n";

class BatchProgram : public ::testing::Test {
  protected:
    struct Run {
        std::string out;
        std::string err;
        int status;
    };

    void SetUp() override {
        // The directory name carries the process id, so test programs running side by side each
        // get a directory of their own. Removing it first clears anything an earlier run with the
        // same id left behind.
        dir_ = fs::path(::testing::TempDir()) / ("brinovex_batch_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The file is opened in binary mode, so the text's bytes, including any multi-byte characters
    // and "\r", reach the file unchanged. A file that already exists is overwritten, which lets
    // one test rewrite a table between runs.
    fs::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return dir_ / name;
    }

    // `limits`: shell commands before the program, such as a ulimit.
    Run run(const std::string& arguments, const std::string& limits = "true") {
        // The arguments are pasted unquoted into a shell command line. That lets callers add
        // redirections and pipes such as "- < ok.csv", ">full.csv" or "| head -1". The default
        // `limits` of "true" always succeeds, so the && chain always reaches the program, and any
        // ulimit set before it holds for the program it starts.
        return shell(limits + " && " + BRINOVEX_BATCH_PATH + " " + arguments);
    }

    // A shell command in the test's directory.
    Run shell(const std::string& commandLine) {
        // popen captures only standard output, so standard error is redirected to a file in the
        // test directory and read back once the command has finished.
        const fs::path err = dir_ / "stderr.txt";
        const std::string command =
            "cd " + dir_.string() + " && " + commandLine + " 2>" + err.string();
        // The status stays -1 unless the shell exits normally. A command ended by a signal
        // therefore never matches an expected exit status.
        Run run{"", "", -1};
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
        // pclose waits for the shell and returns its wait status. For a pipeline such as "... |
        // head -1", that is the status of the pipeline's last command, not of the program.
        const int raw = pclose(pipe);
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        // stderr.txt is read only after pclose, when the shell has exited and the file is
        // complete. Each call overwrites the file with that command's own standard error.
        run.err = wholeFile(err);
        return run;
    }

    // Names in the directory that no test wrote: temporary files left behind.
    std::vector<std::string> strayFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            // Test files never start with a dot, so any dot-name is left over by the program. A
            // test compares the result with an empty vector, which makes the unspecified order of
            // directory iteration irrelevant.
            if (name.starts_with(".")) names.push_back(name);
        }
        return names;
    }

    // The program started in the background, as `exec` makes it the shell's own process.
    pid_t start(const std::string& arguments) {
        // With exec, the shell replaces itself with the program. The pid returned by fork is then
        // the program's own pid, so kill and waitpid reach it directly rather than a shell around
        // it. Both outputs are discarded because nobody reads them.
        const std::string command = "cd " + dir_.string() + " && exec " + BRINOVEX_BATCH_PATH +
                                    " " + arguments + " >/dev/null 2>/dev/null";
        const pid_t pid = fork();
        if (pid == 0) {
            // In the child, execl replaces the forked test process with sh. If it fails,
            // _exit(127) ends the child at once: 127 is the shell's status for a command it cannot
            // run, and _exit skips the parent's destructors and test machinery, which the child
            // must not run.
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid;
    }

    // The per-test directory: set in SetUp, used as the working directory of every command, and
    // removed in TearDown.
    fs::path dir_;
};

// Rows enough for a run of several seconds with isochores.
std::string longTable(int rows = 3000) {
    // Row i is "I<i>,LV,<1 + i % 24>,<120 + i % 230>,L". For example, i = 25 gives
    // "I25,LV,2,145,L". Salinity cycles through 1 to 24 wt.% and Th through 120 to 349 °C, all in
    // liquid mode. The 8000-row run later reports every row ok.
    std::string table = "id,type,salinity,th,mode\n";
    for (int i = 0; i < rows; ++i) {
        table += "I" + std::to_string(i) + ",LV," + std::to_string(1 + i % 24) + "," +
                 std::to_string(120 + i % 230) + ",L\n";
    }
    return table;
}

// Exit status 0 means every row is ok, including a header with no rows. Status 1 means the run
// finished but some row was refused or could not be read. Status 2 means the run failed: a missing
// or empty input, two headings naming one column, an output in a directory that does not exist, an
// unknown plot extension or kind, a reversed range, --assemblages without a usable --group, a
// non-finite --max-th-range, a bad --threads, no arguments or an unknown option.
TEST_F(BatchProgram, ExitStatusSaysWhetherEveryRowIsOk) {
    write("ok.csv", allOk);
    write("every.csv", everyKind);
    write("refused.csv", "id,type,tm_ice,th,mode\nR,LV,-2,350,V\n");
    write("unreadable.csv", "id,type,tm_ice,th,mode\nE,LV,-2,x,V\n");
    write("header.csv", "id,type\n");
    write("noid.csv", "type,th\nLV,200\n");
    write("twice.csv", "id,th,Th\nA,200,200\n");
    write("empty.csv", "");
    // Each case pairs a command line with the exit status expected from it. Writing to /dev/null
    // twice is accepted with status 0, so the check that two outputs are the same file does not
    // apply to /dev/null.
    const struct {
        const char* arguments;
        int status;
    } cases[] = {
        {"ok.csv", 0},
        {"header.csv", 0},
        {"every.csv", 1},
        {"refused.csv", 1},
        {"unreadable.csv", 1},
        {"missing.csv", 2},
        {"noid.csv", 1},
        {"twice.csv", 2},
        {"empty.csv", 2},
        {"ok.csv -o nowhere/results.csv", 2},
        {"ok.csv --isochores nowhere/isochores.csv", 2},
        {"ok.csv --plot nowhere/plot.png", 2},
        {"ok.csv --plot plot.jpg", 2},
        {"ok.csv --plot p.png --t-range 500,100", 2},
        {"ok.csv --plot p.png --plot-kind th", 2},
        {"ok.csv --assemblages a.csv", 2},
        {"ok.csv --group fia --assemblages a.csv", 2},
        {"ok.csv --group id --assemblages a.csv", 0},
        {"ok.csv --group id --assemblages a.csv --max-th-range nan", 2},
        {"ok.csv --group id --assemblages a.csv --max-th-range inf", 2},
        {"ok.csv -o /dev/null --isochores /dev/null", 0},
        {"ok.csv --threads 0", 2},
        {"ok.csv --threads two", 2},
        {"", 2},
        {"ok.csv --colour red", 2},
    };
    for (const auto& c : cases) {
        const Run r = run(c.arguments);
        EXPECT_EQ(r.status, c.status) << c.arguments << "\n" << r.err;
        // A run that ends says so in one summary line; a failed one says why instead.
        EXPECT_EQ(r.err.find(" read, ") != std::string::npos, c.status != 2)
            << c.arguments << "\n" << r.err;
    }
}

TEST_F(BatchProgram, WritesThroughALinkToAFileNotYetThere) {
    write("ok.csv", allOk);
    // The link is created dangling, and its target is relative to the link's own directory. The
    // run has to create results/new.csv through the link without replacing the link with a regular
    // file.
    fs::create_symlink("results/new.csv", dir_ / "link.csv");
    fs::create_directory(dir_ / "results");
    EXPECT_EQ(run("ok.csv -o link.csv").status, 0);
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.csv"));
    // The idiom rfind(prefix, 0) == 0 tests whether the text starts with the prefix. Here it
    // checks that the results reached the link's target.
    EXPECT_EQ(wholeFile(dir_ / "results/new.csv").rfind("id,type,", 0), 0u);
    // Writing through the link must leave no temporary dot-file beside it.
    EXPECT_EQ(strayFiles(), std::vector<std::string>{});
}

// Both runs see the same mix of rows: ok, refused (R) and unreadable (E). The exit statuses must
// therefore agree, and the second run must reproduce the first table's columns from type on.
TEST_F(BatchProgram, ReadsItsOwnResultsBack) {
    write("every.csv",
          "id,sample,type,tm_ice,salinity,th,mode,tm_halite,th_sd,trap_t\n"
          "A,qz,LV,-3.5,,150.5,L,,0.5,300\n"
          "B,qz,LVH,,,200,,350,,\n"
          "C,qz,LVH,,,400,,300,1,500\n"
          "R,qz,LV,-2,,350,V,,,\n"
          "E,qz,LV,-3,,abc,L,,,\n");
    const Run first = run("every.csv -o first.csv");
    const Run again = run("first.csv -o again.csv");
    EXPECT_EQ(again.status, first.status) << again.err;
    // The same inputs and results again, the first run's own columns carried beside them.
    const auto records = [this](const char* name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::vector<CsvReader::Record> all;
        CsvReader::read(in, all);
        return all;
    };
    const std::vector<CsvReader::Record> a = records("first.csv");
    const std::vector<CsvReader::Record> b = records("again.csv");
    ASSERT_EQ(a.size(), b.size());
    // `own` counts the first table's columns after id and sample. The last `own` fields of each
    // row in again.csv must equal those fields of first.csv, so whatever the second run carries in
    // front of them, it ends with the same inputs and results.
    const std::size_t own = a[0].size() - 2;  // from type on: after id and sample
    for (std::size_t r = 0; r < a.size(); ++r) {
        EXPECT_EQ(CsvReader::Record(a[r].end() - own, a[r].end()),
                  CsvReader::Record(b[r].end() - own, b[r].end()))
            << r;
    }
    // first.csv contains columns named th_c and status, which the second run also writes. Each
    // must be carried exactly once under an input_ prefix, not duplicated or overwriting the new
    // results.
    EXPECT_EQ(std::count(b[0].begin(), b[0].end(), "input_th_c"), 1);
    EXPECT_EQ(std::count(b[0].begin(), b[0].end(), "input_status"), 1);
}

TEST_F(BatchProgram, RefusesAPlotAxisItCannotDraw) {
    write("ok.csv", allOk);
    // Ranges narrower than a label can tell apart, or without an end: refused at once (the
    // processor-time limit ends a run that would hang instead).
    for (const char* range : {"100,100.00000000000003", "4999.999999999999,5000",
                              "1e15,1.0000000000000002e15", "0,inf", "-1e308,1e308", "0,1e-9"}) {
        for (const char* axis : {"--t-range", "--p-range"}) {
            // ulimit -t caps processor seconds. If the program tried to draw such an axis and
            // spun, the limit would end it by a signal, the status would be -1, and the test would
            // fail instead of hanging.
            const Run r = run("ok.csv -o /dev/null --plot p.svg " + std::string(axis) + " " + range,
                              "ulimit -t 20");
            EXPECT_EQ(r.status, 2) << axis << " " << range;
            EXPECT_EQ(r.err, "brinovex_batch: " + std::string(axis) +
                                 ": LOW and HIGH must be finite numbers, LOW below HIGH and at "
                                 "least a millionth of their size (and of 1) apart\n")
                << axis << " " << range;
            // The refusal comes before any drawing, so no plot file may appear.
            EXPECT_FALSE(fs::exists(dir_ / "p.svg"));
        }
    }
    // Narrow, but an axis all the same.
    EXPECT_EQ(run("ok.csv -o /dev/null --plot p.svg --t-range 200,200.001", "ulimit -t 60").status, 0);
    EXPECT_TRUE(fs::exists(dir_ / "p.svg"));
}

TEST_F(BatchProgram, NamesTheFileItCannotUse) {
    write("ok.csv", allOk);
    // Each failure names the path as given on the command line, followed by the system's text for
    // the error.
    EXPECT_NE(run("missing.csv").err.find("missing.csv: No such file or directory"),
              std::string::npos);
    EXPECT_NE(run("ok.csv -o nowhere/r.csv").err.find("nowhere/r.csv: No such file"),
              std::string::npos);
    // "Th (°C)" is read as the column th with a unit, so it collides with "th". The message quotes
    // both headings as written.
    write("twice.csv", "id,th,Th (°C)\nA,200,200\n");
    EXPECT_NE(run("twice.csv").err.find("twice.csv: names the column th twice: th and Th (°C)"),
              std::string::npos);
}

// A table as a paper's supplement keeps it: the id under "Incl. no." beside a sample column, a
// trapping pressure written as a range, a deviation with its confidence level, a typeset minus
// and dashes in a note. Every row gets the results it would get without the cells that cannot
// be read, and its warnings name them; the run says once where the id came from.
TEST_F(BatchProgram, ATableAsPapersKeepItGivesEveryRowItsResults) {
    // The first paper row uses a typeset minus (U+2212), a ± before the deviation and an en dash
    // range for P_trap. The third row's deviation carries "(2σ)". The separator is ";" and the
    // decimal mark is ",".
    write("paper.csv",
          "Sample;Incl. no.;Th (\u00b0C);Tm ice (\u00b0C);th_sd;P_trap (MPa);Note\n"
          "Q1;1;185,5;\u22123,5;\u00b10,5;203\u2013299;primary \u2013 rim\n"
          "Q1;2;210,0;-2,1;0,3;150;secondary\n"
          "Q1;3;150,2;-4,0;0,5 (2\u03c3);;\u201cdark\u201d\n");
    // Each clean row holds what the matching paper row can be read as: the id first, an ASCII
    // minus, and empty cells where the paper's pressure range and annotated deviation cannot be
    // read. The results, except the named columns, must match cell for cell.
    write("clean.csv",
          "id;Sample;Th (\u00b0C);Tm ice (\u00b0C);th_sd;P_trap (MPa);Note\n"
          "1;Q1;185,5;-3,5;0,5;;primary \u2013 rim\n"
          "2;Q1;210,0;-2,1;0,3;150;secondary\n"
          "3;Q1;150,2;-4,0;;;\u201cdark\u201d\n");
    // --digits all writes every digit, so the two runs' results can be compared as exact strings.
    const Run paper = run("paper.csv -o paper-results.csv --digits all");
    const Run clean = run("clean.csv -o clean-results.csv --digits all");
    EXPECT_EQ(paper.status, 0) << paper.err;
    // Standard error has exactly three lines: where the id came from, the two unused columns, and
    // the summary. Each of the 3 rows is ok.
    EXPECT_EQ(paper.err,
              "brinovex_batch: id read from column Incl. no., the most specific of the columns "
              "that can name an inclusion\n"
              "brinovex_batch: columns not used: Sample, Note\n"
              "brinovex_batch: 3 rows read, 3 ok, 0 refused, 0 with errors; written: "
              "paper-results.csv\n");
    // The lambda maps each row's headings to its cells. A heading that occurs twice would keep
    // only its last cell, so it is used only on the program's own results tables.
    const auto table = [this](const char* name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::vector<CsvReader::Record> records;
        EXPECT_TRUE(CsvReader::read(in, records));
        std::vector<std::map<std::string, std::string>> rows;
        for (std::size_t r = 1; r < records.size(); ++r) {
            rows.emplace_back();
            for (std::size_t c = 0; c < records[0].size(); ++c) {
                rows.back()[records[0][c]] = records[r][c];
            }
        }
        return rows;
    };
    const auto read = table("paper-results.csv");
    const auto expected = table("clean-results.csv");
    ASSERT_EQ(read.size(), 3u);
    ASSERT_EQ(expected.size(), 3u);
    // The expected warnings are prefixes of the warnings cell, checked with rfind(..., 0). Row 1
    // loses trap_p, row 3 loses th_sd, and every row is told that mode L was assumed.
    const char* const warnings[] = {
        "mode L assumed: the table has no mode column; trap_p not used: \"203\u2013299\" is not a "
        "number",
        "mode L assumed: the table has no mode column",
        "mode L assumed: the table has no mode column; th_sd not used: \"0,5 (2\u03c3)\" is not a "
        "number, so no standard deviation is propagated"};
    for (std::size_t r = 0; r < 3; ++r) {
        EXPECT_EQ(read[r].at("id"), std::to_string(r + 1));
        EXPECT_EQ(read[r].at("status"), "ok") << r;
        EXPECT_EQ(read[r].at("warnings").rfind(warnings[r], 0), 0u) << read[r].at("warnings");
        // The unused Note column is carried through unchanged, en dash included, just as it is for
        // the clean table.
        EXPECT_EQ(read[r].at("Note"), expected[r].at("Note"));
        for (const auto& [name, value] : expected[r]) {
            // Only these three columns may differ, because they hold what each table could or
            // could not read. Every other result must be identical.
            if (name == "warnings" || name == "trap_p" || name == "th_sd") continue;
            EXPECT_EQ(read[r].at(name), value) << "row " << r + 1 << ", " << name;
        }
    }
    // Row 1's pressure range could not be read, so it has no trapping temperature. Row 2's 150 MPa
    // gives one. Row 3 has no readable deviation, so no salinity deviation is propagated.
    EXPECT_EQ(read[0].at("trap_t_c"), "");
    EXPECT_NE(read[1].at("trap_t_c"), "");
    EXPECT_EQ(read[2].at("salinity_wt_sd"), "");

    // Without any column that names the inclusions, the rows are numbered.
    write("numbered.csv", "th,salinity\n200,10\n\n210,5\n");
    const Run numbered = run("numbered.csv");
    EXPECT_EQ(numbered.status, 0) << numbered.err;
    EXPECT_EQ(numbered.err.rfind("brinovex_batch: no id column: the rows are numbered 1, 2, ... "
                                 "as their ids\n",
                                 0),
              0u)
        << numbered.err;
    // Each output line's first field, up to the first comma, is its id. The header's first field
    // is "id".
    std::istringstream lines(numbered.out);
    std::string line;
    std::vector<std::string> ids;
    while (std::getline(lines, line)) ids.push_back(line.substr(0, line.find(',')));
    EXPECT_EQ(ids, (std::vector<std::string>{"id", "1", "2"}));
}

TEST_F(BatchProgram, HelpAndVersion) {
    const Run help = run("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* option :
         {"INPUT.csv", "-o", "--isochores", "--plot", "--threads", "--digits", "--excel",
          "--t-range", "--p-range", "--title", "--group", "--assemblages", "--max-th-range",
          "--plot-kind", "--pressure-unit"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    EXPECT_NE(help.out.find("1 to 4 per core, at least 64"), std::string::npos) << help.out;
    // Every column the reader knows must appear in the help as a two-space indented name, and each
    // of its aliases after a space.
    for (const InclusionReader::Column& column : InclusionReader::columns()) {
        EXPECT_NE(help.out.find("  " + std::string(column.name)), std::string::npos)
            << column.name;
        for (const char* alias : column.aliases) {
            EXPECT_NE(help.out.find(std::string(" ") + alias), std::string::npos) << alias;
        }
    }
    // The version text goes to standard output with status 0, beginning with the program name and
    // a space.
    const Run version = run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("brinovex_batch ", 0), 0u) << version.out;
}

TEST_F(BatchProgram, KeepsEveryRowInOrderWithItsOtherColumns) {
    write("every.csv", everyKind);
    const Run r = run("every.csv");
    std::istringstream lines(r.out);
    std::string line;
    std::getline(lines, line);
    // The input columns come back in the reader's order. The deviation columns tm_ice_sd and
    // tm_halite_sd, which are missing from the input, are inserted before th_sd so that each row
    // states every input it was computed from.
    EXPECT_EQ(line.rfind("id,sample,type,tm_ice,salinity,th,mode,tm_halite,tm_ice_sd,"
                         "tm_halite_sd,th_sd,salinity_wt,x_nacl,molality_molkg,th_c,ph_bar,density_gcm3,",
                         0),
              0u);
    // The deviation columns come last among the results, followed by warnings and then status.
    EXPECT_TRUE(line.ends_with(",salinity_wt_sd,density_gcm3_sd,ph_bar_sd,warnings,status"));
    // Each row repeats what it was computed from.
    const char* const starts[] = {"L1,\"qz-3, core\",LV,-3.5,,150.5,L,,,,0.5,",
                                  "V1,qz-3,LV,,0.5,430,V,,,,,",
                                  "H1,\"say \"\"hi\"\"\",LVH,,,400,,300,,,1,",
                                  "H2,qz-4,LVH,,,200,,350,,,,",
                                  "R1,qz-4,LV,-2,,350,V,,,,,",
                                  "E1,qz-4,LV,-3,,abc,L,,,,,"};
    // R1's row ends in a quoted field, its refusal. E1's status quotes the unreadable cell, with
    // the quotes doubled under CSV quoting. Every other row ends in ok.
    const char* const ends[] = {",ok", ",ok", ",ok",
                                ",ok", "\"",  "\"error: column th: \"\"abc\"\" is not a number\""};
    for (std::size_t i = 0; i < 6; ++i) {
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_EQ(line.rfind(starts[i], 0), 0u) << line;
        EXPECT_TRUE(line.ends_with(ends[i])) << line;
    }
    // There is exactly one output row per input row, in input order, with nothing after the six.
    EXPECT_FALSE(std::getline(lines, line));
}

TEST_F(BatchProgram, WritesTheSameTablesToFilesAsToStandardOutput) {
    write("every.csv", everyKind);
    // The plot option is present here and absent below, so the tables also must not depend on
    // whether a plot is drawn.
    const Run toTerminal = run("every.csv --isochores iso.csv --plot plot.png");
    const Run toFile = run("every.csv -o results.csv --isochores iso2.csv");
    // With -o, nothing goes to standard output. The file then holds the same bytes the other run
    // printed.
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(wholeFile(dir_ / "results.csv"), toTerminal.out);
    EXPECT_EQ(wholeFile(dir_ / "iso2.csv"), wholeFile(dir_ / "iso.csv"));
    // L1's isochore starts at its own Th of 150.5 °C.
    EXPECT_EQ(wholeFile(dir_ / "iso.csv").rfind("id,T_C,P_bar\nL1,150.5,", 0), 0u);
}

TEST_F(BatchProgram, TwoWorkersWriteTheSameBytesAsOne) {
    // Each i adds three rows: L<i> (liquid, salinity 2 + i, Th 120 + 9i), I<i> (vapour, tm_ice
    // -(0.2 + 0.4i) with deviations) and H<i> (LVH with tm_halite 200 + 15i). That makes 72 rows
    // of three kinds.
    std::string table = "id,type,tm_ice,salinity,th,mode,tm_halite,th_sd,tm_ice_sd\n";
    for (int i = 0; i < 24; ++i) {
        const std::string id = std::to_string(i);
        table += "L" + id + ",LV,," + std::to_string(2 + i) + "," + std::to_string(120 + 9 * i) +
                 ",L,,0.5,\n";
        // std::to_string of a double writes six decimals. For i = 1 the row reads
        // "I1,LV,-0.600000,,400,V,,1,0.1".
        table += "I" + id + ",LV,-" + std::to_string(0.2 + 0.4 * i) + ",," +
                 std::to_string(380 + 20 * i) + ",V,,1,0.1\n";
        table += "H" + id + ",LVH,,," + std::to_string(150 + 10 * i) + ",," +
                 std::to_string(200 + 15 * i) + ",1,\n";
    }
    write("many.csv", table);
    const Run one = run("many.csv --threads 1 --isochores iso1.csv");
    const Run two = run("many.csv --threads 2 --isochores iso2.csv");
    // Rows shared between two workers must come out in the same order and with the same bytes as
    // from one worker, in both the results and the isochores.
    EXPECT_EQ(two.out, one.out);
    EXPECT_EQ(wholeFile(dir_ / "iso2.csv"), wholeFile(dir_ / "iso1.csv"));
    // More than 100 kB of isochores means the work is large enough to actually be divided between
    // the workers.
    EXPECT_GT(wholeFile(dir_ / "iso1.csv").size(), 100000u);
}

// Each format as what it claims to be: a PNG of the page's size, an SVG whose text is text
// (an editor can change it), a PDF; for a whole table, for grouped rows with trapping points,
// and for a single inclusion.
TEST_F(BatchProgram, DrawsThePlotAsPngSvgOrPdf) {
    write("every.csv", everyKind);
    write("one.csv", "id,th,tm_ice,trap_t\nQ7,212.4,-4.2,320\n");
    write("grouped.csv",
          "id,fia,salinity,th,trap_t\nA1,F1,10,150,250\nA2,F1,11,155,250\nB1,F2,5,230,\n");
    const struct {
        const char* arguments;
        int status;
    } kinds[] = {
        {"every.csv", 1},
        {"grouped.csv --group fia --title 'Vein 3, FIA 1 and 2'", 0},
        {"one.csv --t-range 150,450 --p-range 0,3000", 0},
        {"every.csv --plot-kind th-salinity", 1},
        {"grouped.csv --group fia --plot-kind th-salinity", 0},
        {"every.csv --plot-kind th-histogram", 1},
        {"grouped.csv --group fia --plot-kind th-histogram", 0},
    };
    const struct {
        const char* name;
        std::string start;
    } formats[] = {{"plot.png", "\x89PNG\r\n\x1a\n"}, {"plot.SVG", "<?xml"}, {"plot.pdf", "%PDF-"}};
    for (const auto& kind : kinds) {
        for (const auto& format : formats) {
            const std::string arguments =
                std::string(kind.arguments) + " -o results.csv --plot " + format.name;
            const Run r = run(arguments);
            EXPECT_EQ(r.status, kind.status) << arguments << "\n" << r.err;
            const std::string image = wholeFile(dir_ / format.name);
            EXPECT_EQ(image.rfind(format.start, 0), 0u) << arguments;
            // A lower bound of 5000 bytes rules out an empty or truncated image. The upper bound
            // catches an image that has grown out of proportion.
            EXPECT_GT(image.size(), 5000u) << arguments;
            EXPECT_LT(image.size(), 2000000u) << arguments;
            if (format.name == std::string("plot.png")) {
                // The header chunk: width and height, big-endian, 1200 x 900 pixels.
                ASSERT_GT(image.size(), 24u);
                // Bytes 12 to 23 are the IHDR chunk type followed by the 4-byte width and the
                // 4-byte height. They come after the 8-byte signature and the 4-byte chunk length.
                // The length argument 12 keeps the embedded zero bytes in the string.
                EXPECT_EQ(image.substr(12, 12), std::string("IHDR\0\0\x04\xb0\0\0\x03\x84", 12))
                    << arguments;
            }
            if (format.name == std::string("plot.SVG")) {
                // "emperature" as the SVG driver writes it, character by character.
                EXPECT_NE(image.find("<text"), std::string::npos) << arguments;
                EXPECT_NE(image.find("&#x65;&#x6d;&#x70;&#x65;&#x72;&#x61;&#x74;&#x75;"),
                          std::string::npos)
                    << arguments;
            }
            if (format.name == std::string("plot.pdf")) {
                // A PDF ends with the %%EOF marker, so its presence shows that the file was
                // written to the end.
                EXPECT_NE(image.find("%%EOF"), std::string::npos) << arguments;
            }
        }
    }
}

// The texts of a plot drawn as SVG, each with its anchor in the image's pixels (y downward):
// PLplot's SVG driver writes each character as an entity, in a text element placed by its
// transformation matrix.
struct SvgText {
    std::string text;
    double x, y;
};
// Each "<text" starts one entry. The six numbers after "matrix(" are read, and the last two give
// the anchor. Every "&#x..;" entity before the closing "</text>" is decoded as hexadecimal, and
// only ASCII code points are kept: "&#x51;&#x37;" gives "Q7", while a degree sign is dropped.
std::vector<SvgText> svgTexts(const std::string& svg) {
    std::vector<SvgText> texts;
    for (std::size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at + 1)) {
        const std::size_t matrix = svg.find("matrix(", at);
        const std::size_t end = svg.find("</text>", at);
        // The offset 7 skips "matrix(". The numbers up to ")" are read in order, and any that
        // cannot be read stay 0.
        std::istringstream numbers(svg.substr(matrix + 7, svg.find(')', matrix) - matrix - 7));
        double m[6] = {};
        for (double& v : m) numbers >> v;
        // 900 is the image height, so subtracting the matrix's y turns it into a pixel row counted
        // down from the top.
        SvgText text{"", m[4], 900.0 - m[5]};
        // An entity past this element's closing tag belongs to the next text element, so the loop
        // stops at `end`.
        for (std::size_t e = svg.find("&#x", at); e < end; e = svg.find("&#x", e + 1)) {
            const unsigned code = std::stoul(svg.substr(e + 3, svg.find(';', e) - e - 3), nullptr, 16);
            if (code < 0x80) text.text += static_cast<char>(code);
        }
        texts.push_back(text);
    }
    return texts;
}

// Every line up to forty (the looks the plot has before one repeats) is labelled beside it or
// keyed in the legend by its id; beyond forty the legend says how the lines are drawn; and a
// legend of eighty groups stays on the image.
TEST_F(BatchProgram, PlotLabelsOrKeysEveryLineAndKeepsItsLegendOnTheImage) {
    const auto table = [](int rows, bool grouped) {
        // Row i is Q<i>, with salinity 1 + i % 20 and Th 120 + 3i. When grouped, row i alone forms
        // the group FIA-<i>, so eighty rows make eighty groups.
        std::string text = grouped ? "id,fia,salinity,th\n" : "id,salinity,th\n";
        for (int i = 0; i < rows; ++i) {
            text += "Q" + std::to_string(i) + (grouped ? ",FIA-" + std::to_string(i) : "") + "," +
                    std::to_string(1 + i % 20) + "," + std::to_string(120 + 3 * i) + "\n";
        }
        return text;
    };
    write("thirty.csv", table(30, false));
    write("fifty.csv", table(50, false));
    write("eighty.csv", table(80, true));
    const auto textsOf = [&](const std::string& arguments) {
        // Every call overwrites p.svg, and the texts are read before the next run replaces it.
        const Run r = run(arguments + " -o /dev/null --plot p.svg");
        EXPECT_EQ(r.status, 0) << arguments << r.err;
        return svgTexts(wholeFile(dir_ / "p.svg"));
    };
    const auto has = [](const std::vector<SvgText>& texts, const std::string& wanted) {
        for (const SvgText& t : texts) {
            if (t.text == wanted) return true;
        }
        return false;
    };
    const std::vector<SvgText> thirty = textsOf("thirty.csv");
    // At thirty lines, under the forty looks, each id Q0 to Q29 appears as its own text.
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(has(thirty, "Q" + std::to_string(i))) << i;
    const std::vector<SvgText> fifty = textsOf("fifty.csv");
    // Fifty is past forty, so no id is keyed by itself (Q7 stands for any of them). The legend
    // announces the lines in turn instead.
    EXPECT_TRUE(has(fifty, "50 isochores, in turn:"));
    EXPECT_FALSE(has(fifty, "Q7"));
    const std::vector<SvgText> eighty = textsOf("eighty.csv --group fia");
    // FIA-39, the fortieth group, is still keyed. The remaining 80 - 40 = 40 groups are summed up
    // in one line.
    EXPECT_TRUE(has(eighty, "FIA-39"));
    EXPECT_TRUE(has(eighty, "+ 40 groups drawn as these"));
    // Every text anchor of the eighty-group legend must lie inside the 1200 x 900 image.
    for (const SvgText& t : eighty) {
        EXPECT_TRUE(t.x >= 0 && t.x <= 1200 && t.y >= 0 && t.y <= 900) << t.text;
    }
}

// Two assemblages worked by hand. F1: Th 150, 155 and 162 °C, salinities 10, 11 and 12 wt.%:
// mean Th 155.667, sample standard deviation sqrt((5.667^2 + 0.667^2 + 6.333^2) / 2) = 6.0277,
// a range of 12 °C (consistent at 15 °C, not at 10 °C); salinity mean 11, standard deviation
// 1; one refused row and one that cannot be read, in no statistic. F2: Th 200 and 230 °C, a
// range of 30 °C. Density, homogenization and trapping pressures against the results table.
TEST_F(BatchProgram, WritesOneRowPerAssemblage) {
    // A4 (vapour, Th 350) is refused and A5 (Th "abc") cannot be read, so the run ends with status
    // 1. F2 is split around F1's rows, so a group's rows need not be adjacent in the input.
    write("fia.csv",
          "id,fia,type,tm_ice,salinity,th,mode,trap_t\n"
          "A1,F1,LV,,10,150,L,250\n"
          "A2,F1,LV,,11,155,L,250\n"
          "B1,F2,LV,,5,200,L,\n"
          "A3,F1,LV,,12,162,L,\n"
          "A4,F1,LV,-2,,350,V,\n"
          "A5,F1,LV,,10,abc,L,\n"
          "B2,F2,LV,,5,230,L,\n");
    // "FIA" matches the heading "fia", so the grouping column is found regardless of case.
    const Run r = run("fia.csv -o r.csv --group FIA --assemblages a.csv --digits all");
    EXPECT_EQ(r.status, 1) << r.err;
    // The rows of a table as name -> field, keyed by the first field.
    const auto table = [&](const std::string& name) {
        std::istringstream in(wholeFile(dir_ / name));
        std::vector<std::string> names;
        std::map<std::string, std::map<std::string, std::string>> rows;
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> fields;
            std::istringstream cells(line);
            for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
            // getline drops a final empty field. A line ending in a comma, such as "A,1,", would
            // otherwise yield two fields instead of three, and the names would fall out of step
            // with the values.
            if (line.ends_with(",")) fields.push_back("");
            if (names.empty()) {
                names = fields;
                continue;
            }
            for (std::size_t i = 0; i < names.size() && i < fields.size(); ++i) {
                rows[fields[0]][names[i]] = fields[i];
            }
        }
        return rows;
    };
    auto a = table("a.csv");
    const auto results = table("r.csv");
    const auto number = [](const std::string& text) { return std::stod(text); };
    const auto result = [&](const char* id, const char* column) {
        return number(results.at(id).at(column));
    };
    ASSERT_EQ(a.size(), 2u);
    auto& f1 = a["F1"];
    EXPECT_EQ(f1["n"], "3");
    EXPECT_EQ(f1["refused"], "1");
    EXPECT_EQ(f1["errors"], "1");
    // 150 + 155 + 162 = 467 over the three members that count, which gives 155.667.
    EXPECT_NEAR(number(f1["th_c_mean"]), 467.0 / 3, 1e-12);
    EXPECT_NEAR(number(f1["th_c_sd"]), 6.027713773341708, 1e-12);
    EXPECT_EQ(f1["th_c_min"], "150");
    EXPECT_EQ(f1["th_c_max"], "162");
    EXPECT_NEAR(number(f1["salinity_wt_mean"]), 11.0, 1e-12);
    EXPECT_NEAR(number(f1["salinity_wt_sd"]), 1.0, 1e-12);
    // Only A1, A2 and A3 have results. The assemblage's mean density is theirs alone, computed
    // here from the results table.
    const double densities[] = {result("A1", "density_gcm3"), result("A2", "density_gcm3"),
                                result("A3", "density_gcm3")};
    EXPECT_NEAR(number(f1["density_gcm3_mean"]), (densities[0] + densities[1] + densities[2]) / 3,
                1e-12);
    // The values are compared exactly, because --digits all writes both files with every digit of
    // the same double. A3 has the highest Th of F1, 162 °C.
    EXPECT_EQ(number(f1["ph_bar_max"]), result("A3", "ph_bar"));
    // Only A1 and A2 give a trap_t, so F1 has two trapping pressures. Its minimum and maximum are
    // theirs.
    EXPECT_EQ(f1["trap_p_bar_n"], "2");
    EXPECT_EQ(number(f1["trap_p_bar_min"]),
              std::min(result("A1", "trap_p_bar"), result("A2", "trap_p_bar")));
    EXPECT_EQ(number(f1["trap_p_bar_max"]),
              std::max(result("A1", "trap_p_bar"), result("A2", "trap_p_bar")));
    EXPECT_NEAR(number(f1["th_range_c"]), 12.0, 1e-12);
    EXPECT_EQ(f1["th_consistent"], "yes");
    auto& f2 = a["F2"];
    EXPECT_EQ(f2["n"], "2");
    // No F2 row has a trapping temperature. The count is 0 and the mean cell is left empty rather
    // than written as a number.
    EXPECT_EQ(f2["trap_p_bar_n"], "0");
    EXPECT_EQ(f2["trap_p_bar_mean"], "");
    EXPECT_NEAR(number(f2["th_range_c"]), 30.0, 1e-12);
    EXPECT_EQ(f2["th_consistent"], "no");

    // A4 homogenized to the vapour at 350 C, 188 C above F1's nearest liquid: refused (below
    // the critical temperature of water) but seen, no boiling; F2 has no vapour to compare.
    EXPECT_EQ(f1["boiling"], "no");
    // The gap is 350 - 162 = 188 °C. It is wider than the default gap but within the 200 °C given
    // further on.
    EXPECT_EQ(f1["boiling_th_gap_c"], "188");
    EXPECT_EQ(f2["boiling"], "");

    // A 12 °C range is more than the allowed 10, so F1 is no longer consistent. The status is
    // still 1, from A4 and A5.
    EXPECT_EQ(run("fia.csv -o r.csv --group fia --assemblages a.csv --max-th-range 10").status, 1);
    a = table("a.csv");
    EXPECT_EQ(a["F1"]["th_consistent"], "no");
    // Within a gap of 200 C every member of F1 agrees with one of the other kind; the plot
    // marks where F1 was trapped, and says what the mark is.
    const auto keysBoiling = [&] {
        const std::vector<SvgText> texts = svgTexts(wholeFile(dir_ / "p.svg"));
        return std::any_of(texts.begin(), texts.end(), [](const SvgText& t) {
            return t.text == "boiling: trapped at Th, Ph";
        });
    };
    // Without --boiling-th-gap, boiling is not found, so the plot carries no boiling key.
    EXPECT_EQ(run("fia.csv -o r.csv --group fia --plot p.svg").status, 1);
    EXPECT_FALSE(keysBoiling());
    EXPECT_EQ(run("fia.csv -o r.csv --group fia --assemblages a.csv --boiling-th-gap 200 --digits "
                  "all --plot p.svg")
                  .status,
              1);
    EXPECT_TRUE(keysBoiling());
    a = table("a.csv");
    EXPECT_EQ(a["F1"]["boiling"], "yes");
    // Four members join the boiling estimate: the three liquids and the vapour A4. The temperature
    // is their mean Th, 817 / 4 = 204.25 °C. The pressure averages only the three liquids' ph_bar,
    // since the refused A4 has none.
    EXPECT_EQ(a["F1"]["boiling_n"], "4");
    EXPECT_NEAR(number(a["F1"]["boiling_t_c"]), (150.0 + 155.0 + 162.0 + 350.0) / 4, 1e-12);
    EXPECT_NEAR(number(a["F1"]["boiling_p_bar"]),
                (result("A1", "ph_bar") + result("A2", "ph_bar") + result("A3", "ph_bar")) / 3,
                1e-12);
    // The assemblage table's first column is the grouping column, followed by the counts of
    // members, refused rows and errors.
    EXPECT_EQ(wholeFile(dir_ / "a.csv").rfind("fia,n,refused,errors,th_c_mean,", 0), 0u);

    // Grouping by a column the input lacks is a run failure, and the message names the column.
    const Run noColumn = run("fia.csv --group sample --assemblages a.csv");
    EXPECT_EQ(noColumn.status, 2);
    EXPECT_NE(noColumn.err.find("has no column sample to group the rows by"), std::string::npos)
        << noColumn.err;
}

// The outputs may not overlap each other or the input, however the same file is named: directly,
// with "./" or "sub/..", through a symbolic link, or by a hard link to the same file. Each run is
// refused before anything is written.
TEST_F(BatchProgram, RefusesTwoNamesOfOneFileBeforeWritingAnything) {
    write("ok.csv", allOk);
    write("old.csv", "old\n");
    fs::create_symlink("ok.csv", dir_ / "link.csv");
    fs::create_hard_link(dir_ / "ok.csv", dir_ / "hard.csv");
    fs::create_directories(dir_ / "sub");
    const char* const cases[] = {
        "ok.csv -o ok.csv",
        "ok.csv --isochores ok.csv",
        "ok.csv --plot ok.csv.png -o ./ok.csv",
        "ok.csv -o link.csv",
        "ok.csv -o hard.csv",
        "link.csv --isochores hard.csv",
        "ok.csv -o r.csv --isochores r.csv",
        "ok.csv -o r.png --plot r.png",
        "ok.csv -o sub/../r.csv --isochores r.csv",
        "ok.csv -o old.csv --isochores ./sub/../old.csv",
        "ok.csv --group id --assemblages old.csv -o old.csv",
        "ok.csv --group id --assemblages ok.csv",
    };
    // After every refused case, the input and old.csv keep their bytes, and r.csv and r.png do not
    // exist.
    for (const char* arguments : cases) {
        const Run r = run(arguments);
        EXPECT_EQ(r.status, 2) << arguments;
        EXPECT_NE(r.err.find("name the same file; nothing was written"), std::string::npos)
            << arguments << "\n" << r.err;
        EXPECT_EQ(wholeFile(dir_ / "ok.csv"), allOk) << arguments;
        EXPECT_EQ(wholeFile(dir_ / "old.csv"), "old\n") << arguments;
        EXPECT_FALSE(fs::exists(dir_ / "r.csv")) << arguments;
        EXPECT_FALSE(fs::exists(dir_ / "r.png")) << arguments;
    }
}

TEST_F(BatchProgram, AFailedRunLeavesThePreviousFilesAsTheyWere) {
    write("ok.csv", allOk);
    write("old.csv", "old results\n");
    write("iso.csv", "old isochores\n");
    write("twice.csv", "id,th,Th\nA,200,200\n");
    // In each case some output could have been written before the failure: results before an
    // unusable isochore path, results and isochores before an unusable plot path. In the last case
    // a heading collision is found while reading. Neither earlier file may change.
    const char* const cases[] = {
        "ok.csv -o old.csv --isochores nodir/i.csv",
        "ok.csv -o old.csv --isochores iso.csv --plot nodir/p.png",
        "twice.csv -o old.csv --isochores iso.csv",
    };
    for (const char* arguments : cases) {
        EXPECT_EQ(run(arguments).status, 2) << arguments;
        EXPECT_EQ(wholeFile(dir_ / "old.csv"), "old results\n") << arguments;
        EXPECT_EQ(wholeFile(dir_ / "iso.csv"), "old isochores\n") << arguments;
        EXPECT_EQ(strayFiles(), std::vector<std::string>{}) << arguments;
    }
    // A symbolic link to the results keeps pointing at them, now new.
    fs::create_symlink("old.csv", dir_ / "link.csv");
    EXPECT_EQ(run("ok.csv -o link.csv").status, 0);
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.csv"));
    EXPECT_EQ(wholeFile(dir_ / "old.csv").rfind("id,type,", 0), 0u);
}

TEST_F(BatchProgram, AnInterruptedRunLeavesThePreviousFilesAndNoTemporaryOnes) {
    write("long.csv", longTable());
    // The interruptions, and the other signals that end a process: Ctrl-\, a user's signal,
    // a limit of processor time (ulimit -t), a timer.
    for (const int signal : {SIGINT, SIGTERM, SIGQUIT, SIGUSR1, SIGXCPU, SIGALRM}) {
        write("old.csv", "old results\n");
        write("iso.csv", "old isochores\n");
        // Two workers and 3000 isochore rows keep the run writing long enough to be interrupted
        // while both temporary files exist.
        const pid_t pid = start("long.csv -o old.csv --isochores iso.csv --threads 2");
        // Once the run is writing its temporary files, well before it can end.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The loop polls every 10 ms for the two temporary dot-files, one for the results and one
        // for the isochores, giving up after 20 seconds.
        while (strayFiles().size() < 2 && std::chrono::steady_clock::now() < deadline) {
            usleep(10000);
        }
        // The extra 0.3 s lets the run get into its writing before it is interrupted.
        usleep(300000);
        const std::size_t temporaryFiles = strayFiles().size();
        kill(pid, signal);
        int status = 0;
        waitpid(pid, &status, 0);
        // The assertion comes after waitpid, so even when it fails the child has already been
        // killed and reaped and does not keep running.
        ASSERT_EQ(temporaryFiles, 2u) << "the run was not writing";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal;
        EXPECT_EQ(wholeFile(dir_ / "old.csv"), "old results\n") << signal;
        EXPECT_EQ(wholeFile(dir_ / "iso.csv"), "old isochores\n") << signal;
        EXPECT_EQ(strayFiles(), std::vector<std::string>{}) << signal;
    }
    // The reader of standard output gone (head): the isochores stay as they were.
    const Run r = run("long.csv --isochores iso.csv | head -1");
    EXPECT_EQ(r.out.rfind("id,type,", 0), 0u);
    EXPECT_EQ(wholeFile(dir_ / "iso.csv"), "old isochores\n");
    EXPECT_EQ(strayFiles(), std::vector<std::string>{});
}

TEST_F(BatchProgram, AFailedWriteIsAnErrorWithItsReason) {
    write("ok.csv", allOk);
    // /dev/full fails every write with ENOSPC. The links carry .png and .csv names so that they
    // pass the extension checks and reach writing.
    fs::create_symlink("/dev/full", dir_ / "full.png");
    fs::create_symlink("/dev/full", dir_ / "full.csv");
    const struct {
        const char* arguments;
        const char* reason;
    } cases[] = {
        {"ok.csv --plot full.png", "full.png: No space left on device"},
        {"ok.csv -o full.csv", "full.csv: No space left on device"},
        {"ok.csv --isochores full.csv", "full.csv: No space left on device"},
        {"ok.csv >full.csv", "standard output: No space left on device"},
    };
    for (const auto& c : cases) {
        const Run r = run(c.arguments);
        EXPECT_EQ(r.status, 2) << c.arguments;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.arguments << "\n" << r.err;
    }
    // A file-size limit of 10 blocks: the plot and the isochores are longer.
    for (const char* arguments : {"ok.csv --plot p.png", "ok.csv --isochores i.csv"}) {
        // Past the file-size limit, a write fails with EFBIG, whose text is "File too large", only
        // if SIGXFSZ does not end the process. Status 2 and this message therefore show the
        // program handling the limit itself, removing its temporaries and producing no output
        // file.
        const Run r = run(arguments, "ulimit -f 10");
        EXPECT_EQ(r.status, 2) << arguments;
        EXPECT_NE(r.err.find("File too large"), std::string::npos) << arguments << "\n" << r.err;
        EXPECT_FALSE(fs::exists(dir_ / "p.png"));
        EXPECT_FALSE(fs::exists(dir_ / "i.csv"));
        EXPECT_EQ(strayFiles(), std::vector<std::string>{}) << arguments;
    }
}

TEST_F(BatchProgram, BoundsItsWorkers) {
    write("ok.csv", allOk);
    // 4294967295 and 100000 are above what --threads allows, and -1 is below it. Each is refused
    // with a message naming the option.
    for (const char* threads : {"4294967295", "100000", "-1"}) {
        const Run r = run(std::string("ok.csv --threads ") + threads);
        EXPECT_EQ(r.status, 2) << threads;
        EXPECT_NE(r.err.find("--threads"), std::string::npos) << r.err;
    }
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit below";
#else
    // Too little address space for 64 thread stacks: the rows go to the workers there are.
    run("ok.csv --threads 1 -o r.csv");
    // Under ulimit -v, 64 thread stacks do not fit in the address space. The run must go on with
    // the workers it could start, report the failure's reason, and still write the same bytes as
    // one worker.
    const Run r = run("ok.csv --threads 64 -o r2.csv", "ulimit -v 60000");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("worker threads started (Resource temporarily unavailable)"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(wholeFile(dir_ / "r2.csv"), wholeFile(dir_ / "r.csv"));
#endif
}

TEST_F(BatchProgram, ReadsStandardInputAndSaysWhatItDid) {
    write("ok.csv", allOk);
    const Run fromFile = run("ok.csv -o r.csv --isochores i.csv");
    // "-" as the input reads standard input, here redirected from ok.csv. The results must equal
    // those written from the file itself.
    const Run fromInput = run("- < ok.csv");
    EXPECT_EQ(fromInput.status, 0);
    EXPECT_EQ(fromInput.out, wholeFile(dir_ / "r.csv"));
    // The summary lists the files written in the order their options were given: -o first, then
    // --isochores.
    EXPECT_EQ(fromFile.err,
              "brinovex_batch: 2 rows read, 2 ok, 0 refused, 0 with errors; written: r.csv "
              "i.csv\n");
    write("every.csv", everyKind);
    // every.csv's sample column is not used by any computation, so it is reported. The summary
    // gives the refused row's reason together with the count.
    EXPECT_EQ(run("every.csv").err,
              "brinovex_batch: columns not used: sample\n"
              "brinovex_batch: 6 rows read, 4 ok, 1 refused (1 homogenizing to the vapour below "
              "the critical temperature of water), 1 with errors\n");
}

TEST_F(BatchProgram, ShowsProgressOnATerminalOnly) {
    if (std::system("command -v script >/dev/null") != 0) GTEST_SKIP() << "no script(1)";
    // Long enough on one worker to pass the bar's one-second delay on a fast machine: an
    // isochore row costs one constant-volume solve, so 2,000 of them took under a second.
    write("long.csv", longTable(8000));
    // With standard error going to a file, the program writes no carriage return, so no progress
    // bar is drawn.
    const Run onFile = run("long.csv -o r.csv --isochores i.csv --threads 1");
    EXPECT_EQ(onFile.err.find('\r'), std::string::npos) << onFile.err;
    // script(1) gives the program a terminal and copies what it shows.
    const Run onTerminal = shell("script -qc '" + std::string(BRINOVEX_BATCH_PATH) +
                                 " long.csv -o r.csv --isochores i.csv --threads 1' /dev/null");
    // The bar is redrawn in place, each time starting with "\r[#" and showing a percentage. The
    // summary still follows it.
    EXPECT_NE(onTerminal.out.find("\r[#"), std::string::npos) << onTerminal.out;
    EXPECT_NE(onTerminal.out.find("% "), std::string::npos);
    EXPECT_NE(onTerminal.out.find("brinovex_batch: 8000 rows read, 8000 ok"), std::string::npos);
}

// By default the digits a measurement supports: values to 6 significant digits, standard
// deviations to 2; every digit, or as many as asked for, on request.
TEST_F(BatchProgram, WritesForASpreadsheetAndToTheDigitsAsked) {
    // The input brings columns named status and x_nacl, which the program writes itself, and two
    // columns named note. The output carries them as input_status, input_x_nacl, note and note_2.
    write("ok.csv",
          "id,type,salinity,th,mode,th_sd,status,x_nacl,note,note\nA,LV,10,200,L,0.5,x,y,1,2\n");
    const struct {
        const char* options;
        const char* row;        // from salinity_wt to status
        const char* isochores;  // the first rows
    } cases[] = {
        {"", ",10,0.0331157,1.90119,200,14.5082,0.944066,1.39973e-06,0.00727618,,,0,0.0005,0.15,,ok",
         "id,T_C,P_bar\nA,200,14.5082\nA,201,32.0683\n"},
        {"--digits 4", ",10,0.03312,1.901,200,14.51,0.9441,1.4e-06,0.007276,,,0,0.0005015,0.1531,,ok",
         "id,T_C,P_bar\nA,200,14.51\nA,201,32.07\n"},
        {"--digits all",
         ",10,0.03311568707467988,1.9011876719386602,200,14.508194782721315,0.9440657757207874,"
         "1.3997296069240237e-06,0.0072761778687094126,,,0,",
         "id,T_C,P_bar\nA,200,14.508194782721315\nA,201,"},
    };
    for (const auto& c : cases) {
        const Run r = run(std::string("ok.csv --isochores i.csv ") + c.options);
        std::istringstream lines(r.out);
        std::string header, row;
        std::getline(lines, header);
        std::getline(lines, row);
        // The input columns come first, renamed where they collide, and the reader's own columns
        // follow from type on.
        EXPECT_EQ(header.rfind("id,input_status,input_x_nacl,note,note_2,type,", 0), 0u) << header;
        EXPECT_NE(row.find(c.row), std::string::npos) << c.options << "\n" << row;
        EXPECT_EQ(wholeFile(dir_ / "i.csv").rfind(c.isochores, 0), 0u) << c.options;
    }

    // --excel starts the output with the UTF-8 byte order mark, separates fields with ";" and
    // writes decimal commas, as 14,51 shows for the 14.51 above.
    const Run excel = run("ok.csv --excel --digits 4");
    EXPECT_EQ(excel.out.rfind("\xEF\xBB\xBFid;input_status;", 0), 0u) << excel.out;
    EXPECT_NE(excel.out.find(";10;0,03312;1,901;200;14,51;0,9441;1,4e-06;0,007276;;;0;0,0005015;0,1531;"),
              std::string::npos)
        << excel.out;
    // 0 is too few, 18 is more than the 17 significant digits that recover any double exactly, and
    // "every" is not a number or "all".
    for (const char* wrong : {"0", "18", "every"}) {
        const Run r = run(std::string("ok.csv --digits ") + wrong);
        EXPECT_EQ(r.status, 2) << wrong;
        EXPECT_NE(r.err.find("N must be 1 to 17 or all: " + std::string(wrong)), std::string::npos)
            << r.err;
    }
}

// Pressures in the unit a user works in: every pressure written, and trap_p read, in bar, MPa
// or kbar, each column naming its unit; the temperatures and densities are the same.
TEST_F(BatchProgram, WritesAndReadsPressuresInTheUnitAsked) {
    const auto fields = [](const std::string& line) {
        std::vector<std::string> cells;
        std::istringstream in(line);
        for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
        return cells;
    };
    // The named columns of a table's row `row` (0: the header).
    const auto columns = [&](const std::string& text, std::size_t row) {
        std::istringstream lines(text);
        std::vector<std::string> all;
        for (std::string line; std::getline(lines, line);) all.push_back(line);
        std::map<std::string, std::string> named;
        const std::vector<std::string> names = fields(all.at(0)), values = fields(all.at(row));
        for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) named[names[i]] = values[i];
        return named;
    };
    const struct {
        const char* unit;
        const char* key;
        const char* heading;
        double barsPerUnit;
    } cases[] = {{"bar", "bar", "P_bar", 1.0}, {"MPa", "mpa", "P_MPa", 10.0}, {"kbar", "kbar", "P_kbar", 1000.0}};
    for (const auto& c : cases) {
        // The same trapping pressure, 1000 bar, in each unit.
        write("u.csv", "id,fia,salinity,th,mode,trap_t,trap_p\nA,F,10,200,L,300,\nB,F,10,210,L,," +
                           NumberFormat::exact(1000.0 / c.barsPerUnit) + "\n");
        const Run r = run(std::string("u.csv --digits all --isochores i.csv --group fia ") +
                          "--assemblages a.csv --pressure-unit " + c.unit);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string key = c.key;
        const auto a = columns(r.out, 1), b = columns(r.out, 2);
        // Converted back to bar, A's homogenization pressure is the same double, within
        // EXPECT_DOUBLE_EQ's few units in the last place, in every unit. The density cell is
        // identical as text.
        EXPECT_DOUBLE_EQ(std::stod(a.at("ph_" + key)) * c.barsPerUnit, 14.508194782721315) << c.unit;
        EXPECT_NEAR(std::stod(a.at("trap_p_" + key)) * c.barsPerUnit, 1662.04, 0.01) << c.unit;
        // B's trapping temperature comes from the same 1000 bar in every unit, so it is unit-free:
        // about 271.57 °C.
        EXPECT_NEAR(std::stod(b.at("trap_t_c")), 271.57, 0.01) << c.unit;
        EXPECT_EQ(a.at("density_gcm3"), "0.9440657757207874") << c.unit;
        const auto iso = columns(wholeFile(dir_ / "i.csv"), 1);
        EXPECT_DOUBLE_EQ(std::stod(iso.at(c.heading)) * c.barsPerUnit, 14.508194782721315) << c.unit;
        const auto f = columns(wholeFile(dir_ / "a.csv"), 1);
        // The assemblage's maximum homogenization pressure, about 17.8325 bar, appears in the unit
        // asked for, under a column named with it.
        EXPECT_NEAR(std::stod(f.at("ph_" + key + "_max")) * c.barsPerUnit, 17.8325, 1e-4) << c.unit;
    }
    // An unknown unit on the command line fails the run, whereas psi in a heading is checked
    // below.
    const Run wrong = run("u.csv --pressure-unit psi");
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.err.find("UNIT must be bar, MPa or kbar: psi"), std::string::npos) << wrong.err;
}

}  // namespace
}  // namespace brinovex

namespace brinovex {
namespace {

// The digits asked for round computed values only: the isochore's 1 °C grid, the measured
// homogenization temperatures and their statistics stay distinct and true.
TEST_F(BatchProgram, FewDigitsKeepTheRowsTheyPlaceTrue) {
    // The homogenization temperatures 150.5, 279.5 and 215 °C have four significant digits.
    // Rounding them to 1 or 2 digits would turn 150.5 into 200 or 150, so the checks show which
    // values the digits do not touch.
    write("d.csv", "id,fia,salinity,th,mode\nA,F,10,150.5,L\nB,F,10,279.5,L\nC,F,10,215,L\n");
    for (const char* digits : {"1", "2", "6"}) {
        const Run r = run(std::string("d.csv --digits ") + digits +
                          " --isochores i.csv --group fia --assemblages a.csv");
        ASSERT_EQ(r.status, 0) << r.err;
        std::istringstream iso(wholeFile(dir_ / "i.csv"));
        std::string line;
        std::getline(iso, line);
        std::vector<std::string> temperatures;
        // A's isochore rows are read until the first row of another id. substr(2, ...) skips "A,"
        // to take the T_C field.
        while (std::getline(iso, line) && line.rfind("A,", 0) == 0) {
            temperatures.push_back(line.substr(2, line.find(',', 2) - 2));
        }
        ASSERT_GT(temperatures.size(), 3u) << digits;
        for (std::size_t i = 0; i < 3; ++i) {
            // The first three grid temperatures are 150.5, 151.5 and 152.5, stepping by 1 °C from
            // A's Th and unrounded at every setting of --digits.
            EXPECT_EQ(std::stod(temperatures[i]), 150.5 + static_cast<double>(i)) << digits;
        }
        // The echoed input keeps A's Th as 150.5 whatever the digits asked for.
        EXPECT_NE(r.out.find("\nA,F,LV,,10,150.5,L,"), std::string::npos) << r.out;
        const std::string a = wholeFile(dir_ / "a.csv");
        std::vector<CsvReader::Record> records;
        std::istringstream in(a);
        ASSERT_TRUE(CsvReader::read(in, records));
        ASSERT_EQ(records.size(), 2u);
        std::map<std::string, std::string> f;
        for (std::size_t i = 0; i < records[0].size(); ++i) f[records[0][i]] = records[1][i];
        EXPECT_EQ(f["th_c_min"], "150.5") << digits;
        EXPECT_EQ(f["th_c_max"], "279.5") << digits;
        // The range is 279.5 - 150.5 = 129, written exactly rather than rounded to one or two
        // digits.
        EXPECT_EQ(f["th_range_c"], "129") << digits;
        // The text from A's row onwards must still hold ",150.5,", so at least one of its cells
        // keeps the measured value.
        const std::string thColumn = r.out.substr(r.out.find("\nA,"));
        EXPECT_NE(thColumn.find(",150.5,"), std::string::npos) << digits << thColumn;
    }
}

// A unit in a heading is read: 200 MPa is 2000 bar, not 200 bar.
TEST_F(BatchProgram, ReadsTheUnitOfAHeading) {
    // The heading's unit is MPa, so 200 is read as 2000 bar. The whole results table, headings
    // included, must equal that of the table written in bar.
    write("p.csv", "id,tm_ice,th,mode,trap_p (MPa)\nA,-3.1,182.4,L,200\n");
    write("bar.csv", "id,tm_ice,th,mode,trap_p\nA,-3.1,182.4,L,2000\n");
    const Run mpa = run("p.csv --digits all");
    const Run bar = run("bar.csv --digits all");
    ASSERT_EQ(mpa.status, 0) << mpa.err;
    EXPECT_EQ(mpa.out, bar.out);
    // psi is not one of the units a heading is read in. The run fails with status 2 and names the
    // unit in quotes.
    write("psi.csv", "id,th,trap_p (psi)\nA,200,1\n");
    const Run refused = run("psi.csv");
    EXPECT_EQ(refused.status, 2) << refused.out;
    EXPECT_NE(refused.err.find("gives the column trap_p in \"psi\", a unit it is not read in "
                               "(bar, MPa or kbar)"),
              std::string::npos)
        << refused.err;
}

// The plot's pressures in the run's unit, its axis ranges only where they apply, and "-"
// only where standard output is meant.
TEST_F(BatchProgram, DrawsInTheRunsUnitAndRefusesOptionsItWouldIgnore) {
    write("one.csv", "id,th,tm_ice\nQ7,212.4,-4.2\n");
    // The lambda draws one.csv as SVG with the given options and returns only the texts of the
    // plot's labels.
    const auto labels = [&](const std::string& options) {
        const Run r = run("one.csv -o /dev/null --plot p.svg " + options);
        EXPECT_EQ(r.status, 0) << options << r.err;
        std::vector<std::string> texts;
        for (const SvgText& t : svgTexts(wholeFile(dir_ / "p.svg"))) texts.push_back(t.text);
        return texts;
    };
    const auto has = [](const std::vector<std::string>& texts, const std::string& wanted) {
        return std::find(texts.begin(), texts.end(), wanted) != texts.end();
    };
    EXPECT_TRUE(has(labels(""), "Pressure (bar)"));
    EXPECT_TRUE(has(labels("--p-range 0,3000"), "3000"));
    // The range 0 to 300 is read in MPa. The axis ends at a "300" tick and shows no "3000", which
    // would be the same pressure in bar.
    const std::vector<std::string> mpa = labels("--pressure-unit MPa --p-range 0,300");
    EXPECT_TRUE(has(mpa, "Pressure (MPa)"));
    EXPECT_TRUE(has(mpa, "300"));
    EXPECT_FALSE(has(mpa, "3000"));

    // Either range option with either non-pt kind is refused rather than ignored.
    for (const char* kind : {"th-salinity", "th-histogram"}) {
        for (const char* range : {"--t-range 100,400", "--p-range 0,1000"}) {
            const Run r = run(std::string("one.csv --plot p.svg --plot-kind ") + kind + " " + range);
            EXPECT_EQ(r.status, 2) << kind << range;
            EXPECT_NE(r.err.find("--t-range and --p-range set the axes of --plot-kind pt only"),
                      std::string::npos)
                << r.err;
        }
    }

    for (const char* option : {"--isochores", "--assemblages"}) {
        // "-" is refused for the isochores and the assemblages, because standard output already
        // holds the results table. No file named "-" is created instead.
        const Run r = run(std::string("one.csv --group id ") + option + " -");
        EXPECT_EQ(r.status, 2) << option;
        EXPECT_NE(r.err.find(std::string(option) + " -: standard output holds the results table"),
                  std::string::npos)
            << r.err;
        EXPECT_FALSE(fs::exists(dir_ / "-")) << option;
    }
    // "-o -" writes the results to standard output, byte for byte what the run prints without -o,
    // and creates no file named "-".
    const Run toStandardOutput = run("one.csv -o -");
    EXPECT_EQ(toStandardOutput.status, 0) << toStandardOutput.err;
    EXPECT_EQ(toStandardOutput.out, run("one.csv").out);
    EXPECT_FALSE(fs::exists(dir_ / "-"));
}

// A histogram of many groups: each group's bars a colour of their own, and the legend beside
// the plot, not over its bars (the plot's frame ends at 72 % of the 1200 pixels).
TEST_F(BatchProgram, AHistogramOfManyGroupsGivesEachItsColourAndKeepsItsLegendAside) {
    std::string table = "id,fia,salinity,th\n";
    // Row i is Q<i> in group FIA-<i>, with Th 150 + 5i, so there are 37 groups of one bar each.
    for (int i = 0; i < 37; ++i) {
        table += "Q" + std::to_string(i) + ",FIA-" + std::to_string(i) + "," +
                 std::to_string(1 + i % 20) + "," + std::to_string(150 + 5 * i) + "\n";
    }
    write("g.csv", table);
    const Run r = run("g.csv -o /dev/null --group fia --plot-kind th-histogram --plot h.svg");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string svg = wholeFile(dir_ / "h.svg");
    std::set<std::string> fills;
    // The six hexadecimal digits after each 'fill="#' are collected as a colour. The set counts
    // each distinct colour once.
    for (std::size_t at = svg.find("fill=\"#"); at != std::string::npos; at = svg.find("fill=\"#", at + 1)) {
        fills.insert(svg.substr(at + 7, 6));
    }
    // Black, white and the two greys are removed as colours that are not any group's. What remains
    // must be at least 37 distinct colours, one per group.
    for (const char* plain : {"000000", "FFFFFF", "6E6E6E", "D7D7D7"}) fills.erase(plain);
    EXPECT_GE(fills.size(), 37u);
    int keyed = 0;
    for (const SvgText& t : svgTexts(svg)) {
        if (t.text.rfind("FIA-", 0) != 0) continue;
        ++keyed;
        // 0.72 * 1200 = 864 pixels. Every group's key must start to the right of the frame.
        EXPECT_GT(t.x, 0.72 * 1200) << t.text;
    }
    EXPECT_EQ(keyed, 37);
}

// Each row's Monte Carlo draws follow from the seed alone: the same results table, to every
// digit, on one worker and on several; another seed draws otherwise. The option is refused
// outside 1 to a million draws.
TEST_F(BatchProgram, MonteCarloRowsAreTheSameOnAnyNumberOfThreads) {
    // A has deviations on tm_ice, th and trap_t. B is a vapour with only a Th deviation. C has
    // halite deviations. D has no deviation at all, so nothing is drawn for it. E has a trap_t of
    // 152 with a deviation, close to its Th of 150.
    write(
        "mc.csv",
        "id,type,tm_ice,salinity,th,mode,tm_halite,tm_ice_sd,tm_halite_sd,th_sd,trap_t,trap_t_sd\n"
        "A,LV,-3.5,,150.5,L,,0.1,,0.5,300,15\n"
        "B,LV,,0.01,375.0,V,,,,1.0,,\n"
        "C,LVH,,,200.0,,201.2,,1.0,1.0,,\n"
        "D,LV,,10,200,L,,,,,,\n"
        "E,LV,,10,150,L,,,,2.0,152,2\n");
    const std::string options = "mc.csv --monte-carlo 200 --digits all";
    const Run one = run(options + " --threads 1");
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(run(options + " --threads 3").out, one.out);
    // Giving --seed 1 reproduces the run without --seed, so the default seed gives the same draws
    // as 1.
    EXPECT_EQ(run(options + " --threads 3 --seed 1").out, one.out);
    EXPECT_NE(run(options + " --seed 2").out, one.out);
    // With --monte-carlo, the results gain the counts of draws that gave results, were refused or
    // came in another order, along with 2.5 %, median and 97.5 % quantiles, including the trapping
    // pressure's.
    EXPECT_NE(one.out.find(",mc_results,mc_refused,mc_other_order,salinity_wt_q2_5,"),
              std::string::npos);
    EXPECT_NE(one.out.find(",trap_p_bar_q2_5,trap_p_bar_median,trap_p_bar_q97_5,"),
              std::string::npos);
    EXPECT_NE(one.out.find("monte carlo: nothing drawn, no standard deviation is stated"),
              std::string::npos);
    EXPECT_NE(one.out.find("draws without a trapping condition (the first: 1"), std::string::npos)
        << one.out;
    // Without the option there are no Monte Carlo columns at all.
    EXPECT_EQ(run("mc.csv").out.find("mc_results"), std::string::npos);
    // 0 and 1000001 fall outside 1 to a million draws, and "many" is not a number. Each fails the
    // run with status 2.
    for (const char* draws : {"0", "1000001", "many"}) {
        EXPECT_EQ(run(std::string("mc.csv --monte-carlo ") + draws).status, 2) << draws;
    }
}

// In quartz (the run's host, or a row's host column as users spell it) the results and the
// isochore table are the user layer's isochore in the host, to the bit, with each row's
// uncorrected pressure and correction beside it; a row in no host keeps the uncorrected
// isochore and leaves those cells empty; a host the tool does not know is the row's error. A
// run in no host is the run without the option, byte for byte.
TEST_F(BatchProgram, IsochoresAndTrappingConditionsInQuartz) {
    // A has no host of its own and takes the run's quartz. B's "Qz" is read as quartz, and its
    // trap_p of 1500 gives a trapping temperature. C's "none" keeps it uncorrected. D's "garnet"
    // is an error for that row alone, so the run ends with status 1.
    write("q.csv",
          "id,salinity,th,mode,trap_t,trap_p,host\n"
          "A,10,200,L,300,,\n"
          "B,10,350,L,,1500,Qz\n"
          "C,10,200,L,300,,none\n"
          "D,10,200,L,300,,garnet\n");
    const Run r = run("q.csv --digits all --host quartz --isochores i.csv --plot q.svg");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("4 rows read, 3 ok, 0 refused, 1 with errors, 2 with isochores and "
                         "trapping conditions in quartz"),
              std::string::npos)
        << r.err;
    const auto records = [this](const std::string& text) {
        std::istringstream in(text);
        std::vector<CsvReader::Record> all;
        CsvReader::read(in, all);
        return all;
    };
    const std::vector<CsvReader::Record> table = records(r.out);
    ASSERT_EQ(table.size(), 5u);
    // A name missing from the header yields "(no column)", which fails any comparison with a
    // number or a cell instead of indexing past the row.
    const auto cell = [&](std::size_t row, const std::string& name) {
        const auto at = std::find(table[0].begin(), table[0].end(), name);
        return at == table[0].end() ? std::string("(no column)")
                                    : table[row][at - table[0].begin()];
    };
    const auto number = [](const std::string& text) {
        // An empty cell becomes NaN, so it compares unequal to any number and can match only
        // another NaN through `same`.
        return text.empty() ? std::nan("") : std::stod(text);
    };
    // Equal to the bit, or both not a number (past the uncorrected isochore's end).
    const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    // The expected values come from computing the same measurements in-process. At 10 wt.% and Th
    // 200 °C for A and C, and Th 350 °C for B, --digits all lets every cell be compared with ==
    // against the computed double.
    Measurement m;
    m.salinity = 10.0;
    m.homogenization = 200.0;
    Inclusion at200;
    ASSERT_TRUE(at200.compute(m).ok);
    m.homogenization = 350.0;
    Inclusion at350;
    ASSERT_TRUE(at350.compute(m).ok);
    const Inclusion::Host quartz = Inclusion::Host::quartz;

    const double pA = at200.pressureInHost(300.0, quartz).value;
    EXPECT_EQ(cell(1, "host"), "quartz");
    EXPECT_EQ(number(cell(1, "trap_p_bar")), pA);
    // A's correction is its pressure in quartz minus the uncorrected isochore's pressure at the
    // same 300 °C, and it is negative by more than 1 bar.
    EXPECT_EQ(number(cell(1, "trap_p_bar_correction")), pA - at200.pressureAt(300.0).value);
    EXPECT_LT(number(cell(1, "trap_p_bar_correction")), -1.0);
    const double tB = at350.temperatureInHost(1500.0, quartz).value;
    EXPECT_EQ(cell(2, "host"), "quartz");
    EXPECT_EQ(number(cell(2, "trap_t_c")), tB);
    // B's correction works the other way round: its temperature in quartz at 1500 bar minus the
    // uncorrected temperature at that pressure.
    EXPECT_EQ(number(cell(2, "trap_t_c_correction")), tB - at350.temperatureAt(1500.0).value);
    EXPECT_EQ(cell(3, "host"), "none");
    EXPECT_EQ(number(cell(3, "trap_p_bar")), at200.pressureAt(300.0).value);
    // C lies in no host, so its pressure is the uncorrected one and its correction cell is empty.
    EXPECT_EQ(cell(3, "trap_p_bar_correction"), "");
    EXPECT_EQ(cell(4, "status"), "error: column host: \"garnet\" is neither quartz nor none");

    const std::vector<CsvReader::Record> iso = records(wholeFile(dir_ / "i.csv"));
    ASSERT_FALSE(iso.empty());
    // The isochore table gains point, P_uncorrected_bar and correction_bar columns for the host
    // correction.
    EXPECT_EQ(iso[0], (CsvReader::Record{"id", "T_C", "P_bar", "point", "P_uncorrected_bar",
                                         "correction_bar"}));
    const Inclusion::HostIsochore inQuartz = at200.isochoreIn(quartz);
    const Inclusion::Isochore plain = at200.isochore();
    std::size_t a = 0, c = 0;
    for (const CsvReader::Record& row : iso) {
        // Rows whose point cell starts with "trapping" mark trapping conditions and are not rows
        // of the isochore grid, so they are skipped before counting.
        if (row[3].starts_with("trapping")) continue;
        if (row[0] == "A") {
            ASSERT_LT(a, inQuartz.rows.size());
            const Inclusion::HostRow& expected = inQuartz.rows[a++];
            EXPECT_EQ(number(row[1]), expected.t);
            EXPECT_EQ(number(row[2]), expected.p);
            // The uncorrected pressure is written as p minus the correction. Past the uncorrected
            // isochore's end, both cells are empty, and the expected values are NaN.
            EXPECT_TRUE(same(number(row[4]), expected.p - expected.correction)) << row[1];
            EXPECT_TRUE(same(number(row[5]), expected.correction)) << row[1];
        } else if (row[0] == "C") {
            ASSERT_LT(c, plain.rows.size());
            EXPECT_EQ(number(row[2]), plain.rows[c++].p);
            // Concatenating the two cells checks that both are empty for a row in no host.
            EXPECT_EQ(row[4] + row[5], "");
        }
    }
    // The counts must match the expected rows exactly, so the file may hold no extra or missing
    // grid rows for A or C. B's rows are not compared.
    EXPECT_EQ(a, inQuartz.rows.size());
    EXPECT_EQ(c, plain.rows.size());
    const std::vector<SvgText> texts = svgTexts(wholeFile(dir_ / "q.svg"));
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const SvgText& t) {
        // The plot legend explains that the thin lines are the isochores left uncorrected for the
        // host.
        return t.text == "thin: not corrected for the host";
    }));

    write("plain.csv", allOk);
    const Run without = run("plain.csv --isochores p.csv");
    const std::string isochores = wholeFile(dir_ / "p.csv");
    const Run none = run("plain.csv --isochores p.csv --host none");
    // --host none must change nothing: the same results, the same summary and the same isochore
    // bytes as a run without the option. The word "host" does not appear in the results.
    EXPECT_EQ(none.out, without.out);
    EXPECT_EQ(none.err, without.err);
    EXPECT_EQ(wholeFile(dir_ / "p.csv"), isochores);
    EXPECT_EQ(without.out.find("host"), std::string::npos);
    // An unknown host given for the whole run fails the run with status 2, whereas in a cell it
    // was only that row's error.
    EXPECT_EQ(run("plain.csv --host garnet").status, 2);
}

}  // namespace
}  // namespace brinovex
