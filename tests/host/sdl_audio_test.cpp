// The SDL backend on SDL's dummy audio driver (no sound card needed).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "host/sdl/SdlAudio.hpp"

using rolvanes::host::SdlAudioBackend;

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
