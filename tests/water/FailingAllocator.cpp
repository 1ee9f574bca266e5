#include "tests/water/FailingAllocator.h"

#include <array>
#include <cstdlib>
#include <new>

namespace brinovex::failing_allocator {

int failCountdown = -1;
bool tracking = false;

namespace {

std::array<void*, 64> outstanding{};

void remember(void* pointer) {
    for (void*& slot : outstanding) {
        if (slot == nullptr) {
            slot = pointer;
            return;
        }
    }
}

void forget(void* pointer) {
    for (void*& slot : outstanding) {
        if (slot == pointer) slot = nullptr;
    }
}

void* allocate(std::size_t size, bool mayFail) {
    if (mayFail && failCountdown == 0) return nullptr;
    if (mayFail && failCountdown > 0) --failCountdown;
    void* pointer = std::malloc(size == 0 ? 1 : size);
    if (mayFail && tracking && pointer != nullptr) remember(pointer);
    return pointer;
}

void release(void* pointer) {
    if (tracking) forget(pointer);
    std::free(pointer);
}

}  // namespace

int countOutstanding() {
    int count = 0;
    for (void* slot : outstanding) count += slot != nullptr;
    return count;
}

}  // namespace brinovex::failing_allocator

using brinovex::failing_allocator::allocate;
using brinovex::failing_allocator::release;

void* operator new(std::size_t size) {
    void* pointer = allocate(size, false);
    if (pointer == nullptr) throw std::bad_alloc();
    return pointer;
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size, true);
}

void operator delete(void* pointer) noexcept {
    release(pointer);
}

void operator delete(void* pointer, std::size_t) noexcept {
    release(pointer);
}
