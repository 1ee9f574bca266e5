/*
 * Computes inclusion rows and hands their results to a sink in input order, either on the calling
 * thread or on a pool of workers. computeRow runs one fresh Inclusion per row and derives from it
 * the isochore points, the trapping conditions and one warnings string. stream lets workers pull
 * rows from the source under a single mutex, compute outside it, and park each result in a ring of
 * slots indexed by row number. The calling thread drains those slots in order and stops the
 * workers once the sink returns false. run wraps stream to collect every result into a vector.
 */
#include "batch/BatchRunner.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "api/Inclusion.h"
#include "api/RangeWarnings.h"

namespace brinovex {

namespace {

// Joins with "; ", with no separator before the first warning.
void addWarning(std::string& warnings, const std::string& warning) {
    warnings += std::string(warnings.empty() ? "" : "; ") + warning;
}

}  // namespace

RowResult BatchRunner::computeRow(const InclusionTable::Row& row, bool withIsochore) {
    RowResult result;
    // A row that failed to parse yields a default RowResult and is not computed.
    if (!row.error.empty()) return result;
    const Measurement& m = row.measurement;
    // Large: on the heap. The isochore and the trapping conditions follow the result on the
    // same models, as in the calculator's save step.
    const auto inclusion = std::make_unique<Inclusion>();
    result.outcome = inclusion->compute(m);
    std::string isochoreEnding;
    // The isochore and trapping queries run only after a successful compute, on the same
    // Inclusion.
    if (result.outcome.ok && withIsochore) {
        const Inclusion::Isochore table = inclusion->isochore();
        result.isochore.reserve(table.rows.size());
        for (const Inclusion::Row& point : table.rows) {
            result.isochore.push_back({point.t, point.p});
        }
        isochoreEnding = table.ending;
    }
    if (result.outcome.ok && std::isfinite(m.trappingTemperature)) {
        result.trappingPressure = inclusion->pressureAt(m.trappingTemperature);
        // A trapping point is plotted only when the query gave no refusal; a refusal becomes a
        // warning further down.
        if (result.trappingPressure.refusal.empty()) {
            result.trappingPoints.push_back(
                {m.trappingTemperature, result.trappingPressure.value, "trap_t"});
        }
    }
    if (result.outcome.ok && std::isfinite(m.trappingPressure)) {
        result.trappingTemperature = inclusion->temperatureAt(m.trappingPressure);
        if (result.trappingTemperature.refusal.empty()) {
            result.trappingPoints.push_back(
                {result.trappingTemperature.value, m.trappingPressure, "trap_p"});
        }
    }
    if (result.outcome.ok) result.spread = Uncertainty::propagate(m);
    result.warnings = RangeWarnings::check(m, result.outcome);
    if (!isochoreEnding.empty()) addWarning(result.warnings, isochoreEnding);
    const Uncertainty::Spread& spread = result.spread;
    // For a failed input X the warning reads "X_sd not propagated: no result at X ± X_sd".
    if (!spread.failedInput.empty()) {
        const std::string input = spread.failedInput;
        addWarning(result.warnings, input + "_sd not propagated: no result at " + input + " ± " +
                                        input + "_sd");
    }
    const struct {
        const char* input;
        const Inclusion::Trapping& trapping;
        const Uncertainty::Share& share;
        const char* column;
        const char* what;
    } trappings[] = {
        {"trap_t", result.trappingPressure, spread.trappingPressure, "trap_p_bar", "pressure"},
        {"trap_p", result.trappingTemperature, spread.trappingTemperature, "trap_t_c",
         "temperature"},
    };
    for (const auto& t : trappings) {
        if (!t.trapping.refusal.empty()) {
            addWarning(result.warnings, std::string(t.input) + ": " + t.trapping.refusal);
        }
        const std::string& failed = t.share.failedInput;
        // When the same input already failed for the main result, its warning above covers this
        // one, so it is not repeated.
        if (!failed.empty() && failed != spread.failedInput) {
            addWarning(result.warnings, std::string(t.column) + "_sd not propagated: no trapping " +
                                            t.what + " at " + failed + " ± " + failed + "_sd");
        }
    }
    return result;
}

BatchRunner::Workers BatchRunner::stream(const Source& source, const Format& format,
                                         const Sink& sink, unsigned threads,
                                         bool withIsochores) {
    struct Slot {
        bool ready = false;
        InclusionTable::Row row;
        RowResult result;
        Texts texts;
    };
    // The window is the most rows taken but not yet written. A worker takes row i only while i <
    // written + window, so slot i % window has always been emptied by the writer before row i
    // lands in it.
    const std::size_t window = rowsInFlightPerWorker * std::max(threads, 1u);
    std::vector<Slot> slots(window);
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t taken = 0;    // rows read from the source
    std::size_t written = 0;  // rows handed to the sink
    bool exhausted = false;
    bool stopped = false;

    const auto work = [&]() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            // The source is read under the lock, so rows are taken in order and the source is
            // called by one thread at a time.
            changed.wait(lock, [&] { return stopped || exhausted || taken < written + window; });
            if (stopped || exhausted) return;
            InclusionTable::Row row;
            if (!source(row)) {
                exhausted = true;
                changed.notify_all();
                return;
            }
            const std::size_t i = taken++;
            // The row is computed and formatted without the lock, so workers run in parallel.
            lock.unlock();
            RowResult result = computeRow(row, withIsochores);
            Texts texts = format(row, result);
            lock.lock();
            slots[i % window] = {true, std::move(row), std::move(result), std::move(texts)};
            changed.notify_all();
        }
    };

    Workers workers;
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < std::max(threads, 1u); ++w) {
        try {
            // Thread creation can throw; the workers already started are kept and the reason is
            // recorded.
            pool.emplace_back(work);
        } catch (const std::system_error& e) {
            workers.problem = e.code().message();
            break;
        }
    }
    workers.started = static_cast<unsigned>(pool.size());

    if (pool.empty()) {
        // Not even one worker: every row on this thread.
        InclusionTable::Row row;
        while (source(row)) {
            const RowResult result = computeRow(row, withIsochores);
            if (!sink(row, result, format(row, result))) break;
        }
        return workers;
    }

    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        // The writer wakes when the next row in input order is ready, or when the source is
        // exhausted and every taken row has been written.
        changed.wait(lock, [&] { return slots[written % window].ready || (exhausted && written == taken); });
        Slot& slot = slots[written % window];
        // Not ready here means exhausted with nothing left, which is the normal end.
        if (!slot.ready) break;
        Slot done = std::move(slot);
        // The slot is reset before unlocking so that a worker may reuse it.
        slot = {};
        ++written;
        changed.notify_all();
        lock.unlock();
        // The sink runs without the lock so that workers keep computing meanwhile.
        const bool more = sink(done.row, done.result, done.texts);
        lock.lock();
        if (!more) {
            // Workers return at their next wait; rows they are computing are stored but never
            // written.
            stopped = true;
            changed.notify_all();
            break;
        }
    }
    lock.unlock();
    // The workers must be joined before the mutex and slots they share go out of scope.
    for (std::thread& worker : pool) worker.join();
    return workers;
}

std::vector<RowResult> BatchRunner::run(const std::vector<InclusionTable::Row>& rows,
                                        unsigned threads, bool withIsochores) {
    std::vector<RowResult> results;
    results.reserve(rows.size());
    std::size_t next = 0;
    stream(
        [&](InclusionTable::Row& row) {
            if (next == rows.size()) return false;
            row = rows[next++];
            return true;
        },
        [](const InclusionTable::Row&, const RowResult&) { return Texts(); },
        [&](const InclusionTable::Row&, const RowResult& result, const Texts&) {
            results.push_back(result);
            return true;
        },
        std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(rows.size(), 1)),
        withIsochores);
    return results;
}

}  // namespace brinovex
