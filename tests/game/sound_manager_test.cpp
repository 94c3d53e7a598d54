/*
 * Drives SoundManager's static calls and checks what they leave in the audio record log, so no
 * sound has to be heard. Starts and effective stops both add records, which lets the tests tell a
 * call that did nothing from one that ended a sound. Loops are held to one playing copy each that
 * a stop can end, while effects play once and leave a running loop alone.
 */
#include "ShellFixture.hpp"
#include "game/SoundManager.hpp"

namespace shelltest {
namespace {

using rolvanes::game::SoundManager;
using Kind = runtime::AudioRecord::Kind;

using SoundManagerTest = ShellTest;

TEST_F(SoundManagerTest, LoopsPlayTheirSymbolAThousandTimesAndStopThroughTheirChannel) {
    struct Loop {
        const char* symbol;
        void (*start)();
        void (*stop)();
    };
    for (const Loop& l :
         {Loop{"StartSound", SoundManager::LoopStartSound, SoundManager::StopLoopStartSound},
          Loop{"GameSound", SoundManager::LoopGameSound, SoundManager::StopLoopGameSound},
          Loop{"EngineSound", SoundManager::LoopEngineSound, SoundManager::StopLoopEngineSound}}) {
        SCOPED_TRACE(l.symbol);
        // Emptied for each loop, because the sizes 1 and 2 below count from this start.
        audio().clear();
        l.start();
        ASSERT_EQ(audio().records().size(), 1u);
        // A copy, so it stays good when the stop adds to the log.
        const runtime::AudioRecord started = audio().records()[0];
        EXPECT_EQ(started.symbol, l.symbol);
        EXPECT_EQ(started.plays, 1000);
        EXPECT_EQ(started.startMs, 0);
        l.stop();
        EXPECT_EQ(playing(l.symbol), 0);
        ASSERT_EQ(audio().records().size(), 2u);
        // The same voice in the stop's record ties it to the sound just started.
        EXPECT_EQ(audio().records()[1].voice, started.voice);
        l.stop();
        EXPECT_EQ(audio().records().size(), 2u) << "stopping a stopped loop does nothing";
    }
}

TEST_F(SoundManagerTest, StoppingALoopNeverStartedDoesNothing) {
    // No loop has played in this fresh context; a channel left from an earlier one is inert.
    SoundManager::StopLoopEngineSound();
    // A stop would be logged too, so an empty log means none was issued.
    EXPECT_TRUE(audio().records().empty());
}

TEST_F(SoundManagerTest, SwitchingTheMusicOffAndOnRestartsItFromTheBeginning) {
    SoundManager::LoopGameSound();
    SoundManager::StopLoopGameSound();
    SoundManager::LoopGameSound();
    // Both starts count as plays, but only the second still sounds.
    EXPECT_EQ(plays("GameSound"), 2);
    EXPECT_EQ(playing("GameSound"), 1);
    EXPECT_EQ(audio().records().back().startMs, 0);
}

TEST_F(SoundManagerTest, StartingALoopThatStillPlaysNeverLeavesASecondCopy) {
    SoundManager::LoopGameSound();
    SoundManager::LoopGameSound();
    EXPECT_EQ(plays("GameSound"), 2);
    EXPECT_EQ(playing("GameSound"), 1);
    SoundManager::StopLoopGameSound();
    // One stop is enough after two starts: the second start had already ended the first copy.
    EXPECT_EQ(playing("GameSound"), 0);
}

TEST_F(SoundManagerTest, EffectsPlayOnceAndOverlapWithTheLoops) {
    SoundManager::LoopGameSound();
    struct Effect {
        const char* symbol;
        void (*play)();
    };
    for (const Effect& e : {Effect{"StarSound", SoundManager::PlayStarSound},
                            Effect{"BombSound", SoundManager::PlayBombSound},
                            Effect{"JerricanSound", SoundManager::PlayJerricanSound},
                            Effect{"StartupSound", SoundManager::PlayStartupSound},
                            Effect{"TankBrokenSound", SoundManager::PlayTankBrokenSound},
                            Effect{"PatchSound", SoundManager::PlayPatchSound},
                            Effect{"GameOverSound", SoundManager::PlayGameOverSound},
                            Effect{"WinnerSound", SoundManager::PlayWinnerSound}}) {
        SCOPED_TRACE(e.symbol);
        e.play();
        e.play();
        // The log is not cleared between effects; counting by symbol keeps each at 2.
        EXPECT_EQ(plays(e.symbol), 2);
        EXPECT_EQ(audio().records().back().plays, 1);
    }
    EXPECT_EQ(playing("GameSound"), 1);
}

}  // namespace
}  // namespace shelltest
