#include "water/StateFromTp.h"

namespace brinovex {

void stateFromTp(double, double, double, double, Prop* prop) {
    if (prop != nullptr) prop->error = 1;
}

}  // namespace brinovex
