// The synthesized sounds: all there, audible, of a sane length, and the loops seamless.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "art/sounds/Score.hpp"
#include "art/sounds/SoundArt.hpp"
#include "runtime/Sound.hpp"

namespace {

using rolvanes::art::soundSymbols;

const rolvanes::art::SoundSymbol& find(std::string_view name) {
    for (const auto& s : soundSymbols())
        if (s.name == name) return s;
    throw std::runtime_error("no sound " + std::string(name));
}

int peak(const std::vector<std::int16_t>& pcm) {
    int p = 0;
    for (auto v : pcm) p = std::max(p, std::abs(static_cast<int>(v)));
    return p;
}

// The largest step between neighbouring samples within [from, to).
int largestStep(const std::vector<std::int16_t>& pcm, size_t from, size_t to) {
    int m = 0;
    for (size_t i = from + 1; i < to; ++i) m = std::max(m, std::abs(pcm[i] - pcm[i - 1]));
    return m;
}

struct Expectation {
    const char* name;
    double minSeconds, maxSeconds;
};

TEST(Sounds, EachIsAudibleAndOfASensibleLength) {
    const Expectation table[] = {
        {"StartSound", 8, 20},    {"GameSound", 8, 20},        {"EngineSound", 0.5, 4},
        {"StarSound", 0.2, 1.5},  {"BombSound", 0.5, 3},       {"JerricanSound", 0.3, 1.5},
        {"StartupSound", 0.5, 3}, {"TankBrokenSound", 0.5, 3}, {"PatchSound", 0.5, 3},
        {"GameOverSound", 1, 5},  {"WinnerSound", 1.5, 5},
    };
    for (const Expectation& e : table) {
        const auto& data = *find(e.name).data;
        const double seconds = data.frames() / 44100.0;
        EXPECT_EQ(data.channels, 1) << e.name;
        EXPECT_GE(seconds, e.minSeconds) << e.name;
        EXPECT_LE(seconds, e.maxSeconds) << e.name;
        // Not near silent, and not clipped flat (how loud each sounds is measured in the mix
        // tests).
        EXPECT_GT(peak(data.samples), 4000) << e.name;
        EXPECT_LT(peak(data.samples), 32767) << e.name;
        // Sound all the way through its first half, not a blip and silence.
        double energy = 0;
        for (size_t i = 0; i < data.samples.size() / 2; ++i) energy += std::abs(data.samples[i]);
        EXPECT_GT(energy / (data.samples.size() / 2), 300.0) << e.name;
    }
}

TEST(Sounds, LoopsJoinWithoutAClickAndEffectsStartAndEndInSilence) {
    for (const auto& s : soundSymbols()) {
        const auto& pcm = s.data->samples;
        SCOPED_TRACE(std::string(s.name));
        if (s.loops) {
            EXPECT_LT(std::abs(pcm.front()), 700);
            EXPECT_LT(std::abs(pcm.back()), 700);
            // The step across the seam is no bigger than the steps on either side of it.
            const size_t near = 441;  // 10 ms
            const int around = std::max(largestStep(pcm, 0, near),
                                        largestStep(pcm, pcm.size() - near, pcm.size()));
            EXPECT_LE(std::abs(pcm.front() - pcm.back()), around);
        } else {
            EXPECT_EQ(pcm.front(), 0);
            EXPECT_EQ(pcm.back(), 0);
        }
    }
}

// A slow offset is inaudible but real: it wanders the speaker cone, thumps where a sound starts
// and ends, and the peak scaling spends headroom on it. Averaged over a quarter of a second,
// everything audible cancels and only such an offset is left.
TEST(Sounds, CarryNoOffsetThatWandersBelowHearing) {
    const size_t window = 11025;
    for (const auto& s : soundSymbols()) {
        const auto& pcm = s.data->samples;
        double worst = 0;
        for (size_t from = 0; from + window <= pcm.size(); from += window / 2) {
            double sum = 0;
            for (size_t i = from; i < from + window; ++i) sum += pcm[i];
            worst = std::max(worst, std::abs(sum / window));
        }
        EXPECT_LT(worst, 400.0) << s.name << " (about 1.2% of full scale)";
    }
}

TEST(Sounds, MelodiesReadNotesRestsAndAccidentals) {
    auto notes = rolvanes::art::sounds::parseMelody("C4:1 -:0.5 F#3:1.5 Bb5:0.25", 2.0);
    ASSERT_EQ(notes.size(), 4u);
    const int midi[] = {60, -1, 54, 82};
    const double beats[] = {2.0, 3.0, 3.5, 5.0};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(notes[i].midi, midi[i]) << i;
        EXPECT_DOUBLE_EQ(notes[i].beat, beats[i]) << i;
    }
    EXPECT_DOUBLE_EQ(notes[3].length, 0.25);
}

}  // namespace
