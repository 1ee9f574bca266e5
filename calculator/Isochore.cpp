#include "calculator/Isochore.h"

namespace brinovex {

void Isochore::trace(InclusionModels& models, const InclusionResult& start,
                     const std::function<bool(double t, double p)>& row) {
    // No isochore starts below absolute zero or at a temperature that is not finite: such a
    // table would be meaningless and, far enough out, would never end.
    if (!(start.t >= absoluteZero)) return;

    models.T = start.t;
    models.P = start.p;
    models.X = start.x;
    while (models.T <= lastTemperature) {
        if (!row(models.T, models.P)) return;
        models.mixture.Update();
        models.P = models.P + (-models.mixture.dvdt / models.mixture.dvdp);
        if (models.P > highestPressure) return;
        models.T = models.T + step;
    }
}

}  // namespace brinovex
