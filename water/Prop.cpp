#include "water/Prop.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <new>

namespace brinovex {

namespace {

// Allocates one empty derivative record into slot; counts a failure, or a missing parent
// (whose own failure is already counted), so that the caller can unwind.
void allocate(Deriv*& slot, int& failures) {
    slot = new (std::nothrow) Deriv{};
    if (slot == nullptr) ++failures;
}

void allocateSecond(Deriv* parent, Deriv* Deriv::*member, int& failures) {
    if (parent != nullptr) allocate(parent->*member, failures);
}

void deleteDeriv(Deriv* deriv) {
    if (deriv == nullptr) return;
    deleteDeriv(deriv->dByT);
    deleteDeriv(deriv->dByD);
    deleteDeriv(deriv->dByH);
    deleteDeriv(deriv->dByPh);
    deleteDeriv(deriv->dByPs);
    deleteDeriv(deriv->dByS);
    delete deriv;
}

}  // namespace

Prop* newProp(char indep1, char indep2, int grade) {
    Prop* prop = new (std::nothrow) Prop{};
    if (prop == nullptr) return nullptr;
    prop->indep1 = indep1;
    prop->indep2 = indep2;
    prop->grade = grade;
    if (grade < 0 || grade > 2) {
        std::fputs("newProp(): deriv out of range\n", stderr);
        std::exit(1);
    }

    int failures = 0;
    if (grade >= 1) {
        allocate(prop->dx, failures);
        allocate(prop->dp, failures);
    }
    if (grade == 2) {
        allocate(prop->dcv, failures);
        allocateSecond(prop->dp, &Deriv::dByT, failures);
        allocateSecond(prop->dp, &Deriv::dByD, failures);
        allocateSecond(prop->dx, &Deriv::dByT, failures);
        allocateSecond(prop->dx, &Deriv::dByD, failures);
    }
    if (indep1 == 'p' && indep2 == 'h') {
        if (grade >= 1) {
            allocate(prop->dT, failures);
            allocate(prop->dd, failures);
            allocate(prop->ds, failures);
            allocate(prop->du, failures);
        }
        if (grade == 2) {
            allocate(prop->dcp, failures);
            for (Deriv* deriv : {prop->dx, prop->dT, prop->dd, prop->ds, prop->du}) {
                allocateSecond(deriv, &Deriv::dByH, failures);
                allocateSecond(deriv, &Deriv::dByPh, failures);
            }
        }
    }
    if (indep1 == 'p' && indep2 == 's') {
        if (grade >= 1) {
            allocate(prop->dT, failures);
            allocate(prop->dd, failures);
            allocate(prop->dh, failures);
            allocate(prop->du, failures);
        }
        if (grade == 2) allocate(prop->dcp, failures);
    }
    if (failures > 0) return deleteProp(prop);
    return prop;
}

Prop* deleteProp(Prop* prop) {
    if (prop == nullptr) return nullptr;
    for (Deriv* deriv : {prop->dx, prop->dT, prop->dd, prop->dp, prop->df, prop->dg, prop->ds,
                         prop->du, prop->dh, prop->dcv, prop->dcp}) {
        deleteDeriv(deriv);
    }
    delete prop;
    return nullptr;
}

}  // namespace brinovex
