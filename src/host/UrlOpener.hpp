// Opening a web page in the player's browser.
//
// Only http and https addresses are opened, and they go to the desktop's opener as one argument
// of an argument vector: no shell ever sees them, so nothing in an address can run a command, and
// no other scheme (file:, a desktop entry, a custom handler) can be reached from the game.
//
// The opener runs detached (a grandchild, reparented when its watcher ends), so the game neither
// waits for the browser nor leaves a zombie behind. Whether it started is still known: a failed
// exec (no opener on the machine) comes back at once through a close-on-exec pipe, and the
// opener's exit status later through a watcher process, which the game polls without blocking.
// An opener still running after kWatchSeconds counts as started.
#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

namespace rolvanes::host {

// True for an absolute http:// or https:// address (scheme in any case) with a host part and no
// spaces or control characters.
bool isWebUrl(const std::string& url);

class UrlOpener {
  public:
    static constexpr unsigned kWatchSeconds = 30;

    // `opener` is looked up on the PATH when it has no slash.
    explicit UrlOpener(std::string opener = "xdg-open");
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // Starts `opener url`; "" when it was started, else a one-line reason (not a web address, no
    // such opener). Waits for the opener's exec, never for the opener itself.
    std::string open(const std::string& url);

    // The reasons of openers started earlier that have failed since the last call (a non-zero
    // exit status); never blocks.
    std::vector<std::string> failures();

  private:
    struct Watch {
        pid_t watcher;
        int statusFd;
    };
    std::string opener_;
    std::vector<Watch> watches_;
};

}  // namespace rolvanes::host
