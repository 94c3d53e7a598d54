// When the window's pictures are drawn: on one cadence, a grid of the display's refreshes.
//
// Pictures fall on the refreshes of the display (origin + k × refresh), at every one while a
// picture costs at most half a refresh to draw, else at every second one (every third only where
// a picture costs more than 80 % of the interval two would give), so drawing never takes the whole
// main thread. The simulation's frames come at their own 30 a second and never
// bring a picture of their own: a picture shows the blend of the last two frames at its slot, so
// the gaps between pictures are all the same and motion moves by the same step each time.
//
// A picture is drawn at its slot and shown a fixed lead after it (showAtNs), the lead being what
// recent pictures took from their slot to being ready, held at their peak and let down slowly:
// pictures of uneven cost are then still shown at even gaps, as a display's vertical sync would
// show them. (Where the display does sync, presenting waits for it anyway.)
//
// The cost that chooses the interval leaves out the first pictures of a run (which pay for fonts
// and cached pixels), is the upper quartile of the last sixteen pictures' (one slow picture does
// not move it), and has a margin
// (a slower cadence is taken when the cost passes its threshold, the faster one again only below 80
// % of it), so a cost hovering at a threshold does not flip the cadence back and forth, which would
// show as judder.
//
// Times are nanoseconds on any monotonic clock.
#pragma once

#include <array>
#include <cstdint>

namespace rolvanes::host {

class PictureCadence {
  public:
    // The grid starts at `nowNs`, one slot every `refreshNs` (60 Hz where the rate is not known).
    void start(std::int64_t nowNs, std::int64_t refreshNs);

    // When the next picture may be drawn: the later of one interval after the last picture and
    // the latest slot at or before `nowNs`, so a picture wanted after a still spell is drawn at
    // once yet stays on the grid. Draw when the result is at or before now.
    std::int64_t nextPictureNs(std::int64_t nowNs) const;

    // A picture was drawn for the slot `slotNs` (what nextPictureNs said); drawing it cost
    // `costNs` of the main thread, and it was ready to show at `readyNs`. After a picture ready so
    // late that the next slot has passed, that slot is skipped rather than followed at once.
    void drawn(std::int64_t slotNs, std::int64_t costNs, std::int64_t readyNs);

    // Showing the last picture took `presentNs` (on a display without sync, the copy to it).
    void presented(std::int64_t presentNs);

    // When the picture drawn for `slotNs` should be shown: not before this.
    std::int64_t showAtNs(std::int64_t slotNs) const { return slotNs + leadNs_; }

    std::int64_t refreshNs() const { return refreshNs_; }
    int refreshesPerPicture() const { return every_; }
    std::int64_t intervalNs() const { return refreshNs_ * every_; }

  private:
    int wantedRefreshes(std::int64_t costNs) const;

    std::int64_t originNs_ = 0;
    std::int64_t refreshNs_ = 1'000'000'000 / 60;
    std::int64_t lastNs_ = 0;
    std::int64_t readyNs_ = 0;
    bool anyDrawn_ = false;
    std::array<std::int64_t, 16> recentCosts_{};
    std::int64_t costNs_ = 0;  // the upper quartile of the recent costs
    int counted_ = 0;
    std::int64_t leadNs_ = 0;
    std::int64_t presentNs_ = 0;  // smoothed
    int every_ = 1;
};

}  // namespace rolvanes::host
