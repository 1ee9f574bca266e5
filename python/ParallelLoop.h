#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace brinovex {

// Runs one computation over the elements 0..n-1 of an array call on worker threads. Each
// thread holds one `Workspace` of its own (the layer's objects are not shared between
// threads), built the first time the thread computes with it and kept for every later call
// on that thread, so that models are built once, not for every call; each worker takes the
// next block of elements not yet taken, and every element is written to its own place, so
// the results do not depend on the number of workers.
class ParallelLoop {
  public:
    static constexpr std::size_t blockSize = 16;
    // How often the calling thread asks whether the call was interrupted (Ctrl-C).
    static constexpr std::chrono::milliseconds checkEvery{50};

    // The most workers a call may ask for, as the batch tool allows: four per core, at
    // least 64.
    static unsigned mostThreads() { return std::max(64u, 4 * std::thread::hardware_concurrency()); }

    // Workers for n elements when `threads` are asked for: 0 means one per core; never
    // more than there are blocks.
    static unsigned workers(std::size_t n, unsigned threads) {
        if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
        const std::size_t blocks = (n + blockSize - 1) / blockSize;
        return static_cast<unsigned>(
            std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(blocks, 1)));
    }

    // False when `interrupted()`, asked on the calling thread between blocks, said so: the
    // workers then take no further block, and the elements not yet computed stay as they
    // were. Where the system starts fewer workers than asked, the others do all the work.
    template <class Workspace, class Body, class Interrupted>
    static bool run(std::size_t n, unsigned threads, Body body, Interrupted interrupted) {
        std::atomic<std::size_t> next{0};
        std::atomic<bool> stop{false};
        const auto work = [&](bool calling) {
            thread_local Workspace workspace;
            auto lastCheck = std::chrono::steady_clock::now();
            for (std::size_t first = next.fetch_add(blockSize); first < n && !stop;
                 first = next.fetch_add(blockSize)) {
                const std::size_t last = std::min(n, first + blockSize);
                for (std::size_t i = first; i < last; ++i) body(workspace, i);
                if (!calling) continue;
                const auto now = std::chrono::steady_clock::now();
                if (now - lastCheck < checkEvery) continue;
                lastCheck = now;
                if (interrupted()) stop = true;
            }
        };
        std::vector<std::jthread> pool;
        for (unsigned w = 1; w < workers(n, threads); ++w) {
            try {
                pool.emplace_back(work, false);
            } catch (const std::system_error&) {
                break;
            }
        }
        work(true);
        return !stop;
    }

    // The same, never interrupted.
    template <class Workspace, class Body>
    static void run(std::size_t n, unsigned threads, Body body) {
        run<Workspace>(n, threads, body, [] { return false; });
    }
};

}  // namespace brinovex
