/*
 * Builds a small scene of gradients, shapes, turning wheels, a button and texts on the stage, then
 * keeps it alive with two listeners: one drifts the cloud on every frame, the other counts clicks
 * and repaints the button. Children are added back to front, so the order of the build calls in
 * the constructor is the order of the layers. Both listeners capture this object and are removed
 * in the destructor. Of the scene's state, only the click count reaches the report.
 */
#include "app/TestScene.hpp"

#include <cmath>
#include <string>

#include "runtime/Runtime.hpp"

namespace rolvanes::app {

namespace {

using runtime::GradientStop;
using runtime::Graphics;
using runtime::ListenerKey;
using runtime::Placement;

constexpr double kPi = 3.14159265358979323846;
// The tags tell this object's listeners apart; adding and removing a listener must use the same
// one.
constexpr std::uint64_t kFrameTag = 1;
constexpr std::uint64_t kClickTag = 2;

std::shared_ptr<runtime::TextField> text(const std::string& s, double size, int colour, bool bold,
                                         runtime::TextAlign align, double x, double y, double w,
                                         double h) {
    auto t = std::make_shared<runtime::TextField>();
    t->text = s;
    t->format.size = size;
    t->format.colour = colour;
    t->format.bold = bold;
    t->format.align = align;
    t->boxWidth = w;
    t->boxHeight = h;
    t->x = x;
    t->y = y;
    // Texts stay out of mouse handling, so the label lying over the button does not take the click
    // meant for the button.
    t->mouseEnabled = false;
    return t;
}

std::shared_ptr<const runtime::Drawing> wheelRim(double r) {
    Graphics g;
    g.lineStyle(3, 0x263238);
    g.beginRadialGradientFill({{0, 0x90a4ae, 1}, {0.7, 0x546e7a, 1}, {1, 0x263238, 1}}, {0, 0}, r,
                              {-r * 0.3, -r * 0.3});
    g.drawCircle(0, 0, r);
    g.endFill();
    return g.share();
}

std::shared_ptr<const runtime::Drawing> wheelSpokes(double r) {
    Graphics g;
    g.lineStyle(r * 0.14, 0xeceff1);
    for (int k = 0; k < 3; ++k) {
        double a = k * kPi / 3;
        // Each stroke runs through the centre from side to side, so the angles 0, 60 and 120
        // degrees give six arms. For a radius of 22 they reach 17.6 from the centre, inside the
        // rim.
        g.moveTo(-std::cos(a) * r * 0.8, -std::sin(a) * r * 0.8);
        g.lineTo(std::cos(a) * r * 0.8, std::sin(a) * r * 0.8);
    }
    g.lineStyle(2, 0x5d4037);
    g.beginFill(0xffc107);
    // The hub is drawn after the spokes to cover the point where they cross.
    g.drawCircle(0, 0, r * 0.22);
    g.endFill();
    return g.share();
}

}  // namespace

TestScene::TestScene(runtime::Context& context, const ProgramSettings& settings)
    : context_(context) {
    // The scene is made to be seen whole in any window, as the game asks for.
    context_.stage()->scaleMode = runtime::StageScaleMode::ExactFit;
    buildBackdrop();
    buildShapes();
    buildWheel();
    buildButton();
    buildTexts(settings);
    context_.stage()->addEventListener(runtime::Event::ENTER_FRAME, ListenerKey(this, kFrameTag),
                                       [this](runtime::Event&) { onFrame(); });
}

TestScene::~TestScene() {
    // The stage can be gone by now, so it is tested before the listener and the children are taken
    // off.
    if (auto& stage = context_.stage()) {
        stage->removeEventListener(runtime::Event::ENTER_FRAME, ListenerKey(this, kFrameTag));
        stage->removeChildren();
    }
    // The button is shared and may outlive the scene in another holder, so its listener goes too;
    // a later click would otherwise call into a destroyed object.
    if (button_)
        button_->removeEventListener(runtime::MouseEvent::CLICK, ListenerKey(this, kClickTag));
}

void TestScene::buildBackdrop() {
    auto& stage = *context_.stage();
    auto sky = std::make_shared<runtime::Shape>();
    Graphics& g = sky->graphics();
    g.beginLinearGradientFill({{0, 0x1e5799, 1}, {0.6, 0x7db9e8, 1}, {1, 0xd6f0ff, 1}}, {0, 0},
                              {0, 480});
    g.drawRect(0, 0, 640, 480);
    g.endFill();
    // A sun with a soft halo.
    g.beginRadialGradientFill({{0, 0xfff59d, 1}, {0.45, 0xffeb3b, 1}, {1, 0xffeb3b, 0}}, {540, 90},
                              70);
    g.drawCircle(540, 90, 70);
    g.endFill();
    stage.addChild(sky);

    cloud_ = std::make_shared<runtime::Shape>();
    Graphics& c = cloud_->graphics();
    // Each puff is a fill of its own, so the places where they overlap stay white.
    c.beginFill(0xffffff);
    c.drawEllipse(0, 10, 120, 40);
    c.endFill();
    c.beginFill(0xffffff);
    c.drawCircle(45, 14, 26);
    c.endFill();
    c.beginFill(0xffffff);
    c.drawCircle(78, 20, 20);
    c.endFill();
    cloud_->x = 60;
    cloud_->y = 70;
    stage.addChild(cloud_);

    auto hills = std::make_shared<runtime::Shape>();
    Graphics& h = hills->graphics();
    h.beginLinearGradientFill({{0, 0x7cb342, 1}, {1, 0x33691e, 1}}, {0, 300}, {0, 480});
    h.moveTo(0, 340);
    h.curveTo(120, 280, 260, 330);
    h.curveTo(420, 390, 640, 310);
    h.lineTo(640, 480);
    h.lineTo(0, 480);
    h.endFill();
    // The road along the hills.
    h.lineStyle(8, 0x6d4c41);
    // The road repeats the crest of the hill with each y larger by 12: 340 becomes 352 and 280
    // becomes 292. A change to the crest has to be made here as well.
    h.moveTo(0, 352);
    h.curveTo(120, 292, 260, 342);
    h.curveTo(420, 402, 640, 322);
    stage.addChild(hills);
}

void TestScene::buildShapes() {
    auto shapes = std::make_shared<runtime::Sprite>();
    Graphics& g = shapes->graphics();
    g.lineStyle(3, 0x212121);
    g.beginFill(0xe53935);
    g.drawRect(0, 0, 60, 60);
    g.endFill();
    g.beginFill(0xfdd835);
    g.drawCircle(110, 30, 30);
    g.endFill();
    g.beginFill(0x1e88e5, 0.8);
    g.drawRoundRect(160, 0, 80, 60, 24, 24);
    g.endFill();
    g.beginFill(0x8e24aa, 0.6);
    // The ellipse starts at x 220 and the rounded rectangle ends at 240, so the two translucent
    // fills blend over a strip 20 units wide.
    g.drawEllipse(220, 20, 70, 40);
    g.endFill();
    g.lineStyle(5, 0xffffff, 0.9);
    g.moveTo(310, 55);
    g.cubicCurveTo(330, -5, 360, 65, 380, 5);
    shapes->x = 24;
    shapes->y = 150;
    context_.stage()->addChild(shapes);
}

void TestScene::buildWheel() {
    // One symbol, two instances: the tank's wheels share their pictures.
    runtime::ClipBuilder b("TestWheel");
    b.frame().draw(wheelRim(22)).place(Placement::shape(wheelSpokes(22)));
    // Read right after the spokes are placed, so it names them and not the rim. The loop turns
    // this slot alone, and the rim's off-centre shading stays still.
    const int spokes = b.lastSlot();
    // Three spokes repeat every 120 degrees: twelve frames of 10 degrees loop without a jump.
    for (int i = 1; i < 12; ++i) {
        b.repeatFrame();
        // The angle is absolute, not added to the previous frame: the first frame has 0 and the
        // twelfth 110, so going back to the start is one more step of 10 degrees.
        b.slot(spokes).rotation = i * 10.0;
    }
    auto def = b.build();

    auto tank = std::make_shared<runtime::Sprite>();
    Graphics& g = tank->graphics();
    g.lineStyle(3, 0x1b2a12);
    g.beginLinearGradientFill({{0, 0x9ccc65, 1}, {1, 0x558b2f, 1}}, {0, -40}, {0, 0});
    g.drawRoundRect(-70, -36, 140, 36, 18, 18);
    g.endFill();
    g.beginFill(0x689f38);
    g.drawRoundRect(-30, -60, 60, 30, 14, 14);
    g.endFill();
    g.lineStyle(8, 0x33691e);
    g.moveTo(20, -48);
    g.lineTo(86, -62);
    for (double wx : {-42.0, 42.0}) {
        auto wheel = std::make_shared<runtime::MovieClip>(def);
        wheel->x = wx;
        wheel->y = 0;
        // As children of the tank, the wheels follow its position and tilt, and they are drawn
        // over its body.
        tank->addChild(wheel);
        if (!wheel_) wheel_ = wheel;
    }
    tank->x = 250;
    tank->y = 324;
    tank->rotation = 8;  // sitting on the slope
    context_.stage()->addChild(tank);
}

void TestScene::paintButton(bool pressed) {
    Graphics& g = button_->graphics();
    // Repainting reuses the button's own graphics, so the old picture is cleared first; without
    // that each click would add another layer. button_ must exist before this is called.
    g.clear();
    g.lineStyle(3, 0x4e342e);
    int top = pressed ? 0xffb74d : 0xffcc80, bottom = pressed ? 0xe65100 : 0xf57c00;
    g.beginLinearGradientFill({{0, top, 1}, {1, bottom, 1}}, {0, 0}, {0, 48});
    g.drawRoundRect(0, 0, 170, 48, 20, 20);
    g.endFill();
}

void TestScene::buildButton() {
    button_ = std::make_shared<runtime::Sprite>();
    button_->buttonMode = true;
    button_->name = "testBut";
    button_->x = 440;
    button_->y = 400;
    paintButton(false);
    // The label box is as wide as the button, 170, so centring the text in it centres it on the
    // button, whatever its length.
    buttonLabel_ = text("Click me", 20, 0xffffff, true, runtime::TextAlign::Center, 0, 10, 170, 30);
    button_->addChild(buttonLabel_);
    button_->addEventListener(runtime::MouseEvent::CLICK, ListenerKey(this, kClickTag),
                              [this](runtime::Event&) { onClick(); });
    context_.stage()->addChild(button_);
}

void TestScene::buildTexts(const ProgramSettings& settings) {
    auto& stage = *context_.stage();
    stage.addChild(
        text("Rolvanes", 44, 0xffffff, true, runtime::TextAlign::Center, 0, 16, 640, 60));
    stage.addChild(text("display runtime test scene", 16, 0xe3f2fd, false,
                        runtime::TextAlign::Center, 0, 72, 640, 24));
    std::string line = "seed " + std::to_string(settings.seed);
    if (settings.level) line += "   level " + std::to_string(*settings.level);
    stage.addChild(text(line, 12, 0xffffff, false, runtime::TextAlign::Left, 12, 452, 300, 20));
    // Right alignment keeps the text's end at 240 + 370 = 610, level with the button's right edge
    // at 440 + 170, as the number grows.
    status_ = text("clicks: 0", 18, 0xffffff, true, runtime::TextAlign::Right, 240, 360, 370, 28);
    stage.addChild(status_);
}

void TestScene::onClick() {
    ++clicks_;
    status_->text = "clicks: " + std::to_string(clicks_);
    // The first click shows "Clicked!", the second "Clicked 2x".
    buttonLabel_->text = clicks_ == 1 ? "Clicked!" : "Clicked " + std::to_string(clicks_) + "x";
    // The colours follow the parity of the count, so the button keeps its pressed look after an
    // odd click until the next one.
    paintButton(clicks_ % 2 == 1);
}

void TestScene::onFrame() {
    cloud_->x += 0.75;
    // The cloud is 120 wide and the stage 640, so it is out of sight at both ends of the jump:
    // past 660 on the right, and ending at -20 on the left. Starting from 60 at 0.75 a frame, it
    // first wraps on frame 801.
    if (cloud_->x > 660) cloud_->x = -140;
}

nlohmann::json TestScene::report() const {
    // The keys are those of the game's report, so a reader of the JSON can treat both programs
    // alike; here only "events" holds a value.
    return {{"PassNumber", nullptr}, {"OverAllScore", nullptr}, {"LifeNumber", nullptr},
            {"Health", nullptr},     {"StarNumber", nullptr},   {"TimeNumber", nullptr},
            {"tank", nullptr},       {"screen", nullptr},       {"events", {{"click", clicks_}}}};
}

std::unique_ptr<Program> makeTestScene(runtime::Context& context, const ProgramSettings& settings) {
    return std::make_unique<TestScene>(context, settings);
}

}  // namespace rolvanes::app
