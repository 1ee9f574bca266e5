#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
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

    // Workers for n elements when `threads` are asked for: 0 means one per core; never
    // more than there are blocks.
    static unsigned workers(std::size_t n, unsigned threads) {
        if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
        const std::size_t blocks = (n + blockSize - 1) / blockSize;
        return static_cast<unsigned>(
            std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(blocks, 1)));
    }

    template <class Workspace, class Body>
    static void run(std::size_t n, unsigned threads, Body body) {
        std::atomic<std::size_t> next{0};
        const auto work = [&]() {
            thread_local Workspace workspace;
            for (std::size_t first = next.fetch_add(blockSize); first < n;
                 first = next.fetch_add(blockSize)) {
                const std::size_t last = std::min(n, first + blockSize);
                for (std::size_t i = first; i < last; ++i) body(workspace, i);
            }
        };
        std::vector<std::jthread> pool;
        for (unsigned w = 1; w < workers(n, threads); ++w) pool.emplace_back(work);
        work();
    }
};

}  // namespace brinovex
