#include "host/sdl/PictureCadence.hpp"

#include <algorithm>
#include <array>

namespace rolvanes::host {

namespace {

constexpr int kWarmUpPictures = 3;

}  // namespace

void PictureCadence::start(std::int64_t nowNs, std::int64_t refreshNs) {
    originNs_ = nowNs;
    refreshNs_ = refreshNs > 0 ? refreshNs : 1'000'000'000 / 60;
    anyDrawn_ = false;
}

std::int64_t PictureCadence::nextPictureNs(std::int64_t nowNs) const {
    std::int64_t slots = nowNs >= originNs_ ? (nowNs - originNs_) / refreshNs_ : 0;
    std::int64_t latest = originNs_ + slots * refreshNs_;
    if (!anyDrawn_) return latest;
    std::int64_t next = lastNs_ + intervalNs();
    // A quarter refresh of leeway, for the usual lateness of waking up and drawing.
    while (next < readyNs_ - refreshNs_ / 4) next += intervalNs();
    return std::max(latest, next);
}

// How many refreshes a picture of this cost wants, without the margin.
int PictureCadence::wantedRefreshes(std::int64_t costNs) const {
    if (2 * costNs <= refreshNs_) return 1;
    // Beyond half a refresh: every second one, or as many as keep drawing under 80 % of the
    // interval (three at most, as no cost counts for more than two refreshes).
    std::int64_t n = (costNs * 5 + refreshNs_ * 4 - 1) / (refreshNs_ * 4);
    return static_cast<int>(std::clamp<std::int64_t>(n, 2, 30));
}

void PictureCadence::drawn(std::int64_t slotNs, std::int64_t costNs, std::int64_t readyNs) {
    anyDrawn_ = true;
    lastNs_ = slotNs;
    readyNs_ = readyNs;
    // The first pictures of a run pay for what later ones find ready (fonts, cached pixels), and
    // one slow picture says little of the next: those first few are not counted, and the cost is
    // the upper quartile of the last sixteen, so that only a lasting change moves it.
    if (++counted_ <= kWarmUpPictures) return;
    recentCosts_[static_cast<std::size_t>(counted_) % recentCosts_.size()] =
        std::min(costNs, 2 * refreshNs_);
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(counted_ - kWarmUpPictures),
                                          recentCosts_.size());
    std::array<std::int64_t, 16> sorted = recentCosts_;
    std::sort(sorted.begin(), sorted.end());
    // The slots not filled yet are zeros at the front; of the n filled, the ⌈3n/4⌉-th.
    costNs_ = sorted[sorted.size() - n + (3 * n + 3) / 4 - 1];
    // The lead: the peak of recent times from slot to ready with a millisecond to spare,
    // let down by 1/256 a picture (a fifth in about four seconds at 60 a second); never so long
    // that showing it would run into the next slot.
    std::int64_t peak = std::max(readyNs - slotNs + 1'000'000, leadNs_ - leadNs_ / 256);
    int wanted = wantedRefreshes(costNs_);
    if (wanted > every_)
        every_ = wanted;
    else if (wanted < every_ && wantedRefreshes(costNs_ * 5 / 4) < every_)
        every_ = wantedRefreshes(costNs_ * 5 / 4);
    leadNs_ = std::max<std::int64_t>(0, std::min(peak, intervalNs() - refreshNs_ / 8 - presentNs_));
}

void PictureCadence::presented(std::int64_t presentNs) {
    presentNs_ = presentNs_ == 0 ? presentNs : (presentNs_ * 7 + presentNs) / 8;
}

}  // namespace rolvanes::host
