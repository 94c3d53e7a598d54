// Holds what the libraries under SDL write to stderr themselves while SDL looks for a driver: the
// sound library on a machine without a sound card writes a screenful, the windowing libraries a
// line for every display server they do not find. The player asked for none of that. The caller
// puts what was said with its reason (a failure), or in the debug log.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

namespace rolvanes::host {

class StderrCapture {
  public:
    StderrCapture() {
        std::fflush(stderr);
        file_ = std::tmpfile();
        saved_ = file_ ? ::dup(STDERR_FILENO) : -1;
        if (saved_ >= 0 && ::dup2(::fileno(file_), STDERR_FILENO) < 0) {
            ::close(saved_);
            saved_ = -1;
        }
    }
    ~StderrCapture() { finish(); }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Puts stderr back; returns what was written meanwhile, lines joined by "; ".
    std::string finish() {
        std::string text;
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
            saved_ = -1;
            std::rewind(file_);
            char line[512];
            while (std::fgets(line, sizeof line, file_)) {
                std::string l(line);
                while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
                if (l.empty()) continue;
                if (!text.empty()) text += "; ";
                text += l;
            }
        }
        if (file_) std::fclose(file_);
        file_ = nullptr;
        return text;
    }

  private:
    std::FILE* file_ = nullptr;
    int saved_ = -1;
};

}  // namespace rolvanes::host
