#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <string>
#include <vector>

namespace brinovex {

// The results of an array call, one column per output: numbers (NaN where an element has
// none), texts, and the refusal of every element (empty where it was answered). Workers
// write each element into its own row; the columns go to Python as a dict of numpy arrays,
// a text column as integer codes into a table of its distinct texts, so that a million
// rows become a million Python strings only where the package asks for them.
class Columns {
  public:
    Columns(std::size_t n, std::vector<std::string> numberNames,
            std::vector<std::string> textNames = {});

    double& number(std::size_t column, std::size_t row) { return numbers_[column][row]; }
    std::string& text(std::size_t column, std::size_t row) { return texts_[column][row]; }
    std::string& refusal(std::size_t row) { return texts_.back()[row]; }

    // {name: float64 array} for the numbers, {name: (int32 codes, [texts])} for the texts and
    // for "refusal".
    pybind11::dict toPython() const;

  private:
    std::size_t n_;
    std::vector<std::string> numberNames_;
    std::vector<std::string> textNames_;  // the last is "refusal"
    std::vector<std::vector<double>> numbers_;
    std::vector<std::vector<std::string>> texts_;
};

}  // namespace brinovex
