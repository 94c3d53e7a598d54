/*
 * Checks that a string is a web address and hands it to an external opener program through two
 * forks. `openWebUrl` asks `isWebUrl` first and forks only when that passes. The middle process
 * exits as soon as it has forked again, so the caller waits only briefly, and the status it
 * collects tells whether the second fork worked.
 */
#include "host/UrlOpener.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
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

std::string openWebUrl(const std::string& url, const std::string& opener) {
    if (!isWebUrl(url)) return "not opened: not an http or https address";
    // Everything the children need is prepared before fork: between fork and exec only
    // async-signal-safe calls are allowed.
    const char* argv[] = {opener.c_str(), url.c_str(), nullptr};
    pid_t child = fork();
    if (child < 0) return std::string("cannot start ") + opener + ": " + std::strerror(errno);
    if (child == 0) {
        pid_t grandchild = fork();
        if (grandchild != 0) _exit(grandchild < 0 ? 1 : 0);
        // The browser must not write into the game's terminal or read its input.
        int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            dup2(devnull, STDIN_FILENO);
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
        }
        // `execvp` returns only on failure; `_exit` then ends the forked copy without running the
        // game's exit handlers.
        execvp(argv[0], const_cast<char* const*>(argv));
        _exit(127);
    }
    int status = 0;
    // A signal can interrupt the wait, so it is repeated until the child is reaped.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::string("cannot start ") + opener;
    return {};
}

}  // namespace rolvanes::host
