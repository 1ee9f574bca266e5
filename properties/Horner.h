#pragma once

#include <cstddef>

namespace brinovex {

// Polynomial by Horner's rule from the highest power down:
// ((lead x + lower[0]) x + lower[1]) x + ... + lower[N-1], rounded step by step in that order.
template <std::size_t N>
constexpr double horner(double x, double lead, const double (&lower)[N]) {
    double sum = lead;
    for (double c : lower) sum = sum * x + c;
    return sum;
}

}  // namespace brinovex
