// The progress bar of an export, on one line of stderr rewritten in place:
//
//   video [#########...........]  45%  1620/3600 frames  212 fps  0:09 left
//
// Redrawn at most a few times a second, so a fast export does not spend its time printing.
#pragma once

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace rolvanes::host {

class ExportProgress {
  public:
    ExportProgress(std::ostream& out, std::int64_t total);

    // `done` of the total now; redraws if the last drawing is old enough (or at the end).
    void update(std::int64_t done);
    // Ends the line (after the last update, or after an error cut the export short).
    void finish();

    // The line for `done` frames after `seconds`, without the leading carriage return.
    static std::string line(std::int64_t done, std::int64_t total, double seconds);

  private:
    using Clock = std::chrono::steady_clock;
    std::ostream& out_;
    std::int64_t total_;
    Clock::time_point start_;
    Clock::time_point drawn_;
    bool any_ = false;
};

}  // namespace rolvanes::host
