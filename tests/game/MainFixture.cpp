/*
 * Drives Main through its start, the step into play and the loss of a life, using the fake
 * subsystems' events and simulated time.
 */
#include "MainFixture.hpp"

namespace shelltest {

MainTest::~MainTest() {
    if (main) {
        main->removeFromParent();
        main.reset();
    }
}

void MainTest::boot(rolvanes::game::Main::Options options) {
    main = rolvanes::game::Main::create(std::make_unique<FakeFactory>(journal), std::move(options));
    for (int i = 0; i < 10 && !main->interface(); ++i) frames(1);
    // A failed ASSERT leaves only this function; the calling test carries on.
    ASSERT_NE(main->interface(), nullptr) << "the loading frames never reached the game";
    ASSERT_EQ(ui().top(), "Start");
}

void MainTest::play() {
    ui().fire("startInterface_play");
    ASSERT_EQ(ui().top(), "");
}

void MainTest::lose(Loss how) {
    switch (how) {
        case Loss::Broken:
            tank().Health(0);
            waitMs(3000);
            break;
        case Loss::Fallen:
            tank().fire("dropCliff");
            waitMs(3000);
            break;
        case Loss::TimedOut:
            // Waits out the whole remaining time: 60 seconds left become 60000 ms.
            waitMs(ui().secondsLeft() * 1000);
            break;
    }
}

}  // namespace shelltest
