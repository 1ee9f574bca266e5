#include "calculator/InclusionModels.h"

#include "calculator/Composition.h"

namespace brinovex {

// The mixture's own composition key is the X it computed with.
double InclusionModels::mixtureDensity(Phase phase) {
    mixture.phase = phase;
    mixture.Update();
    return Composition::massDensity(mixture.x, mixture.v);
}

}  // namespace brinovex
