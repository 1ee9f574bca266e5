// Inclusions are independent: a row's numbers depend neither on the rows computed before it
// nor on the number of workers, also far outside the fitted range, where the water library
// cannot solve some states and models that computed something else would keep traces of it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "table/BatchRunner.h"
#include "table/RowComputation.h"
#include "table/IsochoreTable.h"
#include "api/NumberFormat.h"
#include "table/ResultTable.h"

namespace brinovex {
namespace {

// Every kind of row, with neighbours that leave the models far from the next row's state.
const char* const mixedTable =
    "id,type,tm_ice,salinity,th,mode,tm_halite,th_sd,tm_ice_sd,tm_halite_sd\n"
    "L1,LV,-3.5,,150.5,L,,0.5,0.1,\n"
    "V1,LV,,0.5,430,V,,2,,\n"
    "H1,LVH,,,400,,300,1,,1\n"
    "H2,LVH,,,200,,350,1,,1\n"
    "R1,LV,-2,,350,V,,,,\n"
    "L2,LV,,10,200,L,,,,\n"
    "H3,LVH,,,50,,150,,,\n"
    "R2,LV,,10,900,L,,,,\n"
    "E1,LV,-3,,abc,L,,,,\n"
    "V2,LV,-0.3,,450,V,,1,0.2,\n"
    "L3,LV,,26,320,L,,3,,\n"
    "H4,LVH,,,20,,520,,,\n"
    "X1,LV,,40,1500,L,,,,\n"
    "X2,LV,,99,0.5,L,,,,\n"
    "X3,LV,-3,,0.3,L,,,,\n"
    "X4,LVH,,,1500,,1400,,,\n"
    "X5,LV,,30,1200,L,,,,\n";

InclusionTable readTable() {
    std::istringstream in(mixedTable);
    InclusionTable table;
    std::string problem;
    EXPECT_TRUE(InclusionTable::read(in, table, problem)) << problem;
    return table;
}

// The row as written out: its record and its isochore at every digit.
std::string rowText(const InclusionTable::Row& row, const RowResult& result) {
    std::string text;
    for (const std::string& field : ResultTable::record(row, result)) text += field + "|";
    for (const RowResult::IsochorePoint& point : result.isochore) {
        text += NumberFormat::exact(point.t) + " " + NumberFormat::exact(point.p) + ";";
    }
    return text;
}

TEST(BatchRunner, ARowDoesNotDependOnTheRowsBeforeIt) {
    const InclusionTable table = readTable();
    const std::size_t n = table.rows.size();
    std::vector<InclusionTable::Row> reversed(table.rows.rbegin(), table.rows.rend());
    const std::vector<RowResult> forwards = BatchRunner::run(table.rows, 1, true);
    const std::vector<RowResult> backwards = BatchRunner::run(reversed, 1, true);
    for (std::size_t i = 0; i < n; ++i) {
        const std::string alone =
            rowText(table.rows[i], RowComputation::compute(table.rows[i], true));
        EXPECT_EQ(rowText(table.rows[i], forwards[i]), alone)
            << table.rows[i].id << " after the rows above it";
        EXPECT_EQ(rowText(table.rows[i], backwards[n - 1 - i]), alone)
            << table.rows[i].id << " after the rows below it";
    }
}

TEST(BatchRunner, WorkersChangeNothingButTheTime) {
    const InclusionTable table = readTable();
    const auto text = [&table](unsigned threads) {
        const std::vector<RowResult> results = BatchRunner::run(table.rows, threads, true);
        return ResultTable::text(table, results) + IsochoreTable::text(table, results);
    };
    const std::string one = text(1);
    EXPECT_EQ(text(2), one);
    EXPECT_EQ(text(5), one);
    EXPECT_EQ(text(64), one) << "more workers than rows";
}

TEST(BatchRunner, AnEmptyTableNeedsNoWorker) {
    EXPECT_TRUE(BatchRunner::run({}, 4, true).empty());
}

}  // namespace
}  // namespace brinovex
