#pragma once

// This test program replaces the global allocation functions with thin wrappers over
// malloc that can be told to fail the n-th non-throwing allocation (the kind the water
// records use) and that track which of those allocations are still held.
namespace brinovex::failing_allocator {

extern int failCountdown;  // -1 never fail; n >= 0 fail after n more successes
extern bool tracking;      // remember non-throwing allocations until they are released

int countOutstanding();

}  // namespace brinovex::failing_allocator
