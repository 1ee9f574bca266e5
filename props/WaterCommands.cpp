#include "props/WaterCommands.h"

#include <string>
#include <utility>

#include "water/Prop.h"
#include "water/Saturation.h"
#include "water/StateFromTd.h"
#include "water/StateFromTp.h"
#include "water/Water.h"

namespace brinovex {

namespace {

// Releases the records of one evaluation.
struct Records {
    Prop* a;
    Prop* b;
    ~Records() {
        deleteProp(a);
        deleteProp(b);
    }
};

void printState(const Prop* prop, PropsOutput& out) {
    out.print("error", prop->error);
    out.print("phase", prop->phase);
    out.print("T", prop->T);
    out.print("d", prop->d);
    out.print("p", prop->p);
    out.print("f", prop->f);
    out.print("g", prop->g);
    out.print("s", prop->s);
    out.print("u", prop->u);
    out.print("h", prop->h);
    out.print("cv", prop->cv);
    out.print("cp", prop->cp);
    out.print("dp.byT", prop->dp->byT);
    out.print("dp.byD", prop->dp->byD);
}

void printSaturated(const std::string& name, const Prop* prop, PropsOutput& out) {
    out.print(name + ".error", prop->error);
    out.print(name + ".T", prop->T);
    out.print(name + ".d", prop->d);
    out.print(name + ".p", prop->p);
    out.print(name + ".h", prop->h);
    out.print(name + ".s", prop->s);
    out.print(name + ".cp", prop->cp);
}

void runStateTp(const std::vector<double>& values, PropsOutput& out) {
    Records records{newProp('T', 'p', 1), nullptr};
    stateFromTp(values[0], values[1], 500.0, 1e-8, records.a);
    printState(records.a, out);
}

void runStateTd(const std::vector<double>& values, PropsOutput& out) {
    Records records{newProp('T', 'p', 1), nullptr};
    stateFromTd(values[0], values[1], records.a);
    printState(records.a, out);
    out.print("x", records.a->x);
    out.print("dx.byT", records.a->dx->byT);
    out.print("dx.byD", records.a->dx->byD);
}

void runSatT(const std::vector<double>& values, PropsOutput& out) {
    Records records{newProp('T', 'p', 1), newProp('T', 'p', 1)};
    saturationAtT(values[0], records.a, records.b);
    printSaturated("liq", records.a, out);
    printSaturated("vap", records.b, out);
}

void runSatP(const std::vector<double>& values, PropsOutput& out) {
    Records records{newProp('T', 'p', 1), newProp('T', 'p', 1)};
    saturationAtP(values[0], records.a, records.b);
    printSaturated("liq", records.a, out);
    printSaturated("vap", records.b, out);
}

void runWater(const std::vector<double>& values, PropsOutput& out) {
    double t = values[0], p = values[1];
    Water water(&t, &p);
    water.Update();
    out.print("t", water.t);
    out.print("p", water.p);
    out.print("dvdp", water.dvdp());
    out.print("beta", water.beta());
    out.print("dvdt", water.dvdt());
    const std::pair<const char*, const Prop*> records[] = {
        {"base", water.base()},
        {"pPlus", water.pPlus()},
        {"tPlus", water.tPlus()},
        {"tMinus", water.tMinus()},
        {"satLiqT", water.satLiqT()},
        {"satVapT", water.satVapT()},
        {"satLiqTPlus", water.satLiqTPlus()},
        {"satVapTPlus", water.satVapTPlus()},
        {"satLiqTMinus", water.satLiqTMinus()},
        {"satVapTMinus", water.satVapTMinus()},
        {"satLiqP", water.satLiqP()},
        {"satVapP", water.satVapP()},
    };
    for (const auto& [name, record] : records) {
        const std::string prefix = std::string(name) + ".";
        out.print(prefix + "T", record->T);
        out.print(prefix + "d", record->d);
        out.print(prefix + "p", record->p);
        out.print(prefix + "h", record->h);
        out.print(prefix + "cp", record->cp);
        out.print(prefix + "error", record->error);
    }
}

}  // namespace

std::vector<PropsCommand> waterCommands() {
    return {
        {"stateTp",
         {"T_K", "p_Pa"},
         "water at temperature and pressure (library, SI units)",
         runStateTp},
        {"stateTd",
         {"T_K", "d_kgm3"},
         "water at temperature and density, two-phase inside the dome",
         runStateTd},
        {"satT", {"T_K"}, "saturated liquid and vapour of water at a temperature", runSatT},
        {"satP", {"p_Pa"}, "saturated liquid and vapour of water at a pressure", runSatP},
        {"water",
         {"T_C", "P_bar"},
         "Water model: molar-volume derivatives and its twelve records",
         runWater},
    };
}

}  // namespace brinovex
