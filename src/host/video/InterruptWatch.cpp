#include "host/video/InterruptWatch.hpp"

namespace rolvanes::host {

namespace {

volatile std::sig_atomic_t caught = 0;

extern "C" void onSignal(int signal) {
    caught = signal;
}

}  // namespace

InterruptWatch::InterruptWatch() {
    caught = 0;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &action, &before_[i]);
}

InterruptWatch::~InterruptWatch() {
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &before_[i], nullptr);
    if (caught != 0) {
        const int signal = caught;
        caught = 0;
        // Whoever was listening before hears it now; with the default action the process ends,
        // as the player asked.
        std::raise(signal);
    }
}

bool InterruptWatch::interrupted() const {
    return caught != 0;
}

}  // namespace rolvanes::host
