#pragma once

#include <vector>

#include "water/Prop.h"

namespace brinovex {

// One water record, or a liquid and vapour pair, whose state operations wait until the record is
// read. An owner asks for an operation where it would have run it; reading runs the operations
// still waiting, so the record then holds exactly what running every operation in turn would
// have left: the latest operation that succeeded, with error = 1 if the latest one failed.
//
// A failed operation leaves a record as it was, so reading runs the waiting operations from the
// newest back and stops at the first that succeeds; a record read after every request costs one
// operation per request, a record never read costs nothing beyond a bounded queue (when it is
// full, the record is brought up to date and the queue emptied). An operation whose range alone
// shows that it will store a state (a saturation inside the equilibrium's range) replaces every
// request still waiting.
class DeferredStates {
  public:
    enum class Operation {
        stateFromTp,      // single-phase state at (T K, p Pa) from a start density, to a tolerance
        saturationAtT,    // saturated liquid and vapour at T, K
        saturationAtP,    // saturated liquid and vapour at p, Pa
        stateFromTdBoth,  // the state at (T K, d kg/m3), into each record of the pair
    };

    // A single record, or a pair (liquid first, vapour second), of the given derivative grade.
    DeferredStates(int grade, bool pair);
    ~DeferredStates();
    DeferredStates(const DeferredStates&) = delete;
    DeferredStates& operator=(const DeferredStates&) = delete;

    // An owner's update begins: until it asks for an operation, the records hold an earlier
    // update's state.
    void beginUpdate() { askedThisUpdate_ = false; }
    void ask(Operation operation, double a, double b = 0.0, double start = 0.0, double tol = 0.0);
    bool askedThisUpdate() const { return askedThisUpdate_; }

    Prop* first();   // the single record, or the liquid of a pair
    Prop* second();  // the vapour of a pair

  private:
    struct Request {
        Operation operation;
        double a, b;        // T or p, and p or d
        double start, tol;  // start density (kg/m3) and tolerance of stateFromTp
    };
    static constexpr std::size_t queueLength = 64;

    static bool overwritesRecords(const Request& request);
    void bringUpToDate();
    void run(const Request& request);

    std::vector<Request> waiting;  // oldest first
    Prop* records[2];
    bool askedThisUpdate_ = false;
};

}  // namespace brinovex
