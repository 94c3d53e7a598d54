#include "host/UrlOpener.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace rolvanes::host {

namespace {

// `prefix` must be given in lower case, since only the characters of `s` are folded.
bool startsWithNoCase(const std::string& s, const char* prefix) {
    std::size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// What the watcher tells the game about the opener: it ran this long without failing, or it ended.
struct Report {
    int exitStatus;  // -1: still running when the watch ended
};

void closeBoth(int fds[2]) {
    ::close(fds[0]);
    ::close(fds[1]);
}

bool readAll(int fd, void* data, std::size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool isWebUrl(const std::string& url) {
    std::size_t rest = 0;
    if (startsWithNoCase(url, "https://"))
        rest = 8;
    else if (startsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (rest >= url.size() || url[rest] == '/') return false;  // no host
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

UrlOpener::UrlOpener(std::string opener) : opener_(std::move(opener)) {}

UrlOpener::~UrlOpener() {
    // A watcher still waiting is ended (its opener goes on, reparented), so that none is left
    // behind as a zombie of the game.
    for (const Watch& w : watches_) {
        ::close(w.statusFd);
        ::kill(w.watcher, SIGKILL);
        while (waitpid(w.watcher, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

std::string UrlOpener::open(const std::string& url) {
    if (!isWebUrl(url)) return "not opened: not an http or https address";
    // Everything the children need is prepared before fork: between fork and exec only
    // async-signal-safe calls are allowed.
    const char* argv[] = {opener_.c_str(), url.c_str(), nullptr};
    int execPipe[2], statusPipe[2];
    if (::pipe2(execPipe, O_CLOEXEC) != 0)
        return "cannot start " + opener_ + ": " + std::strerror(errno);
    if (::pipe2(statusPipe, O_CLOEXEC) != 0) {
        int err = errno;
        closeBoth(execPipe);
        return "cannot start " + opener_ + ": " + std::strerror(err);
    }
    pid_t watcher = fork();
    if (watcher < 0) {
        int err = errno;
        closeBoth(execPipe);
        closeBoth(statusPipe);
        return "cannot start " + opener_ + ": " + std::strerror(err);
    }
    if (watcher == 0) {
        ::close(execPipe[0]);
        ::close(statusPipe[0]);
        // The game's stop handlers are not the watcher's; a stop signal ends it plainly.
        for (int s : {SIGTERM, SIGINT, SIGHUP, SIGALRM}) ::signal(s, SIG_DFL);
        // Nothing of the game's (its display connection, its audio device, a recording) is kept
        // open by the watcher for its half minute or handed on to the browser: only the pipes.
        unsigned low = static_cast<unsigned>(std::min(execPipe[1], statusPipe[1]));
        unsigned high = static_cast<unsigned>(std::max(execPipe[1], statusPipe[1]));
        ::close_range(3, low - 1, 0);
        ::close_range(low + 1, high - 1, 0);
        ::close_range(high + 1, ~0U, 0);
        pid_t child = fork();
        if (child == 0) {
            ::close(statusPipe[1]);
            // The browser must not write into the game's terminal or read its input.
            int devnull = ::open("/dev/null", O_RDWR);
            if (devnull >= 0) {
                dup2(devnull, STDIN_FILENO);
                dup2(devnull, STDOUT_FILENO);
                dup2(devnull, STDERR_FILENO);
            }
            execvp(argv[0], const_cast<char* const*>(argv));
            int err = errno;
            ssize_t ignored = ::write(execPipe[1], &err, sizeof err);
            (void)ignored;
            _exit(127);
        }
        ::close(execPipe[1]);
        Report report{-1};
        if (child > 0) {
            // An opener that hands the page to a running browser ends at once; one that waits for
            // the browser it started is taken as started once the watch is over (SIGALRM ends us).
            ::alarm(kWatchSeconds);
            int status = 0;
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            report.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        ssize_t ignored = ::write(statusPipe[1], &report, sizeof report);
        (void)ignored;
        _exit(0);
    }
    ::close(execPipe[1]);
    ::close(statusPipe[1]);
    // Ends when the opener is running (its copy closed by exec) or could not be run.
    int err = 0;
    bool failed = readAll(execPipe[0], &err, sizeof err);
    ::close(execPipe[0]);
    if (failed) {
        ::close(statusPipe[0]);
        while (waitpid(watcher, nullptr, 0) < 0 && errno == EINTR) {
        }
        return "cannot start " + opener_ + ": " + std::strerror(err);
    }
    ::fcntl(statusPipe[0], F_SETFL, O_NONBLOCK);
    watches_.push_back({watcher, statusPipe[0]});
    return {};
}

std::vector<std::string> UrlOpener::failures() {
    std::vector<std::string> out;
    for (auto it = watches_.begin(); it != watches_.end();) {
        Report report{-1};
        ssize_t n = ::read(it->statusFd, &report, sizeof report);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            ++it;
            continue;
        }
        // A whole report, or the end of a watcher that the watch's end took down.
        if (n == static_cast<ssize_t>(sizeof report) && report.exitStatus > 0)
            out.push_back(opener_ + " failed (exit status " + std::to_string(report.exitStatus) +
                          ")");
        ::close(it->statusFd);
        while (waitpid(it->watcher, nullptr, 0) < 0 && errno == EINTR) {
        }
        it = watches_.erase(it);
    }
    return out;
}

}  // namespace rolvanes::host
