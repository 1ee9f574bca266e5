#include "table/BatchRunner.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "table/RowComputation.h"

namespace brinovex {

BatchRunner::Workers BatchRunner::stream(const Source& source, const Format& format,
                                         const Sink& sink, unsigned threads,
                                         bool withIsochores) {
    struct Slot {
        bool ready = false;
        InclusionTable::Row row;
        RowResult result;
        Texts texts;
    };
    const std::size_t window = rowsInFlightPerWorker * std::max(threads, 1u);
    std::vector<Slot> slots(window);
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t taken = 0;    // rows read from the source
    std::size_t written = 0;  // rows handed to the sink
    bool exhausted = false;
    bool stopped = false;
    // The workers take rows only once every one of them has been started: a worker computing
    // while the others start would compete with their stacks for the address space.
    bool starting = true;

    const auto work = [&]() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            changed.wait(lock, [&] {
                return !starting && (stopped || exhausted || taken < written + window);
            });
            if (stopped || exhausted) return;
            InclusionTable::Row row;
            if (!source(row)) {
                exhausted = true;
                changed.notify_all();
                return;
            }
            const std::size_t i = taken++;
            lock.unlock();
            RowResult result = RowComputation::compute(row, withIsochores);
            Texts texts = format(row, result);
            lock.lock();
            slots[i % window] = {true, std::move(row), std::move(result), std::move(texts)};
            changed.notify_all();
        }
    };

    Workers workers;
    std::vector<std::thread> pool;
    pool.reserve(std::max(threads, 1u));
    {
        // Address space held back while the workers start and given back once they have: where
        // it runs out (a ulimit -v) before every stack is placed, the rows' computations still
        // find room, as much as two thread stacks of 8 MB. Reserved, never touched.
        constexpr std::size_t headroom = std::size_t{16} << 20;
        std::unique_ptr<char[]> held(new (std::nothrow) char[headroom]);
        for (unsigned w = 0; w < std::max(threads, 1u); ++w) {
            try {
                pool.emplace_back(work);
            } catch (const std::system_error& e) {
                workers.problem = e.code().message();
                break;
            }
        }
    }
    workers.started = static_cast<unsigned>(pool.size());
    {
        const std::lock_guard<std::mutex> lock(mutex);
        starting = false;
    }
    changed.notify_all();

    if (pool.empty()) {
        // Not even one worker: every row on this thread.
        InclusionTable::Row row;
        while (source(row)) {
            const RowResult result = RowComputation::compute(row, withIsochores);
            if (!sink(row, result, format(row, result))) break;
        }
        return workers;
    }

    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        changed.wait(lock, [&] { return slots[written % window].ready || (exhausted && written == taken); });
        Slot& slot = slots[written % window];
        if (!slot.ready) break;
        Slot done = std::move(slot);
        slot = {};
        ++written;
        changed.notify_all();
        lock.unlock();
        const bool more = sink(done.row, done.result, done.texts);
        lock.lock();
        if (!more) {
            stopped = true;
            changed.notify_all();
            break;
        }
    }
    lock.unlock();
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
