// The SDL backend on SDL's dummy audio driver (no sound card needed).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "art/sounds/SoundArt.hpp"
#include "host/sdl/SdlAudio.hpp"
#include "support/WorstOverlaps.hpp"

using rolvanes::host::SdlAudioBackend;

namespace {

std::shared_ptr<const runtime::SoundData> symbol(std::string_view name) {
    for (const auto& s : rolvanes::art::soundSymbols())
        if (s.name == name) return s.data;
    return nullptr;
}

}  // namespace

TEST(SdlAudio, VoicesStartStopAndMakeWayWhenAllChannelsPlay) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string why;
    auto audio = SdlAudioBackend::open(why);
    if (!audio) GTEST_SKIP() << why;

    auto tone = std::make_shared<runtime::SoundData>();
    tone->channels = 1;
    tone->samples.assign(runtime::SoundData::SAMPLE_RATE * 3,
                         1200);  // long enough to outlast the test
    auto empty = std::make_shared<runtime::SoundData>();

    int a = audio->play("Tone", tone, 0, 1);
    int b = audio->play("Tone", tone, 500, 1000);
    EXPECT_GT(a, 0);
    EXPECT_GT(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(audio->playingVoices(), 2);
    audio->stop(a);
    audio->stop(9999);  // never was
    EXPECT_EQ(audio->playingVoices(), 1);
    // The next sound takes the channel `a` had; stopping `a` again must not silence it.
    int c = audio->play("Tone", tone, 0, 1);
    EXPECT_GT(c, 0);
    audio->stop(a);
    EXPECT_EQ(audio->playingVoices(), 2);

    EXPECT_EQ(audio->play("Empty", empty, 0, 1), 0);
    EXPECT_EQ(audio->play("Tone", tone, 60'000, 1), 0);  // starts past its end

    // More voices than channels: every play still starts, the oldest giving way.
    for (int i = 0; i < 40; ++i) EXPECT_GT(audio->play("Tone", tone, 0, 1), 0) << i;
    EXPECT_EQ(audio->playingVoices(), SdlAudioBackend::kChannels);
    // The device is fed by the backend's own mix.
    const long long mixed = audio->framesMixed();
    SDL_Delay(100);
    EXPECT_GT(audio->framesMixed(), mixed);
    audio.reset();
    SDL_Quit();
}

// Opening sound on a machine without a card (the sound library's own driver asked for by name,
// as SDL tries it on a desktop without a sound server) leaves stderr clean: a player starting
// the game should see no screen of complaints. Whatever was said goes with the reason.
TEST(SdlAudio, OpeningWithoutACardWritesNothingOnStderr) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    std::fflush(stderr);
    std::FILE* caught = std::tmpfile();
    ASSERT_NE(caught, nullptr);
    int saved = ::dup(STDERR_FILENO);
    ::dup2(::fileno(caught), STDERR_FILENO);
    std::string why;
    auto audio = SdlAudioBackend::open(why);
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::fseek(caught, 0, SEEK_END);
    long written = std::ftell(caught);
    std::fclose(caught);
    EXPECT_EQ(written, 0) << why;
    // Still usable afterwards: a card that is there plays, a missing one says why.
    EXPECT_TRUE(audio || !why.empty());
    audio.reset();
    SDL_Quit();
    unsetenv("SDL_AUDIODRIVER");
}

// The loudest moments of play through the real backend, written by SDL's disk driver as the
// device would play them: not one sample at full scale, and the sound is there. (Seconds: the
// driver runs at about five times real time.)
TEST(SdlAudio, TheWorstOverlapsReachTheDeviceUnderFullScale) {
    namespace soundcheck = rolvanes::soundcheck;
    char path[] = "/tmp/rolvanes-disk-audio-XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path, 1);
    setenv("SDL_DISKAUDIODELAY", "4", 1);  // a buffer every 4 ms: about five times real time
    std::string why;
    auto audio = SdlAudioBackend::open(why);
    unsetenv("SDL_AUDIODRIVER");
    if (!audio) {
        std::remove(path);
        GTEST_SKIP() << why;
    }
    const double perMs = audio->frequency() / 1000.0;
    auto waitUntil = [&](double ms) {
        const long long frames = static_cast<long long>(ms * perMs);
        for (int tries = 0; audio->framesMixed() < frames && tries < 20'000; ++tries) SDL_Delay(1);
    };
    const long long before = audio->framesMixed();
    for (const auto& cue : soundcheck::kWorstOverlaps) {
        waitUntil(cue.atMs + before / perMs);
        const int voice = audio->play(std::string(cue.symbol), symbol(cue.symbol), 0, cue.plays);
        ASSERT_GT(voice, 0) << cue.symbol;
        if (cue.symbol == "EngineSound")
            audio->setVoiceTransform(voice,
                                     {soundcheck::kFullDriveVolume, soundcheck::kFullDrivePitch});
    }
    waitUntil(soundcheck::kWorstOverlapsMs + before / perMs);
    for (std::string_view pile : soundcheck::kPileUp)
        ASSERT_GT(audio->play(std::string(pile), symbol(pile), 0, 1), 0);
    waitUntil(soundcheck::kWorstOverlapsMs + soundcheck::kPileUpMs + before / perMs);
    audio.reset();
    SDL_Quit();

    std::FILE* f = std::fopen(path, "rb");
    ASSERT_NE(f, nullptr);
    std::vector<std::int16_t> written;
    std::int16_t buf[4096];
    for (std::size_t n; (n = std::fread(buf, sizeof buf[0], 4096, f)) > 0;)
        written.insert(written.end(), buf, buf + n);
    std::fclose(f);
    std::remove(path);
    const double seconds = static_cast<double>(written.size()) / 2 / (perMs * 1000);
    ASSERT_GT(seconds, soundcheck::kWorstOverlapsMs / 1000);
    int atFullScale = 0, loudest = 0;
    for (std::int16_t v : written) {
        atFullScale += v >= 32767 || v <= -32767;
        loudest = std::max(loudest, std::abs(static_cast<int>(v)));
    }
    EXPECT_EQ(atFullScale, 0);
    EXPECT_GT(loudest, 28000);  // the pile-up sounded, held at the limiter's ceiling
}
