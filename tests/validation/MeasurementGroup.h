#pragma once

#include <functional>
#include <string>
#include <vector>

namespace brinovex {

// One value of the program set against one published value.
struct Comparison {
    std::string where;  // the state compared, "20 °C, 1 mol/kg"
    double reference;   // published value
    double computed;    // the program's value there; NaN where it gives none (a refusal)
    double tolerance;   // largest deviation allowed, in the group's unit of deviation
};

// A group of comparisons with one source: what is compared, where the published values come
// from and how uncertain they are, why the tolerance is what it is, and what the program is
// known to get wrong there. Deviations are computed minus published, relative in percent or
// absolute in the quantity's unit.
class MeasurementGroup {
  public:
    enum class Scale { percent, absolute };

    std::string name;            // "NaCl(aq) density at 1 bar"
    std::string quantity;        // what is compared and how the program computes it
    std::string source;          // the publication and table of the reference values
    std::string uncertainty;     // their published uncertainty, or what their digits allow
    std::string range;           // the states the published values cover
    std::string toleranceBasis;  // why the tolerance is what it is
    std::string weaknesses;      // where the program is known to miss, and by how much
    Scale scale = Scale::percent;
    std::string unit;              // of an absolute deviation, with its leading blank: " wt.%"
    bool regressionGuard = false;  // held to what the correlations achieve, not to the data
    std::vector<Comparison> rows;

    void add(std::string where, double reference, double computed, double tolerance);

    double deviation(const Comparison& row) const;  // NaN where the program gave no value
    bool holds(const Comparison& row) const;        // a value, and within the tolerance

    const Comparison* find(const std::string& where) const;  // null when no row is there
    const Comparison* worst() const;  // largest deviation among the rows with a value
    int missing() const;              // rows without a value

    std::string formatDeviation(double value) const;  // "+0.12 %", "−0.031 wt.%"
    std::string worstText() const;                    // "−0.21 % (100 °C, 5 mol/kg)"
    std::string toleranceText() const;                // "±0.3 %", "±0.05 to ±0.4 %"

    // "−25 to −13 %": the smallest and largest deviation of the rows chosen, all with a value.
    std::string deviationRange(const std::function<bool(const Comparison&)>& which) const;

    // "0 °C, 0.1 mol/kg: −100 %; ...": the rows outside their tolerance, at most `shown` of them.
    std::string outsideTolerance(int shown) const;
};

}  // namespace brinovex
