#pragma once

#include <ostream>
#include <string>

#include "calculator/InclusionModels.h"
#include "calculator/InclusionResult.h"
#include "calculator/Isochore.h"

namespace brinovex {

// The result file: the homogenization conditions, salinity and density of the inclusion,
// then its isochore as a two-column table, numbers with 6 significant digits.
class ResultFile {
  public:
    static constexpr std::size_t longestName = 59;  // characters

    // Writes the header and the isochore to an open stream; false when a write failed.
    // `ending` receives how the isochore ended.
    static bool write(std::ostream& file, InclusionModels& models, const InclusionResult& result,
                      Isochore::Ending& ending);

    // Creates (or replaces) the file and writes it. An empty string when all is saved;
    // otherwise why nothing or not everything was saved, naming the file. `ending` receives
    // how the isochore ended.
    static std::string save(const std::string& name, InclusionModels& models,
                            const InclusionResult& result, Isochore::Ending& ending);
};

}  // namespace brinovex
