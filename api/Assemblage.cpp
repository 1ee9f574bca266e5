#include "api/Assemblage.h"

#include <algorithm>
#include <cmath>

namespace brinovex {

// Sums of deviations from the first value keep the variance accurate when the values are
// large beside their spread (homogenization pressures of thousands of bar).
void Assemblage::Statistic::add(double value) {
    if (!std::isfinite(value)) return;
    if (n == 0) {
        first_ = value;
        min = max = value;
    }
    ++n;
    const double d = value - first_;
    sum_ += d;
    sumOfSquares_ += d * d;
    min = std::min(min, value);
    max = std::max(max, value);
    mean = first_ + sum_ / n;
    sd = n < 2 ? nan : std::sqrt(std::max(0.0, (sumOfSquares_ - sum_ * sum_ / n) / (n - 1)));
}

void Assemblage::addResult(double tH, double wt, double rho, double pH, double trappingPressure) {
    ++withResults;
    th.add(tH);
    salinity.add(wt);
    density.add(rho);
    ph.add(pH);
    trapP.add(trappingPressure);
}

bool Assemblage::consistent(double maxThRange) const {
    return th.n > 0 && th.max - th.min <= maxThRange;
}

}  // namespace brinovex
