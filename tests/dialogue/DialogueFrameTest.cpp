// The dialogue's frame: banner, menus, the salinity step and every ending that does not
// need a model. Each case is the whole console output for the answers typed.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "dialogue/Dialogue.h"

namespace brinovex {
namespace {

struct Transcript {
    std::string output;
    int status;
    std::string pending;  // what the dialogue left unread
};

Transcript talk(const std::string& answers) {
    std::istringstream in(answers);
    std::ostringstream out;
    Dialogue dialogue(in, out);
    const int status = dialogue.run();
    std::string rest;
    in.clear();
    std::getline(in, rest, '\0');
    return {out.str(), status, rest};
}

const std::string separator = std::string(78, '-') + "\n";
const std::string opening =
    std::string(51, '*') + "\n" + "Welcome to brinovex_inclusion, version July 2007 \n" +
    std::string(51, '*') + "\n" + separator +
    "\nStep 0 : What type of inclusion do you have (please enter number)?\n\n"
    "[1] Monophase inclusion\n"
    "[2] Twophase V+L inclusion\n"
    "[3] Threephase V+L+H inclusion\n";
const std::string twoPhaseMenu =
    separator +
    "\nStep 1 : For salinity determination, choose from the following possibilities :\n\n"
    "[1] Salinity from final ice melting temperature\n"
    "[2] Enter known salinity\n\n"
    "Please enter number of task from above list : ";
const std::string threePhaseMenu =
    separator +
    "\nStep 1 : Please enter homogenization type of your inclusion :\n\n"
    "[1] Halite dissolves first, total homogenization by vapor disappearance\n"
    "[2] Vapor homogenizes first, total homogenization by halite dissolution\n\n";
const std::string iceMeltingPrompt =
    "\nComputing salinity from 1993 Bodnar equations.\n"
    "Please enter freezing point depression in degrees C (\"+\" or \"-\" doesn't matter): ";
const std::string knownSalinityPrompt = "\nPlease enter known salinity in wt% NaCl eq. : ";
const std::string step2Menu = "\n" + separator +
                              "Step 2 : determining density.\n"
                              "Please enter observed homogenization : \n\n"
                              "[4] VL homogenizes to V\n"
                              "[5] VL homogenizes to L\n"
                              "Please enter number of task from above list : ";
const std::string terminating = "Terminating, please start from the beginning ...\n";

std::string iceBox(const std::string& salinity) {
    return "*********************************\n"
           "*                               *\n"
           "*   Salinity is " +
           salinity +
           " wt.%\t*\n"
           "*                               *\n"
           "*********************************\n";
}

std::string enteredBox(const std::string& salinity) {
    return "*****************************************\n"
           "*                                       *\n"
           "*   Entered a salinity of " +
           salinity +
           " wt.%\t*\n"
           "*                                       *\n"
           "*****************************************\n" +
           separator;
}

struct Case {
    const char* name;
    const char* answers;
    std::string expected;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class DialogueFrame : public ::testing::TestWithParam<Case> {};

TEST_P(DialogueFrame, PrintsTheWholeTranscriptAndEndsWithStatusZero) {
    const Case& c = GetParam();
    const Transcript run = talk(c.answers);
    EXPECT_EQ(run.output, c.expected);
    EXPECT_EQ(run.status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, DialogueFrame,
    ::testing::Values(
        Case{"Monophase", "1\n",
             opening +
                 "Sorry, monophase inclusion properties cannot be determined with this program.\n"
                 "However, in case your are able to nucleate a bubble upon cooling, you may want\n"
                 "to restart the program and try to use the Twophase V+L option.\n\n"
                 "Terminating ...\n"},
        Case{"InclusionTypeZero", "0\n",
             opening +
                 "Undefined type 0 of inclusion.\n"
                 "Please enter either 1, 2, or 3 for the types listed.\n" +
                 terminating},
        Case{"InclusionTypeFour", "4\n",
             opening +
                 "Undefined type 4 of inclusion.\n"
                 "Please enter either 1, 2, or 3 for the types listed.\n" +
                 terminating},
        Case{"InclusionTypeNotANumber", "two\n",
             opening +
                 "Undefined type 0 of inclusion.\n"
                 "Please enter either 1, 2, or 3 for the types listed.\n" +
                 terminating},
        Case{"InclusionTypeMissing", "",
             opening +
                 "Undefined type 0 of inclusion.\n"
                 "Please enter either 1, 2, or 3 for the types listed.\n" +
                 terminating},
        Case{"SalinityMethodThree", "2\n3\n",
             opening + twoPhaseMenu +
                 "Undefined type 3 of salinity determination.\n"
                 "Please enter either 1 or 2 for the types listed.\n" +
                 terminating},
        Case{"SalinityMethodNotANumber", "2\nx\n",
             opening + twoPhaseMenu +
                 "Undefined type 0 of salinity determination.\n"
                 "Please enter either 1 or 2 for the types listed.\n" +
                 terminating},
        Case{"HomogenizationSix", "2\n1\n-21.2\n6\n",
             opening + twoPhaseMenu + iceMeltingPrompt + iceBox("23.18") + step2Menu +
                 "Undefined type 6 of homogenization.\n"
                 "Please enter either 4 or 5 for the types listed.\n" +
                 terminating},
        Case{"ThreePhaseTypeZero", "3\n0\n",
             opening + threePhaseMenu +
                 "Undefined type 0 of homogenization.\n"
                 "Please enter either 1 or 2 for the types listed.\n" +
                 terminating},
        Case{"ThreePhaseTypeThree", "3 3",
             opening + threePhaseMenu +
                 "Undefined type 3 of homogenization.\n"
                 "Please enter either 1 or 2 for the types listed.\n" +
                 terminating},
        // 10 wt.% typed in: five significant digits from here on, and the wider box with its
        // separator.
        Case{"EnteredSalinityThenInvalidHomogenization", "2 2 10 7",
             opening + twoPhaseMenu + knownSalinityPrompt + enteredBox("10") + step2Menu +
                 "Undefined type 7 of homogenization.\n"
                 "Please enter either 4 or 5 for the types listed.\n" +
                 terminating},
        Case{"EnteredSalinityFiveDigits", "2 2 10.123456 0",
             opening + twoPhaseMenu + knownSalinityPrompt + enteredBox("10.123") + step2Menu +
                 "Undefined type 0 of homogenization.\n"
                 "Please enter either 4 or 5 for the types listed.\n" +
                 terminating},
        // An unreadable number ends the run instead of computing with a value nobody typed.
        Case{"IceMeltingNotANumber", "2\n1\nminus three\n",
             opening + twoPhaseMenu + iceMeltingPrompt +
                 "\nCould not read the freezing point depression \"minus\" as a number.\n" +
                 terminating},
        // Numbers are read whole: a decimal comma, trailing letters or a hexadecimal prefix
        // never leave a part of the answer to be taken as a number.
        Case{"IceMeltingDecimalComma", "2 1 -3,5 5 200",
             opening + twoPhaseMenu + iceMeltingPrompt +
                 "\nCould not read the freezing point depression \"-3,5\" as a number.\n" +
                 terminating},
        Case{"EnteredSalinityWithTrailingLetter", "2 2 18q5 5 200",
             opening + twoPhaseMenu + knownSalinityPrompt +
                 "\nCould not read the salinity \"18q5\" as a number.\n" + terminating},
        Case{"EnteredSalinityHexadecimal", "2 2 0x10 5 200",
             opening + twoPhaseMenu + knownSalinityPrompt +
                 "\nCould not read the salinity \"0x10\" as a number.\n" + terminating},
        Case{"IceMeltingMissing", "2\n1\n",
             opening + twoPhaseMenu + iceMeltingPrompt +
                 "\nCould not read the freezing point depression as a number.\n" + terminating},
        Case{"EnteredSalinityNotANumber", "2 2 ten",
             opening + twoPhaseMenu + knownSalinityPrompt +
                 "\nCould not read the salinity \"ten\" as a number.\n" + terminating}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// Salinity boxes: the ice-melting cubic at four significant digits, sign ignored.
TEST(DialogueSalinityBox, ShowsTheIceMeltingSalinityWithFourDigits) {
    const struct {
        const char* melting;
        const char* shown;
    } cases[] = {{"-21.2", "23.18"}, {"21.2", "23.18"}, {"-10", "13.94"},
                 {"-5", "7.865"},    {"0", "0"},        {"3.5e0", "5.712"}};
    for (const auto& c : cases) {
        const Transcript run = talk(std::string("2 1 ") + c.melting + " 9");
        EXPECT_NE(run.output.find(iceBox(c.shown)), std::string::npos) << c.melting;
    }
}

TEST(DialogueReading, SeveralAnswersOnOneLineAreTakenInOrder) {
    const Transcript run = talk("2 1 -3.5 6 400\n");
    EXPECT_EQ(run.output, opening + twoPhaseMenu + iceMeltingPrompt + iceBox("5.712") + step2Menu +
                              "Undefined type 6 of homogenization.\n"
                              "Please enter either 4 or 5 for the types listed.\n" +
                              terminating);
    EXPECT_EQ(run.pending, " 400\n");
}

TEST(DialogueReading, AMenuAnswerIsReadWhole) {
    const Transcript run = talk("3x 1");
    EXPECT_NE(run.output.find("Undefined type 0 of inclusion.\n"), std::string::npos);
}

}  // namespace
}  // namespace brinovex
