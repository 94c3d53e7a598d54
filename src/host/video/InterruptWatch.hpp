// Catches Ctrl+C (SIGINT), SIGTERM and SIGHUP while it lives, so that a long export can stop
// between two pictures and remove its unfinished file, instead of dying with it half written.
// The handlers there were before come back when it goes, and a signal caught is not lost: it is
// raised again then, for them to answer.
//
// A signal handler can only reach process-wide state, so the flag is one for the process; one
// watch at a time.
#pragma once

#include <csignal>

namespace rolvanes::host {

class InterruptWatch {
  public:
    InterruptWatch();
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    // Whether one of the signals came since the watch began.
    bool interrupted() const;

  private:
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction before_[3];
};

}  // namespace rolvanes::host
