#include "water/Saturation.h"

namespace brinovex {

void saturationAtT(double, Prop* liq, Prop* vap) {
    if (liq != nullptr) liq->error = 1;
    if (vap != nullptr) vap->error = 1;
}

void saturationAtP(double, Prop* liq, Prop* vap) {
    if (liq != nullptr) liq->error = 1;
    if (vap != nullptr) vap->error = 1;
}

}  // namespace brinovex
