// The results table's header: the carried columns keep their names where they can, and no
// name stands twice however many times the input repeats one.
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "table/ResultTable.h"

namespace brinovex {
namespace {

using Names = std::vector<std::string>;

// The carried part of the header: after the id, before the measured inputs.
Names carried(const Names& passThrough) {
    const Names header = ResultTable::header(passThrough);
    return Names(header.begin() + 1, header.begin() + 1 + passThrough.size());
}

TEST(ResultTable, NamesEveryCarriedColumnOnce) {
    const struct {
        Names given;
        Names written;
        const char* why;
    } cases[] = {
        {{"sample", "note"}, {"sample", "note"}, "names of their own stay"},
        {{"status", "x_nacl"}, {"input_status", "input_x_nacl"}, "a name of the table's own"},
        {{"note", "note", "note"}, {"note", "note_2", "note_3"}, "repeats are numbered"},
        {{"note", "note_2", "note"}, {"note", "note_2", "note_3"}, "a number already taken"},
        {{"status", "input_status"}, {"input_status", "input_status_2"}, "own name, then its rename"},
        {{"", ""}, {"", "_2"}, "empty names"},
    };
    for (const auto& c : cases) EXPECT_EQ(carried(c.given), c.written) << c.why;
}

TEST(ResultTable, NumbersThousandsOfRepeatsWithShortNames) {
    // A spreadsheet's empty columns and a column copied many times: each name is the repeated
    // one and its number, never longer, and the header stays distinct.
    const Names given(3000, "note");
    const Names header = ResultTable::header(given);
    EXPECT_EQ(header[1], "note");
    EXPECT_EQ(header[2], "note_2");
    EXPECT_EQ(header[3000], "note_3000");
    EXPECT_EQ(std::unordered_set<std::string>(header.begin(), header.end()).size(), header.size());
}

}  // namespace
}  // namespace brinovex
