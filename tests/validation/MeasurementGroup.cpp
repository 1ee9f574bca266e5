#include "tests/validation/MeasurementGroup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace brinovex {

namespace {

// Two significant digits, enough to see a trend and few enough that a change in the last bit
// of a model does not rewrite the README; whole numbers from 10 up.
std::string twoDigits(double magnitude) {
    char text[32];
    std::snprintf(text, sizeof text, magnitude < 10.0 ? "%.2g" : "%.0f", magnitude);
    return text;
}

}  // namespace

void MeasurementGroup::add(std::string where, double reference, double computed, double tolerance) {
    rows.push_back({std::move(where), reference, computed, tolerance});
}

double MeasurementGroup::deviation(const Comparison& row) const {
    const double difference = row.computed - row.reference;
    return scale == Scale::percent ? 100.0 * difference / row.reference : difference;
}

bool MeasurementGroup::holds(const Comparison& row) const {
    return std::fabs(deviation(row)) <= row.tolerance;  // false for NaN
}

const Comparison* MeasurementGroup::find(const std::string& where) const {
    for (const Comparison& row : rows) {
        if (row.where == where) return &row;
    }
    return nullptr;
}

const Comparison* MeasurementGroup::worst() const {
    const Comparison* largest = nullptr;
    for (const Comparison& row : rows) {
        if (std::isnan(row.computed)) continue;
        if (largest == nullptr || std::fabs(deviation(row)) > std::fabs(deviation(*largest))) {
            largest = &row;
        }
    }
    return largest;
}

int MeasurementGroup::missing() const {
    return static_cast<int>(std::count_if(
        rows.begin(), rows.end(), [](const Comparison& row) { return std::isnan(row.computed); }));
}

std::string MeasurementGroup::formatDeviation(double value) const {
    const std::string sign = value < 0 ? "−" : "+";
    const std::string unitText = scale == Scale::percent ? " %" : unit;
    return sign + twoDigits(std::fabs(value)) + unitText;
}

std::string MeasurementGroup::worstText() const {
    const Comparison* largest = worst();
    if (largest == nullptr) return "no value at any point";
    std::string text = formatDeviation(deviation(*largest)) + " (" + largest->where + ")";
    const int none = missing();
    if (none > 0) text += "; no value at " + std::to_string(none) + " points";
    return text;
}

std::string MeasurementGroup::toleranceText() const {
    const auto [low, high] = std::minmax_element(
        rows.begin(), rows.end(),
        [](const Comparison& a, const Comparison& b) { return a.tolerance < b.tolerance; });
    const std::string unitText = scale == Scale::percent ? " %" : unit;
    std::string text = "±" + twoDigits(low->tolerance);
    if (high->tolerance != low->tolerance) text += " to ±" + twoDigits(high->tolerance);
    text += unitText;
    if (regressionGuard) text += " (regression guard)";
    return text;
}

std::string MeasurementGroup::deviationRange(
    const std::function<bool(const Comparison&)>& which) const {
    std::vector<double> chosen;
    for (const Comparison& row : rows) {
        if (which(row) && !std::isnan(row.computed)) chosen.push_back(deviation(row));
    }
    if (chosen.empty()) return "no value";
    const auto [low, high] = std::minmax_element(chosen.begin(), chosen.end());
    if (formatDeviation(*low) == formatDeviation(*high)) return formatDeviation(*low);
    const std::string unitText = scale == Scale::percent ? " %" : unit;
    std::string lowText = formatDeviation(*low);
    lowText.resize(lowText.size() - unitText.size());
    return lowText + " to " + formatDeviation(*high);
}

std::string MeasurementGroup::outsideTolerance(int shown) const {
    std::string text;
    int outside = 0;
    for (const Comparison& row : rows) {
        if (holds(row)) continue;
        if (++outside > shown) continue;
        if (!text.empty()) text += "; ";
        text += row.where + ": ";
        text += std::isnan(row.computed) ? "no value" : formatDeviation(deviation(row));
    }
    if (outside > shown) text += "; and " + std::to_string(outside - shown) + " more";
    return text;
}

}  // namespace brinovex
