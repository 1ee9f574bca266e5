#include "water/DeferredStates.h"

#include "water/Saturation.h"
#include "water/StateFromTd.h"
#include "water/StateFromTp.h"

namespace brinovex {

DeferredStates::DeferredStates(int grade, bool pair)
    : records{newProp('T', 'p', grade), pair ? newProp('T', 'p', grade) : nullptr} {
    waiting.reserve(queueLength);
}

DeferredStates::~DeferredStates() {
    deleteProp(records[1]);
    deleteProp(records[0]);
}

void DeferredStates::ask(Operation operation, double a, double b, double start, double tol) {
    const Request request{operation, a, b, start, tol};
    if (overwritesRecords(request)) {
        // Whatever the waiting operations would leave, this one replaces: they need never run.
        waiting.clear();
    } else if (waiting.size() == queueLength) {
        bringUpToDate();
    }
    waiting.push_back(request);
    askedThisUpdate_ = true;
}

// True for an operation certain to store a state into every record, which only the ranges of
// the saturation and (T, d) operations decide; a (T, p) solve can fail on the saturation curve
// or by not converging, which only running it tells.
bool DeferredStates::overwritesRecords(const Request& request) {
    switch (request.operation) {
        case Operation::stateFromTp:
            return false;
        case Operation::saturationAtT:
            return saturationAtTStores(request.a);
        case Operation::saturationAtP:
            return saturationAtPStores(request.a);
        case Operation::stateFromTdBoth:
            return validTd(request.a, request.b * 0.001);
    }
    return false;
}

Prop* DeferredStates::first() {
    bringUpToDate();
    return records[0];
}

Prop* DeferredStates::second() {
    bringUpToDate();
    return records[1];
}

// Newest first: the first operation that succeeds leaves the record as the whole sequence would
// have, the older ones would have been overwritten; only the error flag is the newest one's.
void DeferredStates::bringUpToDate() {
    if (waiting.empty()) return;
    bool newest = true;
    bool newestFailed = false;
    for (auto request = waiting.rbegin(); request != waiting.rend(); ++request) {
        run(*request);
        const bool failed = records[0]->error != 0;
        if (newest) newestFailed = failed;
        newest = false;
        if (!failed) break;
    }
    waiting.clear();
    if (newestFailed) {
        for (Prop* record : records) {
            if (record != nullptr) record->error = 1;
        }
    }
}

void DeferredStates::run(const Request& request) {
    switch (request.operation) {
        case Operation::stateFromTp:
            stateFromTp(request.a, request.b, request.start, request.tol, records[0]);
            break;
        case Operation::saturationAtT:
            saturationAtT(request.a, records[0], records[1]);
            break;
        case Operation::saturationAtP:
            saturationAtP(request.a, records[0], records[1]);
            break;
        case Operation::stateFromTdBoth:
            stateFromTd(request.a, request.b, records[0]);
            stateFromTd(request.a, request.b, records[1]);
            break;
    }
}

}  // namespace brinovex
