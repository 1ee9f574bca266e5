#include "calculator/Dialogue.h"

#include <string>

#include "calculator/Composition.h"

namespace brinovex {

namespace {

const std::string separatorLine = std::string(78, '-') + "\n";
const std::string bannerRule = std::string(51, '*') + "\n";

}  // namespace

Dialogue::Dialogue(std::istream& in, std::ostream& out) : in_(in), out_(out) {}

int Dialogue::run() {
    out_.precision(6);
    out_ << bannerRule << "Welcome to brinovex_inclusion, version July 2007 \n" << bannerRule;
    separator();

    out_ << "\nStep 0 : What type of inclusion do you have (please enter number)?\n\n"
         << "[1] Monophase inclusion\n"
         << "[2] Twophase V+L inclusion\n"
         << "[3] Threephase V+L+H inclusion\n";
    const int type = readChoice();
    switch (type) {
        case 1:
            out_ << "Sorry, monophase inclusion properties cannot be determined with this program.\n"
                 << "However, in case your are able to nucleate a bubble upon cooling, you may want\n"
                 << "to restart the program and try to use the Twophase V+L option.\n\n"
                 << "Terminating ...\n";
            return 0;
        case 2:
            return twoPhase();
        case 3:
            return threePhase();
        default:
            return invalidChoice(type, " of inclusion.\n",
                                 "Please enter either 1, 2, or 3 for the types listed.\n");
    }
}

int Dialogue::twoPhase() {
    separator();
    out_ << "\nStep 1 : For salinity determination, choose from the following possibilities :\n\n"
         << "[1] Salinity from final ice melting temperature\n"
         << "[2] Enter known salinity\n\n";
    out_.precision(4);
    out_ << "Please enter number of task from above list : ";
    const int method = readChoice();
    if (method != 1 && method != 2) {
        return invalidChoice(method, " of salinity determination.\n",
                             "Please enter either 1 or 2 for the types listed.\n");
    }
    if (!(method == 1 ? salinityFromIceMelting() : enteredSalinity())) return 0;
    models_.X = Composition::moleFraction(S_);

    out_ << '\n';
    separator();
    out_ << "Step 2 : determining density.\n"
         << "Please enter observed homogenization : \n\n"
         << "[4] VL homogenizes to V\n"
         << "[5] VL homogenizes to L\n"
         << "Please enter number of task from above list : ";
    const int homogenization = readChoice();
    if (homogenization != 4 && homogenization != 5) {
        return invalidChoice(homogenization, " of homogenization.\n",
                             "Please enter either 4 or 5 for the types listed.\n");
    }
    return 0;
}

bool Dialogue::salinityFromIceMelting() {
    out_ << "\nComputing salinity from 1993 Bodnar equations.\n"
         << "Please enter freezing point depression in degrees C (\"+\" or \"-\" doesn't matter): ";
    double melting = 0.0;
    if (!readNumber(melting, "the freezing point depression")) return false;
    S_ = Composition::salinityFromIceMelting(melting);
    out_ << "*********************************\n"
         << "*                               *\n"
         << "*   Salinity is " << S_ << " wt.%\t*\n"
         << "*                               *\n"
         << "*********************************\n";
    return true;
}

bool Dialogue::enteredSalinity() {
    out_.precision(5);
    out_ << "\nPlease enter known salinity in wt% NaCl eq. : ";
    if (!readNumber(S_, "the salinity")) return false;
    out_ << "*****************************************\n"
         << "*                                       *\n"
         << "*   Entered a salinity of " << S_ << " wt.%\t*\n"
         << "*                                       *\n"
         << "*****************************************\n";
    separator();
    return true;
}

int Dialogue::threePhase() {
    separator();
    out_ << "\nStep 1 : Please enter homogenization type of your inclusion :\n\n"
         << "[1] Halite dissolves first, total homogenization by vapor disappearance\n"
         << "[2] Vapor homogenizes first, total homogenization by halite dissolution\n\n";
    const int type = readChoice();
    if (type != 1 && type != 2) {
        return invalidChoice(type, " of homogenization.\n",
                             "Please enter either 1 or 2 for the types listed.\n");
    }
    return 0;
}

// A menu answer that cannot be read stays 0, which no menu offers.
int Dialogue::readChoice() {
    int answer = 0;
    in_ >> answer;
    if (in_.fail()) answer = 0;
    return answer;
}

// A number the calculation needs and cannot read ends the run: computing on with an old
// value would report a result for an inclusion nobody measured.
bool Dialogue::readNumber(double& value, const char* what) {
    double answer = 0.0;
    if (in_ >> answer) {
        value = answer;
        return true;
    }
    out_ << "\nCould not read " << what << " as a number.\n"
         << "Terminating, please start from the beginning ...\n";
    return false;
}

int Dialogue::invalidChoice(int answer, const char* phrase, const char* validAnswers) {
    out_ << "Undefined type " << answer << phrase << validAnswers
         << "Terminating, please start from the beginning ...\n";
    return 0;
}

void Dialogue::separator() { out_ << separatorLine; }

}  // namespace brinovex
