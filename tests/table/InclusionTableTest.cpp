// Reading the table of inclusions: columns by name in any order, the other columns carried
// along, and every row that cannot be read kept in its place with the column and value at
// fault.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "table/InclusionReader.h"
#include "table/InclusionTable.h"

namespace brinovex {
namespace {

bool read(const std::string& text, InclusionTable& table, std::string& problem) {
    std::istringstream in(text);
    return InclusionTable::read(in, table, problem);
}

InclusionTable readOk(const std::string& text) {
    InclusionTable table;
    std::string problem;
    EXPECT_TRUE(read(text, table, problem)) << problem;
    return table;
}

TEST(InclusionTable, RefusesATextThatIsNoTableOfInclusions) {
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"", "holds no header row"},
        {"\n\n", "holds no header row"},
        {"type,th\nLV,200\n", "has no column id"},
        {"id,type,th,salinity,th\n", "names the column th twice"},
        {"id,Th,Th_C (°C)\n", "names the column th twice: Th and Th_C (°C)"},
        {"sample;th\n", "has no column id"},
        {"Inclusion;th;FI\n", "names the column id twice: Inclusion and FI"},
    };
    for (const auto& c : cases) {
        InclusionTable table;
        std::string problem;
        EXPECT_FALSE(read(c.text, table, problem)) << c.text;
        EXPECT_EQ(problem, c.problem) << c.text;
    }
}

TEST(InclusionTable, DropsEmptyColumnsAtTheEndAndRefusesAHeaderBeyondReason) {
    // A spreadsheet exports the empty cells right of the table as separators.
    const std::string empties(2000, ';');
    const InclusionTable table = readOk("id;th;tm_ice;note" + empties + "\nA1;185,5;-3,5;x" +
                                        empties + "\nA2;210;-2,1;\n");
    EXPECT_EQ(table.passThroughNames, (std::vector<std::string>{"note"}));
    ASSERT_EQ(table.rows.size(), 2u);
    for (const InclusionTable::Row& row : table.rows) EXPECT_EQ(row.error, "") << row.id;
    EXPECT_EQ(table.rows[0].passThrough, (std::vector<std::string>{"x"}));

    // A field right of the header that holds something is still one field too many.
    EXPECT_EQ(readOk("id,th,tm_ice\nA1,200,-3,x\n").rows[0].error,
              "the row has 4 fields, the header 3");

    std::string wide = "id";
    for (int i = 0; i < 10001; ++i) wide += ",c" + std::to_string(i);
    InclusionTable refused;
    std::string problem;
    EXPECT_FALSE(read(wide + "\nA1\n", refused, problem));
    EXPECT_EQ(problem, "has 10002 columns, more than the 10000 a table of inclusions is read with");
}

TEST(InclusionTable, FindsColumnsByNameAndCarriesTheOthers) {
    const InclusionTable table = readOk(
        "note,th,id,mode,salinity,type,sample,note\n"
        "\"rim, late\",200,A1,l,10,lv,qz-3,2\n"
        "core,350,B2,,,LVH,qz-4,\n");
    EXPECT_EQ(table.passThroughNames, (std::vector<std::string>{"note", "sample", "note"}));
    ASSERT_EQ(table.rows.size(), 2u);
    const InclusionTable::Row& a = table.rows[0];
    EXPECT_EQ(a.error, "");
    EXPECT_EQ(a.id, "A1");
    EXPECT_EQ(a.passThrough, (std::vector<std::string>{"rim, late", "qz-3", "2"}));
    EXPECT_EQ(a.measurement.type, Measurement::Type::twoPhase);
    EXPECT_FALSE(a.measurement.fromIceMelting);
    EXPECT_EQ(a.measurement.salinity, 10.0);
    EXPECT_EQ(a.measurement.homogenization, 200.0);
    EXPECT_FALSE(a.measurement.toVapour);
    EXPECT_EQ(table.rows[1].error, "no column tm_halite in the table");
    EXPECT_EQ(table.rows[1].passThrough, (std::vector<std::string>{"core", "qz-4", ""}));
}

TEST(InclusionTable, ReadsNumbersAsTheConsoleDoes) {
    const struct {
        const char* text;
        double value;
    } cases[] = {{"350", 350.0},   {"3.5e2", 350.0}, {"+350", 350.0}, {"350.", 350.0},
                 {" 350 ", 350.0}, {"-21.2", -21.2}, {"1E-3", 0.001}};
    for (const auto& c : cases) {
        const InclusionTable table = readOk(std::string("id,type,tm_ice,th,mode\nA,LV,\"") +
                                            c.text + "\",\"" + c.text + "\",V\n");
        ASSERT_EQ(table.rows[0].error, "") << c.text;
        EXPECT_EQ(table.rows[0].measurement.iceMelting, c.value) << c.text;
        EXPECT_EQ(table.rows[0].measurement.homogenization, c.value) << c.text;
        EXPECT_TRUE(table.rows[0].measurement.toVapour);
    }
}

TEST(InclusionTable, ADeviationThatIsNotStatedIsZero) {
    const InclusionTable table = readOk(
        "id,type,tm_ice,th,mode,th_sd,tm_halite,tm_halite_sd\n"
        "A,LV,-3,200,L,,,\n"
        "B,LV,-3,200,L,0.5,,\n"
        "C,LVH,,200,,1.5,300,2\n");
    EXPECT_EQ(table.rows[0].measurement.homogenizationSd, 0.0);
    EXPECT_EQ(table.rows[0].measurement.iceMeltingSd, 0.0) << "no tm_ice_sd column";
    EXPECT_EQ(table.rows[1].measurement.homogenizationSd, 0.5);
    EXPECT_EQ(table.rows[2].measurement.homogenizationSd, 1.5);
    EXPECT_EQ(table.rows[2].measurement.haliteDissolutionSd, 2.0);
    EXPECT_EQ(table.rows[2].measurement.haliteDissolution, 300.0);
}

TEST(InclusionTable, SaysWhichColumnAndValueARowCannotBeReadFor) {
    const std::string header = "id,type,tm_ice,salinity,th,mode,tm_halite,th_sd\n";
    const struct {
        const char* row;
        const char* error;
    } cases[] = {
        {"A,LV,,10,abc,L,,", "column th: \"abc\" is not a number"},
        {"A,LV,,10,350 C,L,,", "column th: \"350 C\" is not a number"},
        {"A,LV,,10,nan,L,,", "column th: \"nan\" is not a number"},
        {"A,LV,,10,inf,L,,", "column th: \"inf\" is not a number"},
        {"A,LV,,10,0x1p3,L,,", "column th: \"0x1p3\" is not a number"},
        {"A,LV,,10,1e-400,L,,",
         "column th: \"1e-400\" is a number too small to compute with (it would read as 0)"},
        {"A,LV,,10,-1e400,L,,", "column th: \"-1e400\" is a number too large to compute with"},
        {"A,LV,,10,,L,,", "column th is empty"},
        {"A,LV,,10,-300,L,,", "column th: -300 C lies below absolute zero (-273.15 C)"},
        {"A,LVH,,,20,,-274,", "column tm_halite: -274 C lies below absolute zero (-273.15 C)"},
        {"A,LV,-273.5,,200,L,,", "column tm_ice: -273.5 C lies below absolute zero (-273.15 C)"},
        {"A,LV,-3,10,200,L,,", "give either tm_ice or salinity, not both"},
        {"A,LV,,,200,L,,", "give tm_ice or salinity"},
        {"A,LV,,10,200,X,,", "column mode: \"X\" is neither L nor V"},
        {"A,LV,,10,200,,,", "column mode is empty"},
        {"A,LVH,,,200,,,", "column tm_halite is empty"},
        {"A,LX,,,,,,", "column type: \"LX\" is neither LV nor LVH"},
        {"A,,,,,,,", "column type is empty"},
        {"A,LV,,10,200,L,,-1", "column th_sd: \"-1\" is negative"},
        {"A,LV,,10,200,L,,x", "column th_sd: \"x\" is not a number"},
        {"A,LV", "the row has 2 fields, the header 8"},
        {"A,LV,,10,200,L,,,extra", "the row has 9 fields, the header 8"},
    };
    for (const auto& c : cases) {
        const InclusionTable table = readOk(header + c.row + "\nB,LV,,10,200,L,,\n");
        ASSERT_EQ(table.rows.size(), 2u) << c.row;
        EXPECT_EQ(table.rows[0].id, "A") << c.row;
        EXPECT_EQ(table.rows[0].error, c.error) << c.row;
        EXPECT_EQ(table.rows[1].error, "") << "the next row is read after " << c.row;
    }
}

// Every spelling in the list, as a header of its own, is read as its column, also in other
// letter cases, with blanks around it and with a unit after it.
TEST(InclusionTable, ReadsEveryListedSpellingOfAColumn) {
    for (const InclusionReader::Column& column : InclusionReader::columns()) {
        std::vector<std::string> spellings{column.name};
        spellings.insert(spellings.end(), column.aliases.begin(), column.aliases.end());
        for (const std::string& spelling : spellings) {
            for (const std::string& header :
                 {spelling, " " + spelling + " ", spelling + " (°C)", spelling + "[C]"}) {
                std::string upper = header;
                for (char& c : upper) c = static_cast<char>(std::toupper(c));
                for (const std::string& name : {header, upper}) {
                    const std::string id = std::string(column.name) == "id" ? "" : "id,";
                    const InclusionTable table = readOk(id + "\"" + name + "\"\n");
                    EXPECT_TRUE(table.passThroughNames.empty()) << name << " as " << column.name;
                }
            }
        }
    }
}

TEST(InclusionTable, ReadsTheShapesSpreadsheetsAndScriptsWrite) {
    const struct {
        const char* text;
        double iceMelting, homogenization, haliteDissolution;
        bool threePhase;
        const char* warnings;
        const char* why;
    } cases[] = {
        {"id,Th,TmIce\nA,185.5,-3.5\n", -3.5, 185.5, 0, false,
         "mode L assumed: the table has no mode column", "a small script's table"},
        {"ID;Th (°C);Tm(ice) [°C]\nA;185,5;-3,5\n", -3.5, 185.5, 0, false,
         "mode L assumed: the table has no mode column", "semicolons and decimal commas"},
        {"id\tth\ttm_ice\tmode\nA\t185,5\t-3,5\tL\n", -3.5, 185.5, 0, false, "",
         "tabs and decimal commas"},
        {"id;th;tm_ice;mode\rA;185,5;-3,5;L\r", -3.5, 185.5, 0, false, "",
         "lines ended by a carriage return alone (old Mac exports)"},
        {"id,Th,Ts\nA,200,300\n", 0, 200, 300, true, "", "no type: halite data makes it LVH"},
        {"id,type,th,mode,tm_halite\nA,l+v+h,200,,300\n", 0, 200, 300, true, "",
         "type in other case and order"},
        {"id,type,th,mode,tm_ice,tm_halite\nA,LV,200,L,-3,300\n", -3, 200, 300, false,
         "tm_halite not used for an LV inclusion", "data the type does not use"},
        {"id,type,th,mode,tm_ice,tm_halite\nA,LVH,200,V,-3,300\n", -3, 200, 300, true,
         "tm_ice not used for an LVH inclusion; mode not used for an LVH inclusion",
         "data the type does not use"},
        {"id,th,tm_ice,mode\nA,200,-3,L\n,,,\n , , , \n\n", -3, 200, 0, false, "",
         "trailing rows of empty cells"},
    };
    for (const auto& c : cases) {
        const InclusionTable table = readOk(c.text);
        ASSERT_EQ(table.rows.size(), 1u) << c.why;
        const InclusionTable::Row& row = table.rows[0];
        EXPECT_EQ(row.error, "") << c.why;
        EXPECT_EQ(row.warnings, c.warnings) << c.why;
        EXPECT_EQ(row.measurement.type == Measurement::Type::threePhase, c.threePhase) << c.why;
        EXPECT_EQ(row.measurement.homogenization, c.homogenization) << c.why;
        const Measurement& m = row.measurement;
        EXPECT_EQ(c.threePhase ? m.haliteDissolution : m.iceMelting,
                  c.threePhase ? c.haliteDissolution : c.iceMelting)
            << c.why;
    }
}

TEST(InclusionTable, NamesTheLinesOfATableWithCarriageReturnsAlone) {
    const InclusionTable table = readOk("id;th;tm_ice;mode\rA;200;-3;L\r\rA;210;x;L\r");
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[1].line, 4u);
    EXPECT_EQ(table.rows[1].warnings, "id also on line 2");
    EXPECT_EQ(table.rows[1].error, "column tm_ice: \"x\" is not a number");
}

TEST(InclusionTable, ADecimalCommaIsRefusedWhereTheCommaSeparates) {
    const InclusionTable table = readOk("id,th,tm_ice,mode\nA,\"185,5\",-3,L\n");
    EXPECT_EQ(table.rows[0].error, "column th: \"185,5\" is not a number");
}

TEST(InclusionTable, RowsRepeatTheirInputsAndFlagIdsSeenBefore) {
    const InclusionTable table = readOk(
        "id;Th;TmIce;sample\n"
        "A;200;-3,5;x\n"
        "B;210;-2;y\n"
        "A;220;-1;z\n");
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0].inputs,
              (std::vector<std::string>{"LV", "-3.5", "", "200", "L", "", "", "", "", "", "", "",
                                        ""}));
    EXPECT_EQ(table.rows[2].line, 4u);
    EXPECT_EQ(table.rows[2].warnings,
              "id also on line 2; mode L assumed: the table has no mode column");
}

TEST(InclusionTable, QuotesAtMostAShortPieceOfALongField) {
    const std::string huge(1 << 20, '7');
    for (const char* column : {"th", "th_sd", "type", "mode"}) {
        const std::string text = std::string("id,type,th,mode,th_sd,tm_ice\nA,") +
                                 (std::string(column) == "type" ? huge + "x" : "LV") + "," +
                                 (std::string(column) == "th" ? huge + "x" : "200") + "," +
                                 (std::string(column) == "mode" ? huge + "x" : "L") + "," +
                                 (std::string(column) == "th_sd" ? "-" + huge : "1") + ",-3\n";
        const InclusionTable table = readOk(text);
        EXPECT_NE(table.rows[0].error, "") << column;
        EXPECT_LT(table.rows[0].error.size(), 120u) << column;
    }
}

TEST(InclusionTable, NamesTheLineOfAQuoteNeverClosed) {
    const InclusionTable table = readOk(
        "id,th,tm_ice,mode,note\n"
        "A,200,-3,L,ok\n"
        "B,200,-3,L,\"open\n"
        "C,200,-3,L,x\n");
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[1].id, "B");
    EXPECT_EQ(table.rows[1].error,
              "a quote opened on line 3 is never closed, and every line after it was read into "
              "this row");
}

TEST(InclusionTable, ARowNeedsTheColumnsOfItsKind) {
    const InclusionTable table = readOk(
        "id,type,salinity,mode\n"
        "A,LV,10,L\n");
    EXPECT_EQ(table.rows[0].error, "no column th in the table");
}

}  // namespace
}  // namespace brinovex
