#pragma once

#include <memory>

#include "water/Prop.h"

namespace brinovex {

struct PropDeleter {
    void operator()(Prop* prop) const { deleteProp(prop); }
};

// A record released at the end of the test.
using OwnedProp = std::unique_ptr<Prop, PropDeleter>;

inline OwnedProp makeProp(char indep1, char indep2, int grade) {
    return OwnedProp(newProp(indep1, indep2, grade));
}

}  // namespace brinovex
