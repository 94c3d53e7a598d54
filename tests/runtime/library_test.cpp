/*
 * Covers what a game reaches by name or through the context's services: clips and sounds made from
 * a Library, playback and volume through an audio backend, the trace log, and text measurement.
 * Definitions are registered with the Library first, then looked up by symbol name when an
 * instance is created, and that lookup also covers symbols nested inside others. Sound tests read
 * their results from the built-in recording backend or from a host backend that writes down its
 * calls. Each test has its own Context, so registrations and volumes are set up afresh.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/Runtime.hpp"

using namespace runtime;

namespace {

// Stands in for a game's own clip class. Its frame 1 script sets buttonMode, a visible sign that
// the bound class was made and not a plain MovieClip.
class LogoClip : public MovieClip {
  public:
    explicit LogoClip(std::shared_ptr<const ClipDef> def) : MovieClip(std::move(def)) {
        addFrameScript(1, [this] { buttonMode = true; });
    }
};

// A flat signal of the given number of samples. The content does not matter here, only the length:
// 44100 samples are read as 1000 ms further down.
std::shared_ptr<const SoundData> tone(int frames) {
    auto d = std::make_shared<SoundData>();
    d->samples.assign(frames, 1000);
    return d;
}

}  // namespace

TEST(Library, MakesClipsByNamesBuiltAtRunTime) {
    Context ctx;
    Library& lib = Library::current();
    for (int n = 0; n < 3; ++n) {
        ClipBuilder b("Pass" + std::to_string(n));
        // Clip n gets n + 1 pieces, so "Pass2" is built with pieces 0, 1 and 2 and has three
        // children. The custom placement makes a new Sprite each time its function runs.
        for (int piece = 0; piece <= n; ++piece)
            b.place(Placement::custom([] { return std::make_shared<Sprite>(); }));
        lib.registerClip(b.build());
    }
    const int level = 2;
    auto scenery = lib.createClip("Pass" + std::to_string(level));
    EXPECT_EQ(scenery->numChildren(), 3);
    EXPECT_EQ(scenery->symbolName(), "Pass2");
    EXPECT_NE(lib.createClip("Pass2"), scenery);  // a new instance each time
    EXPECT_TRUE(lib.has("Pass0"));
    EXPECT_FALSE(lib.has("Pass3"));
}

TEST(Library, UnknownSymbolsAreClearErrorsThatNameThem) {
    Context ctx;
    Library& lib = ctx.library();
    // A try block instead of EXPECT_THROW, because the test looks inside the exception. FAIL ends
    // the test if nothing is thrown.
    try {
        lib.createClip("Pass12");
        FAIL();
    } catch (const UnknownSymbolError& e) {
        EXPECT_EQ(e.symbol(), "Pass12");
        EXPECT_NE(std::string(e.what()).find("'Pass12'"), std::string::npos);
    }
    EXPECT_THROW(lib.createSound("StarSound"), UnknownSymbolError);
    // A screen whose art places a missing symbol fails with that symbol's name, and leaves
    // nothing half-registered behind.
    lib.registerClip(ClipBuilder("Broken").place(Placement::symbol("Missing")).build());
    try {
        // Registering "Broken" succeeded although "Missing" is unknown: placed symbols are
        // resolved when an instance is made, so the error belongs here.
        lib.createClip("Broken");
        FAIL();
    } catch (const UnknownSymbolError& e) {
        EXPECT_EQ(e.symbol(), "Missing");
    }
    EXPECT_NO_THROW(ctx.advanceFrame());
}

TEST(Library, BoundClassesAreMadeAlsoWhenNestedInOtherSymbols) {
    Context ctx;
    Library& lib = ctx.library();
    // Binding first, art second: the order does not matter.
    lib.bindClass("LogoClip", [](auto def) { return std::make_shared<LogoClip>(std::move(def)); });
    lib.registerClip(ClipBuilder("LogoClip").build());
    lib.registerClip(ClipBuilder("StartInterface")
                         .place(Placement::symbol("LogoClip").named("logoClip").at(20, 400))
                         .build());
    auto screen = lib.createClip("StartInterface");
    // The typed lookup finds the child by its instance name. A non-null result shows that the
    // binding was used for a nested symbol too, not just for a direct create.
    auto logo = screen->getChild<LogoClip>("logoClip");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->x, 20);
    ctx.advanceFrame();  // its frame-1 script has run
    EXPECT_TRUE(logo->buttonMode);
    EXPECT_NE(lib.create<LogoClip>("LogoClip"), nullptr);
    // The symbol exists, but what it makes is not a LogoClip, so the error concerns the type and
    // not the name.
    EXPECT_THROW(lib.create<LogoClip>("StartInterface"), std::invalid_argument);
}

TEST(Sound, PlaysWithARepeatCountStopsAndFollowsTheGlobalVolume) {
    Context ctx;
    ctx.library().registerSound("GameSound", tone(44100));
    Sound music = ctx.library().createSound("GameSound");
    EXPECT_DOUBLE_EQ(music.length(), 1000);
    // The second argument is the number of plays, taken as it stands: 1000 here, while leaving it
    // out gives one play.
    auto loop = music.play(0, 1000);
    auto once = music.play();
    auto* audio = ctx.recordingAudio();
    ASSERT_NE(audio, nullptr);
    ASSERT_EQ(audio->records().size(), 2u);
    EXPECT_EQ(audio->records()[0].plays, 1000);
    EXPECT_EQ(audio->records()[1].plays, 1);  // 0 means once
    EXPECT_EQ(audio->activeVoices(), 2);
    loop->stop();
    loop->stop();  // stopping twice is harmless
    EXPECT_TRUE(loop->stopped());
    EXPECT_EQ(audio->activeVoices(), 1);
    once->setSoundTransform({0.25, 9});  // pitch clamped to two octaves up
    EXPECT_DOUBLE_EQ(audio->voiceTransform(once->voice()).volume, 0.25);
    EXPECT_DOUBLE_EQ(audio->voiceTransform(once->voice()).pitch, 4);
    loop->setSoundTransform({0.5, 1});  // a stopped channel keeps it to itself
    EXPECT_DOUBLE_EQ(loop->soundTransform().volume, 0.5);
    SoundMixer::setGroupVolume(SoundGroup::Music, 0.3);
    EXPECT_DOUBLE_EQ(audio->groupVolume(SoundGroup::Music), 0.3);
    EXPECT_DOUBLE_EQ(audio->groupVolume(SoundGroup::Effects), 1);
    // Two plays and the first stop make three records. The repeated stop added none, and neither
    // did the volume changes.
    EXPECT_EQ(audio->records().size(), 3u);  // none of these is a play or a stop
    once.reset();                            // dropping a channel does not stop its sound
    EXPECT_EQ(audio->activeVoices(), 1);

    SoundMixer::setVolume(0);
    EXPECT_EQ(SoundMixer::volume(), 0);
    SoundMixer::setSoundTransform({1});
    SoundMixer::setVolume(7);  // clamped
    EXPECT_EQ(audio->volume(), 1);
    // Counts calls to play, not repeats: the loop asked for 1000 plays but is one call.
    EXPECT_EQ(audio->playCount("GameSound"), 2);
}

TEST(Sound, AHostBackendReceivesEverythingAndChannelsSurviveItsReplacement) {
    // Overrides just three functions. Group volumes therefore never show up in calls, although one
    // is set below while this backend is installed.
    struct Backend : AudioBackend {
        std::vector<std::string> calls;
        int play(const std::string& s, const std::shared_ptr<const SoundData>&, double start,
                 int plays) override {
            calls.push_back("play " + s + " " + std::to_string(int(start)) + " x" +
                            std::to_string(plays));
            // The number is the voice handle. The channel has to keep it and pass it back, which
            // is what the later "stop 7" entry proves.
            return 7;
        }
        void stop(int voice) override { calls.push_back("stop " + std::to_string(voice)); }
        void setVolume(double v) override { calls.push_back("volume " + std::to_string(v)); }
    };
    Context ctx;
    ctx.library().registerSound("StarSound", tone(100));
    auto backend = std::make_shared<Backend>();
    // Installing a backend tells it the current volume at once, before any sound is played, hence
    // the leading "volume 1.000000" in the expected calls.
    ctx.setAudioBackend(backend);
    auto channel = ctx.library().createSound("StarSound").play(250, 3);
    channel->stop();
    EXPECT_EQ(backend->calls,
              (std::vector<std::string>{"volume 1.000000", "play StarSound 250 x3", "stop 7"}));
    // Starts on the host backend and is still playing when that backend is replaced.
    auto later = ctx.library().createSound("StarSound").play();
    SoundMixer::setGroupVolume(SoundGroup::Effects, 0.4);
    ctx.setAudioBackend(nullptr);  // back to recording; the old backend is gone
    EXPECT_DOUBLE_EQ(ctx.recordingAudio()->groupVolume(SoundGroup::Effects), 0.4)
        << "the settings reach a backend installed later";
    backend.reset();
    // The channel's voice belongs to the old backend, and the test has dropped its own pointer to
    // it. Stopping must cope with that and must not throw.
    EXPECT_NO_THROW(later->stop());
}

TEST(Trace, KeepsDeveloperMessagesInMemory) {
    Context ctx;
    trace("ad");
    // Arguments of different types are joined into one line with single spaces.
    trace("score", 1200, "stars", 7);
    EXPECT_TRUE(ctx.log().contains("ad"));
    EXPECT_TRUE(ctx.log().contains("score 1200 stars 7"));
    // Ten more messages than the log holds, enough to push out both earlier entries while the size
    // stays at KEEP.
    for (std::size_t i = 0; i < DebugLog::KEEP + 10; ++i) trace("line");
    EXPECT_EQ(ctx.log().lines().size(), DebugLog::KEEP);
    EXPECT_FALSE(ctx.log().contains("ad"));  // the oldest went first
}

TEST(TextField, BoxIsTheSizeAndAutoSizeFollowsTheText) {
    Context ctx;
    TextField t({.text = "×7",
                 .format = {.size = 20, .align = TextAlign::Center},
                 .boxWidth = 100,
                 .boxHeight = 30});
    EXPECT_EQ(t.width(), 100);
    // Two characters at 0.55 of the size 20 give 22. Counting bytes would give 33, since "×" takes
    // two bytes in UTF-8.
    EXPECT_NEAR(t.textWidth(), 2 * 0.55 * 20, 1e-9);  // "×" is one character, not two bytes
    t.autoSize = true;
    const Rectangle box = t.box();
    EXPECT_NEAR(box.width, 22 + 2 * TextField::GUTTER, 1e-9);
    // Centred text keeps the middle of the original box at 50, so the narrower box moves right by
    // half of the width it lost.
    EXPECT_NEAR(box.x, (100 - box.width) / 2, 1e-9);  // grows from the centre
    struct Wide : TextMeasurer {
        TextMetrics measure(std::string_view text, const TextFormat&) const override {
            return {text.size() * 100.0, 10};
        }
    };
    ctx.setTextMeasurer(std::make_shared<Wide>());
    // Three bytes at 100 each. The new measurer applies to a field that already exists, so the
    // earlier width of 22 must not be reused.
    EXPECT_NEAR(t.textWidth(), 300, 1e-9);  // bytes, as this measurer counts them
}
