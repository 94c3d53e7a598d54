// Drawing between frames: blended transforms, jumps snapped, the run left exactly as it was.
#include "host/FrameInterpolator.hpp"

#include <gtest/gtest.h>

#include "runtime/Runtime.hpp"

using rolvanes::host::FrameInterpolator;

namespace {

struct Scene {
    runtime::Context context;
    std::shared_ptr<runtime::Sprite> root = std::make_shared<runtime::Sprite>();
    std::shared_ptr<runtime::Sprite> mover = std::make_shared<runtime::Sprite>();
    std::shared_ptr<runtime::Sprite> jumper = std::make_shared<runtime::Sprite>();
    std::shared_ptr<runtime::TextField> label = std::make_shared<runtime::TextField>();
    Scene() {
        root->addChild(mover);
        root->addChild(jumper);
        root->addChild(label);
    }
};

TEST(FrameInterpolator, BlendsMotionSnapsJumpsAndRestoresEveryBit) {
    Scene s;
    FrameInterpolator in;
    s.mover->x = 10;
    s.mover->rotation = 170;
    s.jumper->x = 5000;
    in.capture(*s.root);
    EXPECT_FALSE(in.moving());  // one frame: nothing to blend from

    s.mover->x = 30.1;
    s.mover->rotation = -170;  // 20 degrees on, across the wrap
    s.jumper->x = 0;           // a camera put back at the start
    auto fresh = std::make_shared<runtime::Sprite>();
    fresh->x = 40;
    s.root->addChild(fresh);
    in.capture(*s.root);
    ASSERT_TRUE(in.moving());

    in.apply(0.5);
    EXPECT_DOUBLE_EQ(s.mover->x, 20.05);
    EXPECT_NEAR(s.mover->rotation, 180, 1e-9);
    EXPECT_EQ(s.jumper->x, 0);  // snapped, not slid across the screen
    EXPECT_EQ(fresh->x, 40);    // new: drawn where it is
    in.restore();
    EXPECT_EQ(s.mover->x, 30.1);
    EXPECT_EQ(s.mover->rotation, -170);

    // Still, the next frame is not motion any more.
    in.capture(*s.root);
    EXPECT_FALSE(in.moving());
    in.apply(0.5);
    EXPECT_EQ(s.mover->x, 30.1);
    in.restore();
}

TEST(FrameInterpolator, AnObjectReplacedAtTheSameAddressIsNotBlended) {
    runtime::Context context;
    auto root = std::make_shared<runtime::Sprite>();
    FrameInterpolator in;
    {
        auto old = std::make_shared<runtime::Sprite>();
        old->x = 0;
        root->addChild(old);
        in.capture(*root);
        root->removeChild(old);
    }
    auto replacement = std::make_shared<runtime::Sprite>();
    replacement->x = 20;
    root->addChild(replacement);
    auto mover = std::make_shared<runtime::Sprite>();  // something moves, so blending is on
    root->addChild(mover);
    in.capture(*root);
    mover->x = 4;
    in.capture(*root);
    in.apply(0.5);
    EXPECT_EQ(replacement->x, 20);
    EXPECT_EQ(mover->x, 2);
    in.restore();
}

TEST(FrameInterpolator, TheDigestFollowsWhatThePictureShows) {
    Scene s;
    FrameInterpolator in;
    in.capture(*s.root);
    auto still = in.digest();
    in.capture(*s.root);
    EXPECT_EQ(in.digest(), still);

    const std::function<void()> changes[] = {
        [&] { s.label->text = "01:59"; },
        [&] { s.mover->alpha = 0.5; },
        [&] { s.jumper->y = 1; },
        [&] {
            s.mover->graphics().beginFill(0xff0000);
            s.mover->graphics().drawRect(0, 0, 10, 10);
        },
        [&] {  // redrawn in place to another size: a health bar
            s.mover->graphics().clear();
            s.mover->graphics().beginFill(0xff0000);
            s.mover->graphics().drawRect(0, 0, 8, 10);
        },
        [&] { s.mover->visible = false; },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        auto before = in.digest();
        changes[i]();
        in.capture(*s.root);
        EXPECT_NE(in.digest(), before) << "change " << i;
    }
}

}  // namespace
