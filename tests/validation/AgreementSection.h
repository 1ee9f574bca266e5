#pragma once

#include <string>
#include <vector>

#include "tests/validation/MeasurementGroup.h"

namespace brinovex {

// The README's section "How well it agrees with measurements", written from the groups of the
// validation suite, so that its figures are the suite's own.
class AgreementSection {
  public:
    static constexpr const char* heading = "## How well it agrees with measurements";

    static std::string render(const std::vector<MeasurementGroup>& groups);

    // The section as it stands in a README: from its heading to the next heading of the same
    // level or the end; empty when there is none.
    static std::string extract(const std::string& readme);

    // The README with the section put in place of the old one, or appended at the end.
    static std::string replace(const std::string& readme, const std::string& section);
};

}  // namespace brinovex
