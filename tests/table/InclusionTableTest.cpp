// Reading the table of inclusions: columns by name in any order, the other columns carried
// along, and every row that cannot be read kept in its place with the column and value at
// fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
        {"id,type,th,salinity,th\n", "names the column th twice"},
        {"id,Th,Th_C (°C)\n", "names the column th twice: Th and Th_C (°C)"},
        {"Inclusion;th;FI\n", "names the column id twice: Inclusion and FI"},
        {"No.;th;#\n", "names the column id twice: No. and #"},
        {"id,th,th\x1b\n", "names the column th twice: th and th\\x1b"},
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
    } cases[] = {{"350", 350.0},      {"3.5e2", 350.0}, {"+350", 350.0}, {"350.", 350.0},
                 {" 350 ", 350.0},    {"-21.2", -21.2}, {"1E-3", 0.001}, {"\u221221.2", -21.2},
                 {"1e\u22123", 0.001}};  // U+2212, the typeset minus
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
        {"A,LV,,,200,L,,", "give tm_ice, tm_hydrohalite or salinity"},
        {"A,LV,,10,200,X,,", "column mode: \"X\" is neither L nor V"},
        {"A,LV,,10,200,,,", "column mode is empty"},
        {"A,LVH,,,200,,,", "column tm_halite is empty"},
        {"A,LX,,,,,,", "column type: \"LX\" is neither LV nor LVH"},
        {"A,,,,,,,", "column type is empty"},
        {"A,LV,,10,200,L,,-1", "column th_sd: \"-1\" is negative"},
        {"A,LV,,10,185\u2013190,L,,", "column th: \"185\u2013190\" is not a number"},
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
            // A unit the column is read in.
            const std::string name = column.name;
            const bool pressure = name.rfind("trap_p", 0) == 0;
            const bool volume = name.rfind("vapour_vol_pct", 0) == 0;
            const std::string unit = pressure ? " (MPa)" : name == "salinity" ? " (wt.%)"
                                                     : volume                 ? " (vol.%)"
                                                                              : " (°C)";
            const std::string other = pressure ? "[bar]" : name == "salinity" ? "[wt% NaCl]"
                                                       : volume                 ? "[%]"
                                                                                : "[C]";
            for (const std::string& header :
                 {spelling, " " + spelling + " ", spelling + unit, spelling + other}) {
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

// A comma in a number: a decimal comma where semicolons or tabs separate the fields;
// elsewhere (a comma-separated file, a data frame's cell) the text decides, and a text that
// could be either a thousands separator or a decimal comma is refused with both readings.
TEST(InclusionTable, ReadsACommaInANumberOneWayOrRefusesIt) {
    const struct {
        const char* cell;
        CellNumber::Comma comma;
        const char* text;     // as the number is read and echoed
        const char* refusal;  // empty where it is read
    } cases[] = {
        {"185,5", CellNumber::Comma::decimal, "185.5", ""},
        {"2,000", CellNumber::Comma::decimal, "2.000", ""},
        {"1,824.0", CellNumber::Comma::decimal, "1,824.0", ""},
        {"185,5", CellNumber::Comma::undecided, "185.5", ""},
        {"-20,8", CellNumber::Comma::undecided, "-20.8", ""},
        {"0,500", CellNumber::Comma::undecided, "0.500", ""},
        {"1,824.0", CellNumber::Comma::undecided, "1824.0", ""},
        {"1,000,000", CellNumber::Comma::undecided, "1000000", ""},
        {"2,000", CellNumber::Comma::undecided, "2,000",
         "is 2000 with a thousands separator or 2.000 with a decimal comma: write it without the "
         "comma, or with a decimal point"},
        {"-1,824", CellNumber::Comma::undecided, "-1,824",
         "is -1824 with a thousands separator or -1.824 with a decimal comma: write it without "
         "the comma, or with a decimal point"},
        {"1,82,4", CellNumber::Comma::undecided, "1,82,4", ""},
        {"350", CellNumber::Comma::undecided, "350", ""},
        {"\u221220,8", CellNumber::Comma::undecided, "-20.8", ""},
        {"\u221220,8", CellNumber::Comma::decimal, "-20.8", ""},
        {"\u22122,000", CellNumber::Comma::undecided, "\u22122,000",
         "is -2000 with a thousands separator or -2.000 with a decimal comma: write it without "
         "the comma, or with a decimal point"},
        {"\u2212x", CellNumber::Comma::undecided, "\u2212x", ""},
        {"\u2212", CellNumber::Comma::undecided, "\u2212", ""},
    };
    for (const auto& c : cases) {
        const CellNumber::Reading reading = CellNumber::read(c.cell, c.comma);
        EXPECT_EQ(reading.text, c.text) << c.cell;
        EXPECT_EQ(reading.refusal, c.refusal) << c.cell;
    }
    // In a file: the same text in a comma-separated file and in a data frame's cell.
    const InclusionTable table =
        readOk("id,th,salinity,mode,trap_p\nA,\"185,5\",10,L,\"2,000\"\nB,200,10,L,\"1,824.0\"\n");
    EXPECT_EQ(table.rows[0].measurement.homogenization, 185.5);
    EXPECT_EQ(table.rows[0].error, "");
    EXPECT_EQ(table.rows[0].warnings,
              "trap_p not used: \"2,000\" is 2000 with a thousands separator or 2.000 with a "
              "decimal comma: write it without the comma, or with a decimal point");
    EXPECT_EQ(table.rows[1].error, "");
    EXPECT_EQ(table.rows[1].measurement.trappingPressure, 1824.0);
    EXPECT_EQ(table.rows[1].inputs[InclusionTable::inputCount + 2], "1824.0");
}

namespace {

InclusionTable::Row readRow(const std::string& text, PressureUnit unit, std::string& problem) {
    std::istringstream in(text);
    InclusionReader reader(in);
    reader.setPressureUnit(unit);
    InclusionTable::Row row;
    problem.clear();
    if (reader.readHeader(problem)) reader.next(row);
    return row;
}

}  // namespace

// A unit in a heading is the user's statement: the column is read in it, and its number is
// repeated in the unit the results are written in (°C, the run's pressure unit).
TEST(InclusionTable, ReadsAColumnInTheUnitItsHeadingStates) {
    const PressureUnit bar;
    const PressureUnit megapascal(PressureUnit::Name::megapascal);
    const struct {
        const char* heading;
        const char* cell;
        PressureUnit run;
        double Measurement::*field;
        double value;        // °C or bar, as computed with
        const char* echoed;  // in the results' unit
    } cases[] = {
        {"trap_p (MPa)", "200", bar, &Measurement::trappingPressure, 2000.0, "2000"},
        {"trap_p [kbar]", "2.5", bar, &Measurement::trappingPressure, 2500.0, "2500"},
        {"trap_p (bar)", "300", megapascal, &Measurement::trappingPressure, 300.0, "30"},
        {"trap_p (MPa)", "30", megapascal, &Measurement::trappingPressure, 300.0, "30"},
        {"trap_p_sd (MPa)", "5", bar, &Measurement::trappingPressureSd, 50.0, "50"},
        {"trap_t (K)", "573.15", bar, &Measurement::trappingTemperature, 300.0, "300"},
        {"tm_ice [K]", "270.15", bar, &Measurement::iceMelting, -3.0, "-3"},
        {"tm_ice (°C)", "-3", bar, &Measurement::iceMelting, -3.0, "-3"},
        {"tm_ice (deg C)", "-3", bar, &Measurement::iceMelting, -3.0, "-3"},
        {"th_sd (K)", "1.5", bar, &Measurement::homogenizationSd, 1.5, "1.5"},
    };
    const std::vector<std::string> names = {
        "type", "tm_ice", "salinity", "th", "mode", "tm_halite", "tm_ice_sd", "tm_halite_sd",
        "th_sd", "trap_t", "trap_t_sd", "trap_p", "trap_p_sd"};
    for (const auto& c : cases) {
        const std::string column = std::string(c.heading).substr(0, std::string(c.heading).find(' '));
        const std::string salinity = column == "tm_ice" ? "" : ",tm_ice";
        const std::string text = std::string("id,th,mode") + salinity + "," + c.heading +
                                 "\nA,200,L" + (salinity.empty() ? "" : ",-3") + "," + c.cell +
                                 "\n";
        std::string problem;
        const InclusionTable::Row row = readRow(text, c.run, problem);
        ASSERT_EQ(problem, "") << c.heading;
        EXPECT_EQ(row.error, "") << c.heading;
        EXPECT_DOUBLE_EQ(row.measurement.*c.field, c.value) << c.heading;
        const auto at = std::find(names.begin(), names.end(), column) - names.begin();
        EXPECT_EQ(row.inputs.at(static_cast<std::size_t>(at)), c.echoed) << c.heading;
    }
    // A unit the column cannot be read in is refused, named.
    const struct {
        const char* heading;
        const char* problem;
    } refused[] = {
        {"trap_p (psi)",
         "gives the column trap_p in \"psi\", a unit it is not read in (bar, MPa or kbar)"},
        {"th (°F)", "gives the column th in \"°F\", a unit it is not read in (°C or K)"},
        {"th (\xb0R)", "gives the column th in \"\\xb0R\", a unit it is not read in (°C or K)"},
        {"trap_t [MPa]", "gives the column trap_t in \"MPa\", a unit it is not read in (°C or K)"},
        {"salinity (mol/kg)",
         "gives the column salinity in \"mol/kg\", a unit it is not read in (wt.% NaCl)"},
    };
    for (const auto& c : refused) {
        std::string problem;
        readRow(std::string("id,mode,") + c.heading + "\nA,L,1\n", bar, problem);
        EXPECT_EQ(problem, c.problem) << c.heading;
    }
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
                                        "", "", "", "", "H2O-NaCl", "", "", "", "", "none"}));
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
                                 (std::string(column) == "th_sd" ? huge + "x" : "1") + ",-3\n";
        const InclusionTable::Row row = readOk(text).rows[0];
        // An optional deviation costs the row its propagation, not its result.
        const std::string& said = std::string(column) == "th_sd" ? row.warnings : row.error;
        EXPECT_NE(said, "") << column;
        EXPECT_LT(said.size(), 160u) << column;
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

// A homogenization mode as geologists head and write it: read under each heading, with each
// word for liquid and vapour in any case, and repeated as L or V.
TEST(InclusionTable, ReadsTheModeAsGeologistsWriteIt) {
    for (const char* heading :
         {"mode", "Homog. to", "Th to", "Homog", "Homog. mode", "Th type", "Homogenisation to"}) {
        const InclusionTable table = readOk(std::string("id;Th;salinity;") + heading +
                                            "\nA;200;10;liquid\nB;430;0,5;Vapour\n");
        ASSERT_EQ(table.rows.size(), 2u) << heading;
        EXPECT_EQ(table.rows[1].error, "") << heading;
        EXPECT_TRUE(table.rows[1].measurement.toVapour) << heading;
        EXPECT_EQ(table.rows[1].warnings, "") << heading;
        EXPECT_TRUE(table.passThroughNames.empty()) << heading;
    }
    const struct {
        const char* written;
        const char* read;  // as the results repeat it; empty where the row is an error
    } modes[] = {{"L", "L"},   {"l", "L"},      {"Liq", "L"}, {"LIQUID", "L"}, {"V", "V"},
                 {"vap", "V"}, {"vapour", "V"}, {"Vapor", "V"}, {"LV", ""},    {"gas", ""}};
    for (const auto& mode : modes) {
        const InclusionTable table =
            readOk(std::string("id,th,salinity,mode\nA,200,10,") + mode.written + "\n");
        EXPECT_EQ(table.rows[0].error.empty(), *mode.read != '\0') << mode.written;
        if (*mode.read != '\0') {
            EXPECT_EQ(table.rows[0].inputs[4], mode.read) << mode.written;
        }
    }
}

// A cell that says a measurement was not made is an empty cell, and the row says so; in a
// carried column it stays as written.
TEST(InclusionTable, NotDeterminedCellsAreNotMeasured) {
    for (const char* mark : {"n.d.", "N.D.", "nd", "-", "\u2013", "\u2212", "n/a", "?"}) {
        const InclusionTable table = readOk(std::string("id;Th;Tm ice;Tm hh;Te;note\n") +
                                            "A;150,5;" + mark + ";-20,8;" + mark + ";" + mark +
                                            "\n");
        const InclusionTable::Row& row = table.rows[0];
        EXPECT_EQ(row.error, "") << mark;
        EXPECT_FALSE(row.measurement.fromIceMelting) << mark;
        EXPECT_TRUE(row.measurement.fromHydrohalite) << mark;
        EXPECT_EQ(row.measurement.hydrohaliteMelting, -20.8) << mark;
        EXPECT_TRUE(std::isnan(row.measurement.firstMelting)) << mark;
        EXPECT_EQ(row.warnings,
                  "not measured (n.d.): te; mode L assumed: the table has no mode column")
            << mark;
        EXPECT_EQ(row.passThrough, std::vector<std::string>{mark}) << mark;
    }
    const InclusionTable th = readOk("id,th,salinity,mode\nA,n.d.,10,L\n");
    EXPECT_EQ(th.rows[0].error, "column th is empty");
    EXPECT_EQ(th.rows[0].warnings, "not measured (n.d.): th");
    // The deviation of the melting used is missed as th_sd is; the other ways to a salinity
    // are not.
    const InclusionTable sd = readOk("id,th,tm_ice,tm_ice_sd,salinity,tm_hh,tm_hh_sd,th_sd,mode\n"
                                     "A,200,-3,n.d.,n.d.,n.d.,n.d.,n.d.,L\n"
                                     "B,200,n.d.,n.d.,n.d.,-10,n.d.,0.5,L\n"
                                     ",200,-3,,,,,,L\n");
    EXPECT_EQ(sd.rows[0].warnings, "not measured (n.d.): th_sd, tm_ice_sd");
    EXPECT_EQ(sd.rows[1].warnings, "not measured (n.d.): tm_hydrohalite_sd");
    EXPECT_EQ(sd.rows[2].warnings, "id is empty");
    // No salinity at all: the meltings not made are named.
    const InclusionTable none = readOk("id,th,tm_ice,tm_hh,mode\nA,200,nd,nd,L\n");
    EXPECT_EQ(none.rows[0].error, "give tm_ice, tm_hydrohalite or salinity");
    EXPECT_EQ(none.rows[0].warnings, "not measured (n.d.): tm_hydrohalite, tm_ice");
}

// The final hydrohalite melting and the first melting, under their common spellings, and
// repeated among the inputs only where the table has them.
TEST(InclusionTable, ReadsTheLowTemperatureMeltings) {
    const InclusionTable table = readOk(
        "id,Tm(hh),TmHH_sd,T_e,th,mode\n"
        "A,-12.5,0.2,-23.5,150,L\n");
    const InclusionTable::Row& row = table.rows[0];
    EXPECT_EQ(row.error, "");
    EXPECT_TRUE(table.withMelting);
    EXPECT_EQ(row.measurement.hydrohaliteMelting, -12.5);
    EXPECT_EQ(row.measurement.hydrohaliteMeltingSd, 0.2);
    EXPECT_EQ(row.measurement.firstMelting, -23.5);
    const auto melting =
        row.inputs.begin() + InclusionTable::inputCount + InclusionTable::trappingCount;
    EXPECT_EQ(std::vector<std::string>(melting, melting + InclusionTable::meltingCount),
              (std::vector<std::string>{"-12.5", "0.2", "-23.5"}));
    EXPECT_FALSE(readOk("id,th,salinity,mode\nA,200,10,L\n").withMelting);
}

// The id under the headings papers and spreadsheets give it: the column id, or else the
// heading that names the inclusion most specifically, the others carried; without any, the
// rows' numbers. The run says which where it is not plain.
TEST(InclusionTable, ReadsTheIdUnderTheHeadingsPapersWrite) {
    const std::string severalNote = ", the most specific of the columns that can name an inclusion";
    const struct {
        const char* header;
        std::vector<std::string> ids;      // of the rows "x;200;10;s..." and "y;210;5;s..."
        std::vector<std::string> carried;  // header names
        std::string note;
    } cases[] = {
        {"Incl. no.;th;salinity", {"x", "y"}, {}, ""},
        {"FI #;th;salinity", {"x", "y"}, {}, ""},
        {"#;th;salinity", {"x", "y"}, {}, ""},
        {"N\u00b0;th;salinity", {"x", "y"}, {}, ""},
        {"Sample;th;salinity", {"x", "y"}, {}, ""},
        {"Incl. no.;th;salinity;Sample",
         {"x", "y"},
         {"Sample"},
         "id read from column Incl. no." + severalNote},
        {"Sample;th;salinity;No.", {"s", "s"}, {"Sample"}, "id read from column No." + severalNote},
        {"inclusion;th;salinity;#;Sample",
         {"x", "y"},
         {"#", "Sample"},
         "id read from column inclusion" + severalNote},
        {"FIA;th;salinity",
         {"1", "2"},
         {"FIA"},
         "no id column: the rows are numbered 1, 2, ... as their ids"},
        // An id given is plain, whatever else could name the inclusion.
        {"id;th;salinity;FI;Sample", {"x", "y"}, {"FI", "Sample"}, ""},
    };
    for (const auto& c : cases) {
        const std::string header = c.header;
        const std::size_t extra =
            static_cast<std::size_t>(std::count(header.begin(), header.end(), ';')) - 2;
        // The cells after th and salinity hold "s": an id read from them is "s" on both rows.
        std::string text = header + "\n";
        for (const char* row : {"x;200;10", "y;210;5"}) {
            text += row;
            for (std::size_t i = 0; i < extra; ++i) text += ";s";
            text += "\n\n";  // blank lines are not rows, and not numbered
        }
        std::istringstream in(text);
        InclusionReader reader(in);
        std::string problem;
        ASSERT_TRUE(reader.readHeader(problem)) << c.header << ": " << problem;
        EXPECT_EQ(reader.idNote(), c.note) << c.header;
        EXPECT_EQ(reader.passThroughNames(), c.carried) << c.header;
        for (const std::string& id : c.ids) {
            InclusionTable::Row row;
            ASSERT_TRUE(reader.next(row)) << c.header;
            EXPECT_EQ(row.id, id) << c.header;
            EXPECT_EQ(row.error, "") << c.header;
        }
    }
}

// An optional input that cannot be read costs that input only: the row keeps its result, its
// warnings name the column and quote the cell. A required one still costs the row.
TEST(InclusionTable, AnOptionalCellThatCannotBeReadCostsThatInputOnly) {
    const std::string header = "id;th;tm_ice;mode;th_sd;tm_ice_sd;trap_t;trap_t_sd;trap_p;te\n";
    const double nan = Measurement::notGiven;
    const struct {
        const char* row;
        const char* warnings;
        double trapT, trapP, te, thSd, iceSd, trapTSd;
        const char* error;
    } cases[] = {
        {"A;200;-3;L;0,5;0,1;350;5;203\u2013299;-21,5",
         "trap_p not used: \"203\u2013299\" is not a number", 350, nan, -21.5, 0.5, 0.1, 5, ""},
        {"A;200;-3;L;;;ca. 350;;1000;", "trap_t not used: \"ca. 350\" is not a number", nan, 1000,
         nan, 0, 0, 0, ""},
        {"A;200;-3;L;;;;;;ca. -50", "te not used: \"ca. -50\" is not a number", nan, nan, nan, 0, 0,
         0, ""},
        // A deviation that cannot be read: the others alone would understate the spread.
        {"A;200;-3;L;0.5 (2\u03c3);0,1;350;5;;",
         "th_sd not used: \"0.5 (2\u03c3)\" is not a number, so no standard deviation is "
         "propagated",
         350, nan, nan, 0, 0, 0, ""},
        {"A;200;-3;L;\u00b10,5;\u00b1 0,1;350;\u00b15;;", "", 350, nan, nan, 0.5, 0.1, 5, ""},
        {"A;200;\u22123,5;L;;;\u2212;;;\u2212", "not measured (n.d.): te, trap_t", nan, nan, nan, 0,
         0, 0, ""},
        {"A;185\u2013190;-3;L;;;;;203\u2013299;",
         "trap_p not used: \"203\u2013299\" is not a number", nan, nan, nan, 0, 0, 0,
         "column th: \"185\u2013190\" is not a number"},
        {"A;200;-3;L;\u00b1-1;;;;;", "", nan, nan, nan, 0, 0, 0,
         "column th_sd: \"\u00b1-1\" is negative"},
    };
    for (const auto& c : cases) {
        const InclusionTable::Row row = readOk(header + c.row + "\n").rows.at(0);
        const Measurement& m = row.measurement;
        EXPECT_EQ(row.error, c.error) << c.row;
        EXPECT_EQ(row.warnings, c.warnings) << c.row;
        if (*c.error != '\0') continue;
        const auto same = [](double a, double b) {
            return a == b || (std::isnan(a) && std::isnan(b));
        };
        EXPECT_PRED2(same, m.trappingTemperature, c.trapT) << c.row;
        EXPECT_PRED2(same, m.trappingPressure, c.trapP) << c.row;
        EXPECT_PRED2(same, m.firstMelting, c.te) << c.row;
        EXPECT_EQ(m.homogenizationSd, c.thSd) << c.row;
        EXPECT_EQ(m.iceMeltingSd, c.iceSd) << c.row;
        EXPECT_EQ(m.trappingTemperatureSd, c.trapTSd) << c.row;
    }
    // The inputs repeated: a deviation after ± as the number, a minus sign as a hyphen-minus,
    // a cell that cannot be read as written.
    const InclusionTable::Row row =
        readOk(header + "A;200;\u22123,5;L;\u00b10,5;;;;203\u2013299;\n").rows.at(0);
    EXPECT_EQ(row.inputs[1], "-3.5");
    EXPECT_EQ(row.inputs[8], "0.5");
    EXPECT_EQ(row.inputs[InclusionTable::inputCount + 2], "203\u2013299");
}

// A measurement given as a range low..high is uniform over it: its middle, a standard deviation
// of (high - low)/sqrt(12), repeated as written. Spellings that read today keep their meaning.
TEST(InclusionTable, ReadsARangeAsUniformOverIt) {
    using M = Measurement;
    const double nan = M::notGiven;
    const auto uniform = [](double low, double high) { return (high - low) / std::sqrt(12.0); };
    const struct {
        const char* header;
        const char* row;
        double M::*value;
        double M::*sd;
        M::Distribution M::*distribution;
        double expected;    // the value read; NaN: none (with a warning or an error)
        double sdExpected;  // and its standard deviation
        std::size_t input;  // where the row repeats the cell
        const char* repeated;
        const char* error;
        const char* warnings;
    } cases[] = {
        {"id,tm_ice,th,mode,th_sd", "A,-3.5,150..160,L,", &M::homogenization, &M::homogenizationSd,
         &M::homogenizationDistribution, 155, uniform(150, 160), 3, "150..160", "", ""},
        {"id,tm_ice,th,mode", "A,-22.5..-21.0,150,L", &M::iceMelting, &M::iceMeltingSd,
         &M::iceMeltingDistribution, -21.75, uniform(-22.5, -21), 1, "-22.5..-21.0", "", ""},
        {"id,tm_ice,th,mode", "A, -3.6 .. -3.4 ,150,L", &M::iceMelting, &M::iceMeltingSd,
         &M::iceMeltingDistribution, -3.5, uniform(-3.6, -3.4), 1, "-3.6..-3.4", "", ""},
        {"id;tm_ice;th;mode", "A;-3,5;185,5..186,5;L", &M::homogenization, &M::homogenizationSd,
         &M::homogenizationDistribution, 186, uniform(185.5, 186.5), 3, "185.5..186.5", "", ""},
        {"id,th (K),tm_ice,mode", "A,423.15..433.15,-3.5,L", &M::homogenization,
         &M::homogenizationSd, &M::homogenizationDistribution, 155, uniform(150, 160), 3,
         "150..160", "", ""},
        {"id,salinity,th,mode", "A,9..11,150,L", &M::salinity, &M::salinitySd,
         &M::salinityDistribution, 10, uniform(9, 11), 2, "9..11", "", ""},
        {"id,tm_hydrohalite,th,mode", "A,-12.7..-12.5,150,L", &M::hydrohaliteMelting,
         &M::hydrohaliteMeltingSd, &M::hydrohaliteMeltingDistribution, -12.6,
         uniform(-12.7, -12.5), InclusionTable::inputCount + InclusionTable::trappingCount,
         "-12.7..-12.5", "", ""},
        {"id,type,tm_halite,th", "A,LVH,300..310,200", &M::haliteDissolution,
         &M::haliteDissolutionSd, &M::haliteDissolutionDistribution, 305, uniform(300, 310), 5,
         "300..310", "", ""},
        {"id,tm_ice,th,mode,trap_t", "A,-3.5,150,L,300..320", &M::trappingTemperature,
         &M::trappingTemperatureSd, &M::trappingTemperatureDistribution, 310, uniform(300, 320),
         InclusionTable::inputCount, "300..320", "", ""},
        {"id,tm_ice,th,mode,trap_p (MPa)", "A,-3.5,150,L,100..120", &M::trappingPressure,
         &M::trappingPressureSd, &M::trappingPressureDistribution, 1100, uniform(1000, 1200),
         InclusionTable::inputCount + 2, "1000..1200", "", ""},
        // Equal ends are the value, with the deviation its own column gives.
        {"id,tm_ice,th,mode,th_sd", "A,-3.5,155..155,L,0.5", &M::homogenization,
         &M::homogenizationSd, nullptr, 155, 0.5, 3, "155..155", "", ""},
        // Refused: a range beside a deviation of its own, one that runs downwards, one that is
        // no two numbers; an optional trapping estimate costs that input only.
        {"id,tm_ice,th,mode,th_sd", "A,-3.5,150..160,L,0.5", &M::homogenization,
         &M::homogenizationSd, nullptr, nan, 0, 3, "150..160",
         "column th: \"150..160\" is a range, read as uniform over it, and th_sd gives a standard "
         "deviation too: give one or the other",
         ""},
        {"id,tm_ice,th,mode", "A,-3.5,160..150,L", &M::homogenization, &M::homogenizationSd,
         nullptr, nan, 0, 3, "160..150",
         "column th: \"160..150\" is a range whose low end 160 lies above its high end 150: write "
         "it low..high",
         ""},
        {"id,tm_ice,th,mode", "A,-21.0..-22.5,150,L", &M::iceMelting, &M::iceMeltingSd, nullptr,
         nan, 0, 1, "-21.0..-22.5",
         "column tm_ice: \"-21.0..-22.5\" is a range whose low end -21.0 lies above its high end "
         "-22.5: write it low..high",
         ""},
        {"id,tm_ice,th,mode", "A,-3.5,150..abc,L", &M::homogenization, &M::homogenizationSd,
         nullptr, nan, 0, 3, "150..abc",
         "column th: \"150..abc\" is not a range of two numbers, low..high", ""},
        {"id,tm_ice,th,mode,trap_t", "A,-3.5,150,L,320..300", &M::trappingTemperature,
         &M::trappingTemperatureSd, nullptr, nan, 0, InclusionTable::inputCount, "320..300", "",
         "trap_t not used: \"320..300\" is a range whose low end 320 lies above its high end 300: "
         "write it low..high"},
        {"id,tm_ice,th,mode,trap_t,trap_t_sd", "A,-3.5,150,L,300..320,5", &M::trappingTemperature,
         &M::trappingTemperatureSd, nullptr, nan, 0, InclusionTable::inputCount, "300..320", "",
         "trap_t not used: \"300..320\" is a range, read as uniform over it, and trap_t_sd gives "
         "a standard deviation too: give one or the other"},
        // Spellings that read as before: no range among them.
        {"id,tm_ice,th,mode", "A,-3.5,150.,L", &M::homogenization, &M::homogenizationSd, nullptr,
         150, 0, 3, "150.", "", ""},
        {"id,tm_ice,th,mode", "A,-3.5,1...2,L", &M::homogenization, &M::homogenizationSd,
         nullptr, nan, 0, 3, "1...2", "column th: \"1...2\" is not a number", ""},
        {"id,tm_ice,th,mode", "A,-3.5,..5,L", &M::homogenization, &M::homogenizationSd, nullptr,
         nan, 0, 3, "..5", "column th: \"..5\" is not a number", ""},
        {"id,tm_ice,th,mode,trap_p", "A,-3.5,150,L,203\u2013299", &M::trappingPressure,
         &M::trappingPressureSd, nullptr, nan, 0, InclusionTable::inputCount + 2, "203\u2013299",
         "", "trap_p not used: \"203\u2013299\" is not a number"},
        {"id,tm_ice,th,mode,th_sd", "A,-3.5,150,L,0.5..1", &M::homogenizationSd,
         &M::homogenizationSd, nullptr, 0, 0, 8, "0.5..1",
         "", "th_sd not used: \"0.5..1\" is not a number, so no standard deviation is propagated"},
    };
    for (const auto& c : cases) {
        const InclusionTable::Row row =
            readOk(std::string(c.header) + "\n" + c.row + "\n").rows.at(0);
        const std::string label = std::string(c.header) + " | " + c.row;
        EXPECT_EQ(row.error, c.error) << label;
        EXPECT_EQ(row.warnings.find(c.warnings) != std::string::npos, true)
            << label << ": " << row.warnings;
        if (*c.repeated != '\0') {
            EXPECT_EQ(row.inputs.at(c.input), c.repeated) << label;
        }
        if (*c.error != '\0') continue;
        const Measurement& m = row.measurement;
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(m.*c.value)) << label;
            continue;
        }
        EXPECT_NEAR(m.*c.value, c.expected, 1e-12) << label;
        EXPECT_NEAR(m.*c.sd, c.sdExpected, 1e-12) << label;
        if (c.distribution) {
            EXPECT_EQ(m.*c.distribution, M::Distribution::uniform) << label;
        } else {
            EXPECT_EQ(m.homogenizationDistribution, M::Distribution::normal) << label;
        }
    }
}

// Every column carried along unread is named once, with the column read that it is close to.
TEST(InclusionTable, NamesTheColumnsNotUsed) {
    const InclusionTable table =
        readOk("Sample;FIA;Inclusion;Th (°C);Homog. tp;Tm ice (°C);Comment\nq;1;A;200;L;-3;x\n");
    EXPECT_EQ(table.unusedNames, (std::vector<std::string>{"Sample", "FIA",
                                                           "Homog. tp (close to mode)", "Comment"}));
}

}  // namespace
}  // namespace brinovex
