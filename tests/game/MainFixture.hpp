// Main booted on the headless stage with the stand-in subsystems of ShellFixture.
#pragma once

#include "ShellFixture.hpp"
#include "game/GameBase/IGameBase.hpp"
#include "game/Main.hpp"

namespace shelltest {

class MainTest : public ShellTest {
  protected:
    ~MainTest() override;

    // Creates Main and runs the loading frames until the first run's start screen is up.
    void boot(rolvanes::game::Main::Options options = {});
    // From the start screen into play on level 0.
    void play();
    // Loses one life the given way and waits until the next tank (or game over) is there.
    enum class Loss { Broken, Fallen, TimedOut };
    void lose(Loss how);

    FakeTank& tank() const { return *static_cast<FakeTank*>(main->tank()); }
    FakeInterface& ui() const { return *static_cast<FakeInterface*>(main->interface()); }
    FakeSceneDisplay& display() const {
        return *static_cast<FakeSceneDisplay*>(main->sceneDisplay());
    }
    rolvanes::game::IGameBase& frame() const { return *main->gameBase(); }
    // The journal from `mark` on (call mark() first).
    void mark() { journal.clear(); }

    Journal journal;
    std::shared_ptr<rolvanes::game::Main> main;
};

}  // namespace shelltest
