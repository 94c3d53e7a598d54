/*
 * Turns stop signals into a flag that the run can poll, and fills gaps among descriptors 0 to 2.
 * The constructor saves the former handlers in a file-wide array and the destructor restores them
 * from it, so two guards must not overlap.
 */
#include "host/ProcessGuard.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <csignal>

namespace rolvanes::host {

namespace {

volatile std::sig_atomic_t caught = 0;

constexpr std::array<int, 3> kStopSignals = {SIGTERM, SIGINT, SIGHUP};
std::array<struct sigaction, kStopSignals.size()> previous{};

extern "C" void onStopSignal(int signal) {
    caught = signal;
}

}  // namespace

ProcessGuard::ProcessGuard() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1) continue;
        if (fd == 1) stdoutClosed_ = true;
        // The lowest free descriptor is the one missing.
        int held = ::open("/dev/null", O_RDWR);
        if (held >= 0 && held != fd) ::close(held);
    }
    // Cleared before the handlers go in; clearing it afterwards could wipe out a signal that had
    // just arrived.
    caught = 0;
    for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
        ::sigaction(kStopSignals[i], nullptr, &previous[i]);
        // Started with a signal ignored (a background job's SIGINT, nohup's SIGHUP): it stays so.
        if (previous[i].sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = onStopSignal;
        sigemptyset(&action.sa_mask);
        // SA_RESTART lets restartable system calls resume after the handler instead of failing
        // with EINTR.
        action.sa_flags = SA_RESETHAND | SA_RESTART;
        ::sigaction(kStopSignals[i], &action, nullptr);
    }
}

ProcessGuard::~ProcessGuard() {
    for (std::size_t i = 0; i < kStopSignals.size(); ++i)
        ::sigaction(kStopSignals[i], &previous[i], nullptr);
}

int ProcessGuard::stopSignal() {
    return caught;
}

}  // namespace rolvanes::host
