// How the sounds sit in the mix: each at its loudness, measured as a listener hears it
// (K-weighted), with its headroom; the reworked sounds with their energy where a small speaker
// plays it and out of each other's way; and the worst overlaps of play, mixed by the game's mixer,
// never at full scale.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "art/sounds/Mastering.hpp"
#include "art/sounds/SoundArt.hpp"
#include "runtime/AudioMixer.hpp"
#include "support/LoudnessMeter.hpp"
#include "support/WorstOverlaps.hpp"

namespace {

using namespace rolvanes;
using namespace rolvanes::art::sounds;
using soundcheck::Biquad;
using soundcheck::energyShare;

const art::SoundSymbol& find(std::string_view name) {
    for (const auto& s : art::soundSymbols())
        if (s.name == name) return s;
    throw std::runtime_error("no sound " + std::string(name));
}

std::vector<double> samples(std::string_view name, double fromS = 0, double toS = 1e9) {
    auto x = soundcheck::toUnit(find(name).data->samples);
    const auto to = std::min(x.size(), static_cast<std::size_t>(toS * 44100));
    const auto from = static_cast<std::size_t>(fromS * 44100);
    return std::vector<double>(x.begin() + static_cast<std::ptrdiff_t>(from),
                               x.begin() + static_cast<std::ptrdiff_t>(to));
}

double lufs(std::string_view name) {
    const auto& s = find(name);
    return soundcheck::loudnessLufs(samples(name), !s.loops, s.loops);
}

}  // namespace

TEST(SoundMix, EverySoundIsAtItsLoudnessWithItsHeadroom) {
    struct Case {
        const char* name;
        Master master;
    };
    const Case cases[] = {
        {"StartSound", kMusicMaster},       {"GameSound", kMusicMaster},
        {"EngineSound", kEngineMaster},     {"StarSound", kPickupMaster},
        {"JerricanSound", kPickupMaster},   {"BombSound", kImpactMaster},
        {"TankBrokenSound", kImpactMaster}, {"StartupSound", kAccentMaster},
        {"PatchSound", kAccentMaster},      {"GameOverSound", kJingleMaster},
        {"WinnerSound", kJingleMaster},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(lufs(c.name), c.master.lufs, 1.0);
        if (c.master.peakDb < 0) {
            EXPECT_LE(soundcheck::peakDbfs(samples(c.name)), c.master.peakDb + 0.1);
        }
    }
    // The order a player should hear: impacts no quieter than pickups, the effects over the music,
    // the engine under it.
    EXPECT_GE(lufs("BombSound"), lufs("StarSound") - 0.3);
    EXPECT_GE(lufs("TankBrokenSound"), lufs("JerricanSound") - 0.3);
    EXPECT_GT(lufs("StarSound"), lufs("GameSound") + 5);
    EXPECT_LT(lufs("EngineSound"), lufs("GameSound") - 2);
}

TEST(SoundMix, TheReworkedSoundsSitWhereASmallSpeakerPlaysThem) {
    // The start-up: an accent above 200 Hz, not a rumble.
    EXPECT_GT(energyShare(samples("StartupSound"), Biquad::highPass(200)), 0.75);
    // The bomb's first 300 ms: its body between 100 and 800 Hz, not a hiss.
    const auto blast = samples("BombSound", 0, 0.3);
    const double above800 = energyShare(blast, Biquad::highPass(800));
    const double below100 = energyShare(blast, Biquad::lowPass(100));
    EXPECT_GT(1 - above800 - below100, 0.5);
    EXPECT_LT(energyShare(blast, Biquad::highPass(4000)), 0.03);
    // The music's bass out of the sub-bass and of the engine's lowest octave.
    for (const char* tune : {"GameSound", "StartSound"}) {
        EXPECT_LT(energyShare(samples(tune), Biquad::lowPass(60)), 0.05) << tune;
    }
    const auto game = samples("GameSound");
    EXPECT_LT(energyShare(game, Biquad::lowPass(100)) - energyShare(game, Biquad::lowPass(50)),
              0.15);
    // The winner's cymbal is a band of noise, not flat to the top: over its ring, little above
    // 12 kHz against what it has from 3 to 8 kHz.
    const auto ring = samples("WinnerSound", 1.25, 2.0);
    Biquad band = Biquad::highPass(3000);
    std::vector<double> high;
    for (double v : ring) high.push_back(band(v));
    EXPECT_LT(energyShare(high, Biquad::highPass(12000)),
              0.25 * energyShare(high, Biquad::lowPass(8000)));
}

// A loop starts where its music does: its first beat's attack is in its first milliseconds.
TEST(SoundMix, ALoopBeginsAtItsFirstSample) {
    rolvanes::art::synth::Track t(44100, true);
    for (int i = 0; i < 400; ++i)
        t[i] = std::sin(6.283185307179586 * 440 * i / 44100) * (1 - i / 400.0f);
    for (int i = 0; i < 44100; ++i) t[i] += 0.05f * std::sin(6.283185307179586 * 300 * i / 44100);
    const auto pcm = finish(t, kMusicMaster);
    int loudest = 0;
    for (int i = 1; i < 44100; ++i)
        if (std::abs(pcm[static_cast<std::size_t>(i)]) >
            std::abs(pcm[static_cast<std::size_t>(loudest)]))
            loudest = i;
    EXPECT_LT(loudest, 44100 * 4 / 1000 + 400);  // within the 3 ms turn and the burst itself
    EXPECT_GT(loudest, 0);
    EXPECT_LT(std::abs(pcm.front()), 700);
}

// The same through the mixer offline, sample for sample where the cues fall: the timeline alone
// must not reach full scale, and the pile-up after it is held at the limiter's ceiling.
TEST(SoundMix, TheWorstOverlapsMixedNeverReachFullScale) {
    runtime::AudioMixer mixer(44100);
    const int timeline = static_cast<int>(soundcheck::kWorstOverlapsMs * 44.1);
    const int total = timeline + static_cast<int>(soundcheck::kPileUpMs * 44.1);
    std::vector<float> stereo(static_cast<std::size_t>(2 * total), 0.0f);
    int done = 0;
    for (const auto& cue : soundcheck::kWorstOverlaps) {
        const int at = static_cast<int>(cue.atMs * 44.1);
        mixer.mix(stereo.data() + 2 * done, at - done);
        done = at;
        const int voice = mixer.play(find(cue.symbol).data, 0, cue.plays);
        ASSERT_GT(voice, 0) << cue.symbol;
        if (cue.symbol == "EngineSound")
            mixer.setVoiceTransform(voice,
                                    {soundcheck::kFullDriveVolume, soundcheck::kFullDrivePitch});
    }
    mixer.mix(stereo.data() + 2 * done, timeline - done);
    const float ceiling = mixer.limiter().ceiling();
    for (std::string_view pile : soundcheck::kPileUp) mixer.play(find(pile).data, 0, 1);
    mixer.mix(stereo.data() + 2 * timeline, total - timeline);
    int atFullScale = 0;
    float top = 0, topOfPile = 0;
    for (int i = 0; i < 2 * total; ++i) {
        const float v = std::fabs(stereo[static_cast<std::size_t>(i)]);
        atFullScale += std::lround(v * 32767) >= 32767;
        float& into = i < 2 * timeline ? top : topOfPile;
        into = std::max(into, v);
    }
    EXPECT_EQ(atFullScale, 0);
    EXPECT_LE(top, ceiling);
    EXPECT_LE(topOfPile, ceiling);
    EXPECT_GT(topOfPile, 0.95f * ceiling);
}
