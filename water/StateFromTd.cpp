#include "water/StateFromTd.h"

namespace brinovex {

void stateFromTd(double, double, Prop* prop) {
    if (prop != nullptr) prop->error = 1;
}

}  // namespace brinovex
