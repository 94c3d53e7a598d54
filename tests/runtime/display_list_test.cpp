/*
 * Pins down the rules of the display list and of the drawings its shapes hold. The tree tests
 * build small parent and child chains, then check bounds, sizes and point conversions against
 * numbers worked out by hand, along with stacking order, reparenting, errors and stage events. The
 * Graphics tests go below the tree and check a drawing's extent, its sharing between shapes and
 * its hit test. Tests that ask for stage positions or stage membership hang their objects on the
 * stage of a local Context.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/Runtime.hpp"

using namespace runtime;

namespace {

// The tolerance is needed because turning by 90 degrees goes through sines and cosines, which
// floating point does not give exactly.
void expectRect(const Rectangle& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-9);
    EXPECT_NEAR(r.y, y, 1e-9);
    EXPECT_NEAR(r.width, w, 1e-9);
    EXPECT_NEAR(r.height, h, 1e-9);
}

// A negative line width means no stroke at all, while 0 still sets a line style. The style is set
// before the rectangle is drawn, so the outline belongs to it.
std::shared_ptr<Shape> box(double w, double h, double lineWidth = -1) {
    auto s = std::make_shared<Shape>();
    if (lineWidth >= 0) s->graphics().lineStyle(lineWidth, 0x000000);
    s->graphics().beginFill(0xff0000);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

}  // namespace

TEST(DisplayList, RotatedChildInScaledParentBoundsAndConversions) {
    Context ctx;
    auto parent = std::make_shared<Sprite>();
    parent->x = 100;
    parent->y = 50;
    parent->scaleX = parent->scaleY = 2;
    auto child = box(20, 10);
    child->x = 10;
    child->rotation = 90;  // clockwise: the 20-wide box now hangs 20 down, 10 to the left
    parent->addChild(child);
    ctx.stage()->addChild(parent);

    expectRect(child->getBounds(child.get()), 0, 0, 20, 10);
    // A quarter turn takes (x, y) to (10 - y, x) in the parent, the 10 being the child's own x.
    // The 20 by 10 box therefore covers x 0 to 10 and y 0 to 20.
    expectRect(child->getBounds(parent.get()), 0, 0, 10, 20);
    // The parent doubles that and adds its position: 100 + 2 * 0 and 50 + 2 * 0 for the corner, 20
    // by 40 for the size.
    expectRect(child->getBounds(ctx.stage().get()), 100, 50, 20, 40);
    expectRect(parent->getBounds(ctx.stage().get()), 100, 50, 20, 40);
    // Measured in the child's space the parent's bounds are the child's untransformed box, because
    // the parent draws nothing itself.
    expectRect(parent->getBounds(child.get()), 0, 0, 20, 10);
    EXPECT_NEAR(child->width(), 10, 1e-9);
    EXPECT_NEAR(child->height(), 20, 1e-9);

    // (20, 0) becomes (10, 20) in the parent, then (100 + 2 * 10, 50 + 2 * 20) on the stage.
    const Point g = child->localToGlobal({20, 0});
    EXPECT_NEAR(g.x, 120, 1e-9);
    EXPECT_NEAR(g.y, 90, 1e-9);
    const Point back = child->globalToLocal(g);
    EXPECT_NEAR(back.x, 20, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);

    // Strokes count, half their width each side.
    auto stroked = box(20, 10, 2);
    // A stroke 2 wide adds 1 on each side, so 20 by 10 grows to 22 by 12 from -1, -1. getRect
    // measures the same shape without its stroke.
    expectRect(stroked->getBounds(stroked.get()), -1, -1, 22, 12);
    expectRect(stroked->getRect(stroked.get()), 0, 0, 20, 10);
}

TEST(DisplayList, EmptyObjectsHaveZeroBoundsAtTheirOrigin) {
    Context ctx;
    auto s = std::make_shared<Sprite>();
    s->x = 30;
    s->y = 40;
    ctx.stage()->addChild(s);
    // An object with nothing drawn still has a place: its origin, carried into the requested
    // space, with zero size.
    expectRect(s->getBounds(ctx.stage().get()), 30, 40, 0, 0);
    EXPECT_EQ(s->width(), 0);
    s->setWidth(100);  // nothing to stretch: scale stays
    EXPECT_EQ(s->scaleX, 1);
}

TEST(DisplayList, SettingWidthAndHeightSetsTheScale) {
    Context ctx;
    auto bar = box(50, 8);
    // The scale is the wanted size over the drawn size: 25 / 50 and 16 / 8.
    bar->setWidth(25);
    bar->setHeight(16);
    EXPECT_DOUBLE_EQ(bar->scaleX, 0.5);
    EXPECT_DOUBLE_EQ(bar->scaleY, 2);
    EXPECT_DOUBLE_EQ(bar->width(), 25);
}

TEST(DisplayList, WidthAndHeightAreMeasuredInTheParentsSpaceForEveryKind) {
    Context ctx;
    auto field = std::make_shared<TextField>();
    field->boxWidth = 100;
    field->boxHeight = 20;
    auto shape = box(100, 20);
    struct Case {
        double rotation, scaleX, scaleY, width, height;
    };
    // Scale applies before rotation: at -90 degrees with scaleX 2, the 100-wide side grows to 200
    // and then stands upright, so it counts as height. A negative scale mirrors the object but its
    // size stays positive.
    for (const Case& c : {Case{0, 1, 1, 100, 20}, Case{90, 1, 1, 20, 100}, Case{0, 2, -1, 200, 20},
                          Case{-90, 2, 1, 20, 200}, Case{180, 1, 1, 100, 20}}) {
        // The same cases run on both kinds, so a text field's box has to measure exactly like
        // drawn geometry of that size.
        for (DisplayObject* o :
             {static_cast<DisplayObject*>(field.get()), static_cast<DisplayObject*>(shape.get())}) {
            o->rotation = c.rotation;
            o->scaleX = c.scaleX;
            o->scaleY = c.scaleY;
            EXPECT_NEAR(o->width(), c.width, 1e-9) << "rotation " << c.rotation;
            EXPECT_NEAR(o->height(), c.height, 1e-9) << "rotation " << c.rotation;
        }
    }
    // A text field's size setters set its box and leave its scale alone.
    field->rotation = 0;
    field->scaleX = field->scaleY = 1;
    // The rotation and scale left by the last case are reset first, or the width read back would
    // not be the plain box width.
    field->setWidth(60);
    EXPECT_EQ(field->boxWidth, 60);
    EXPECT_EQ(field->scaleX, 1);
    EXPECT_NEAR(field->width(), 60, 1e-9);
}

TEST(DisplayList, BoundsInAnotherTreeAgreeWithGlobalToLocal) {
    Context ctx;
    auto layer = std::make_shared<Sprite>();  // on the stage, moved and scaled
    layer->x = 100;
    layer->y = 40;
    layer->scaleX = layer->scaleY = 2;
    ctx.stage()->addChild(layer);
    auto loose = std::make_shared<Sprite>();  // a tree of its own, off the display
    loose->x = 10;
    auto piece = box(20, 10);
    piece->x = 30;
    piece->y = 20;
    loose->addChild(piece);

    // The two objects share no ancestor, so the path goes up through each tree's root. The piece's
    // corner is at 10 + 30, 20 globally, which the layer sees as (40 - 100) / 2 and (20 - 40) / 2,
    // or -30, -10.
    const Point topLeft = layer->globalToLocal(piece->localToGlobal({0, 0}));
    const Point bottomRight = layer->globalToLocal(piece->localToGlobal({20, 10}));
    expectRect(piece->getBounds(layer.get()), topLeft.x, topLeft.y, bottomRight.x - topLeft.x,
               bottomRight.y - topLeft.y);
    expectRect(piece->getBounds(layer.get()), -30, -10, 10, 5);
    expectRect(piece->getRect(layer.get()), -30, -10, 10, 5);
    // With no target the result keeps the offset of the root itself: x is 40, not 30.
    expectRect(piece->getBounds(nullptr), 40, 20, 20, 10);  // its own root's space
}

TEST(DisplayList, HitTestObjectComparesStageBounds) {
    Context ctx;
    auto scene = std::make_shared<Sprite>();
    scene->x = -1000;  // a scrolled scene: only stage positions matter
    ctx.stage()->addChild(scene);
    auto body = box(40, 20);
    body->x = 1100;
    body->y = 100;
    scene->addChild(body);
    auto star = box(10, 10);
    ctx.stage()->addChild(star);
    struct Case {
        double x, y;
        bool hit;
    };
    // The body covers x 100 to 140 and y 100 to 120 on the stage. A star at x 91 reaches 101 and
    // overlaps by 1, while at 90 it ends at 100 and merely touches, which is no hit.
    for (const Case& c : {Case{135, 105, true}, Case{140, 105, false} /* edges touch */,
                          Case{91, 111, true}, Case{90, 111, false}, Case{120, 119.5, true}}) {
        star->x = c.x;
        star->y = c.y;
        EXPECT_EQ(body->hitTestObject(star), c.hit) << c.x << "," << c.y;
        // Asking from the other side must give the same answer, and this also exercises the
        // overload that takes a reference.
        EXPECT_EQ(star->hitTestObject(*body), c.hit) << c.x << "," << c.y;
    }
    EXPECT_TRUE(body->hitTestPoint(120, 110));
    EXPECT_FALSE(body->hitTestPoint(120, 130));
    auto nothing = std::make_shared<Sprite>();  // draws nothing: no hit, not even at its origin
    nothing->x = 50;
    nothing->y = 60;
    ctx.stage()->addChild(nothing);
    EXPECT_FALSE(nothing->hitTestPoint(50, 60));
    // The star now spans 45 to 55 by 55 to 65, with the point 50, 60 strictly inside. A bare
    // comparison of edges would call that a hit, so empty bounds need a check of their own.
    star->x = 45;  // the star covers the empty sprite's origin
    star->y = 55;
    EXPECT_FALSE(nothing->hitTestObject(star));
}

TEST(DisplayList, ChildrenKeepStackingOrderAndMoveBetweenParents) {
    Context ctx;
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>();
    auto s1 = std::make_shared<Shape>(), s2 = std::make_shared<Shape>(),
         s3 = std::make_shared<Shape>();
    s1->name = "one";
    s2->name = "two";
    s3->name = "one";  // names need not be unique: the lowest wins
    a->addChild(s1);
    a->addChild(s2);
    // Index 0 is the bottom of the stack, so the order becomes s3, s1, s2 and the lookup by name
    // meets s3 before s1.
    a->addChildAt(s3, 0);
    EXPECT_EQ(a->getChildAt(0), s3);
    EXPECT_EQ(a->getChildByName("one"), s3);
    EXPECT_EQ(a->getChildByName("none"), nullptr);
    // Taking s3 out first shifts the others down, giving s1, s2, s3: its index is 2 and the count
    // stays 3.
    a->addChild(s3);  // re-adding moves it to the top
    EXPECT_EQ(a->getChildIndex(s3.get()), 2);

    b->addChild(s2);  // a child has one parent: it leaves a
    EXPECT_EQ(a->numChildren(), 2);
    EXPECT_EQ(s2->parent(), b.get());
    EXPECT_TRUE(b->contains(s2.get()));
    EXPECT_FALSE(a->contains(s2.get()));

    s2->removeFromParent();
    s2->removeFromParent();  // not in one: nothing to do
    EXPECT_EQ(s2->parent(), nullptr);

    // A child fetched by index stays valid while it is moved out of that very list (the scenery
    // streaming wraps a symbol's pieces this way).
    const auto& first = a->getChildAt(0);
    // At this point a holds s1 and then s3. If `first` followed the vacated slot instead of the
    // object, it could name s3 after the move.
    b->addChild(first);
    EXPECT_EQ(first, s1);
    EXPECT_EQ(first->parent(), b.get());
}

TEST(DisplayList, MisuseIsReportedNotIgnored) {
    Context ctx;
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>();
    a->name = "screen";
    auto stray = std::make_shared<Shape>();
    stray->name = "stray";
    a->addChild(b);
    // b already sits inside a, so accepting a as its child would make each the ancestor of the
    // other.
    EXPECT_THROW(b->addChild(a), std::invalid_argument);  // a cycle
    EXPECT_THROW(a->addChild(a), std::invalid_argument);
    EXPECT_THROW(a->addChild(nullptr), std::invalid_argument);
    // a holds one child here, so 5 lies beyond the end of its list, and in the next check index 1
    // is already one too far.
    EXPECT_THROW(a->addChildAt(stray, 5), std::out_of_range);
    EXPECT_THROW(a->getChildAt(1), std::out_of_range);
    // Caught by hand because the text matters too: it has to name both objects, so that a report
    // from a large tree can be traced.
    try {
        a->removeChild(stray);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("'stray' is not a child of 'screen'"),
                  std::string::npos);
    }
}

TEST(DisplayList, StageMembershipEventsReachTheWholeSubtree) {
    Context ctx;
    std::vector<std::string> log;
    auto screen = std::make_shared<Sprite>(), button = std::make_shared<Sprite>();
    screen->addChild(button);
    for (auto [o, label] : {std::pair{screen.get(), "screen"}, std::pair{button.get(), "button"}}) {
        // The capture turns the label into a std::string, since two character pointers cannot be
        // joined with +.
        o->addEventListener(Event::ADDED_TO_STAGE, o, [&log, label = std::string(label)](Event&) {
            log.push_back(label + "+");
        });
        o->addEventListener(
            Event::REMOVED_FROM_STAGE, {o, 1},
            [&log, label = std::string(label)](Event&) { log.push_back(label + "-"); });
    }
    auto holder = std::make_shared<Sprite>();
    holder->addChild(screen);  // not on the stage: nothing
    EXPECT_TRUE(log.empty());
    ctx.stage()->addChild(holder);
    ctx.stage()->removeChild(holder);
    // The parent hears each event before its child, on removal as well as on adding.
    EXPECT_EQ(log, (std::vector<std::string>{"screen+", "button+", "screen-", "button-"}));
    EXPECT_EQ(button->stage(), nullptr);
    // The screen still belongs to the detached holder, so this moves it to the stage directly, and
    // the button follows without being touched.
    ctx.stage()->addChild(screen);
    EXPECT_EQ(button->stage(), ctx.stage().get());
}

TEST(Graphics, CurvesCountByTheirTrueExtent) {
    Graphics g;
    g.beginFill(0);
    g.moveTo(0, 0);
    // The height is 2t(1 - t) * 100, largest at t = 0.5, which gives 50.
    g.curveTo(50, 100, 100, 0);  // peaks at y 50, not at its control point
    expectRect(g.drawing().bounds(), 0, 0, 100, 50);
    Graphics c;
    c.beginFill(0);
    c.moveTo(0, 0);
    // With both control points at y 100 the height is 3t(1 - t) * 100, so the peak at t = 0.5 is
    // 75.
    c.cubicCurveTo(0, 100, 100, 100, 100, 0);
    expectRect(c.drawing().bounds(), 0, 0, 100, 75);
    Graphics unpainted;  // geometry with no fill or line paints nothing
    unpainted.lineTo(10, 10);
    EXPECT_TRUE(unpainted.drawing().bounds().isEmpty());
}

TEST(Graphics, SharedDrawingsAreCopiedOnWrite) {
    Graphics art;
    art.beginFill(0xffcc00);
    art.drawCircle(0, 0, 10);
    const std::shared_ptr<const Drawing> star = art.share();
    Shape a(star), b(star);
    // Comparing addresses rather than contents proves that the shape uses the shared drawing
    // itself, even when reached through graphics().
    EXPECT_EQ(&a.graphics().drawing(), star.get());
    // The first write gives b a drawing of its own. The shared one keeps its two commands, the
    // fill and the circle, and b's copy has three.
    b.graphics().drawCircle(30, 0, 5);
    EXPECT_EQ(&a.graphics().drawing(), star.get());
    EXPECT_EQ(star->commands().size(), 2u);
    EXPECT_EQ(b.graphics().drawing().commands().size(), 3u);
    art.clear();  // the recorder was shared too: the shared picture stays
    EXPECT_EQ(star->commands().size(), 2u);
    EXPECT_TRUE(art.drawing().empty());
}

TEST(Graphics, HitTestFollowsEvenOddFillsAndStrokeWidths) {
    Graphics g;
    g.beginFill(0x00ff00);
    // Both circles fall under one beginFill and so form one fill: a point inside both is enclosed
    // twice, an even count, and stays unpainted.
    g.drawCircle(0, 0, 50);
    g.drawCircle(0, 0, 20);  // a hole
    g.endFill();
    g.lineStyle(4, 0x0000ff);
    g.moveTo(0, 100);
    g.lineTo(100, 100);
    g.beginFill(0xff0000);  // an open triangle, closed for filling
    g.moveTo(200, 0);
    g.lineTo(300, 0);
    g.lineTo(200, 100);
    g.endFill();
    g.lineStyle();  // no lines from here
    g.beginFill(0);
    g.drawRoundRect(0, 200, 100, 50, 40, 40);
    g.drawEllipse(300, 200, 100, 50);
    g.endFill();
    struct Case {
        double x, y;
        bool hit;
    };
    for (const Case& c :
         {Case{0, 0, false}, Case{35, 0, true}, Case{0, -45, true}, Case{45, 45, false},
          Case{50, 101.5, true}, Case{50, 103, false}, Case{210, 10, true}, Case{290, 90, false}})
        EXPECT_EQ(g.drawing().hitTest({c.x, c.y}), c.hit) << c.x << "," << c.y;
}
