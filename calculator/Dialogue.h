#pragma once

#include <istream>
#include <ostream>

#include "calculator/InclusionModels.h"

namespace brinovex {

// The calculator's question sequence on any pair of streams: asks for the kind of
// inclusion and its measured temperatures, prints the results, and ends with the exit
// status of the process. Every answer is taken by formatted extraction, so several
// answers may stand on one line; nothing is re-asked.
class Dialogue {
public:
    Dialogue(std::istream& in, std::ostream& out);

    int run();

private:
    int twoPhase();
    int threePhase();
    bool salinityFromIceMelting();
    bool enteredSalinity();

    int readChoice();
    bool readNumber(double& value, const char* what);
    int invalidChoice(int answer, const char* phrase, const char* validAnswers);

    void separator();

    std::istream& in_;
    std::ostream& out_;
    InclusionModels models_;
    double S_ = 0.0;  // salinity as shown, wt.% NaCl
};

}  // namespace brinovex
