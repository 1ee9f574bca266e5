#include "batch/TemporaryFiles.h"

#include <limits.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <mutex>

namespace brinovex {

namespace {

// Read by the signal handler, which may only call async-signal-safe functions: fixed
// buffers, and a flag per slot written after its path.
char paths[TemporaryFiles::capacity][PATH_MAX];
volatile std::sig_atomic_t used[TemporaryFiles::capacity];
std::mutex slotsInUse;

void removeAndDie(int signal) {
    for (int i = 0; i < TemporaryFiles::capacity; ++i) {
        if (used[i]) unlink(paths[i]);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

void TemporaryFiles::removeOnSignals() {
    struct sigaction action {};
    action.sa_handler = removeAndDie;
    sigemptyset(&action.sa_mask);
    // Every signal whose default ends the process and that can be caught: the interruptions
    // (Ctrl-C, Ctrl-\, a kill, a hang-up, the reader of standard output gone), the limits of
    // processor time and the timers, the user's and the real-time signals, and the faults.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
                             SIGVTALRM, SIGPROF, SIGXCPU, SIGIO, SIGPWR, SIGSYS, SIGTRAP,
                             SIGSTKFLT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
        sigaction(signal, &action, nullptr);
    }
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaction(signal, &action, nullptr);
    std::signal(SIGXFSZ, SIG_IGN);
}

int TemporaryFiles::add(const std::string& path) {
    if (path.size() >= PATH_MAX) return -1;
    const std::lock_guard<std::mutex> lock(slotsInUse);
    for (int i = 0; i < capacity; ++i) {
        if (used[i]) continue;
        std::memcpy(paths[i], path.c_str(), path.size() + 1);
        used[i] = 1;
        return i;
    }
    return -1;
}

void TemporaryFiles::forget(int slot) {
    if (slot < 0) return;
    const std::lock_guard<std::mutex> lock(slotsInUse);
    used[slot] = 0;
}

}  // namespace brinovex
