#pragma once

namespace brinovex {

// The shared state of one inclusion calculation: temperature, pressure and composition,
// and one object of every model the steps read, each built on the addresses of these
// three variables. A step assigns T, P, X and calls Update() on the model it reads.
class InclusionModels {
public:
    InclusionModels() = default;
    InclusionModels(const InclusionModels&) = delete;
    InclusionModels& operator=(const InclusionModels&) = delete;

    double T = 100.0;  // °C
    double P = 100.0;  // bar
    double X = 0.01;   // mole fraction NaCl
};

}  // namespace brinovex
