#include "python/Columns.h"

#include <pybind11/numpy.h>

#include <limits>
#include <unordered_map>

namespace py = pybind11;

namespace brinovex {

Columns::Columns(std::size_t n, std::vector<std::string> numberNames,
                 std::vector<std::string> textNames)
    : n_(n), numberNames_(std::move(numberNames)), textNames_(std::move(textNames)) {
    textNames_.push_back("refusal");
    numbers_.assign(numberNames_.size(),
                    std::vector<double>(n, std::numeric_limits<double>::quiet_NaN()));
    texts_.assign(textNames_.size(), std::vector<std::string>(n));
}

py::dict Columns::toPython() const {
    py::dict columns;
    for (std::size_t c = 0; c < numberNames_.size(); ++c) {
        py::array_t<double> array(static_cast<py::ssize_t>(n_));
        std::copy(numbers_[c].begin(), numbers_[c].end(), array.mutable_data());
        columns[py::str(numberNames_[c])] = array;
    }
    for (std::size_t c = 0; c < textNames_.size(); ++c) {
        // Code 0 is the empty text, so that an all-answered column is a table of one.
        std::unordered_map<std::string, int> codeOf{{"", 0}};
        py::list table;
        table.append(py::str(""));
        py::array_t<int> codes(static_cast<py::ssize_t>(n_));
        int* code = codes.mutable_data();
        for (std::size_t i = 0; i < n_; ++i) {
            const auto [entry, added] =
                codeOf.emplace(texts_[c][i], static_cast<int>(codeOf.size()));
            if (added) table.append(py::str(entry->first));
            code[i] = entry->second;
        }
        columns[py::str(textNames_[c])] = py::make_tuple(codes, table);
    }
    return columns;
}

}  // namespace brinovex
