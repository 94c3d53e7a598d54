#include "app/GameProgram.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "app/GameRunFactory.hpp"
#include "art/Art.hpp"
#include "game/GameBase/IGameBase.hpp"
#include "game/Interface/Interface.hpp"
#include "game/Library/SuperKey.hpp"
#include "game/Main.hpp"
#include "game/MyInterface.hpp"
#include "keltoengine/core/KeltoEngine.hpp"
#include "keltoengine/resources/RandomSource.hpp"
#include "render/Viewport.hpp"
#include "runtime/Context.hpp"
#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/Stage.hpp"

namespace rolvanes::app {

namespace {

// The terrain's random numbers come from the runtime's seeded source, so a run is a function of
// its seed and input and replays come out exact.
class RuntimeRandom : public keltoengine::RandomSource {
  public:
    double random() override { return runtime::random(); }
};

constexpr std::size_t kTankEvents = 6;     // dead .. maring
constexpr std::size_t kDisplayEvents = 9;  // .. getJerrican

}  // namespace

GameProgram::GameProgram(runtime::Context& context, const ProgramSettings& settings)
    : context_(context), outlines_(std::make_shared<OutlineRecorder>()) {
    art::registerAll(context_.library());
    keltoengine::RandomSource::setDefaultSource(std::make_shared<RuntimeRandom>());
    game::Main::Options options;
    options.startLevel = settings.level.value_or(0);
    options.practice = settings.level.has_value();
    options.progress = settings.progress;
    options.releaseKeys = [] { game::SuperKey::Instance()->Clear(); };
    options.runStarted = [this](game::Main& m) {
        countEventsOf(m.tank(), 0, kTankEvents);
        countEventsOf(m.sceneDisplay(), kTankEvents, kDisplayEvents);
        countEventsOf(m.interface(), kDisplayEvents, kEventNames.size());
    };
    main_ = game::Main::create(std::make_unique<GameRunFactory>(), std::move(options));
}

GameProgram::~GameProgram() {
    // Everything of the game that outlives a run still points into this context; it must all be
    // gone before the context is.
    main_->removeFromParent();
    main_.reset();
    game::MyInterface::destroyInstance();
    game::SuperKey::Instance()->destroy();
    keltoengine::RandomSource::setDefaultSource(nullptr);
}

void GameProgram::countEventsOf(runtime::EventDispatcher* source, std::size_t first,
                                std::size_t last) {
    if (!source) return;
    for (std::size_t i = first; i < last; ++i) {
        source->addEventListener(kEventNames[i], runtime::ListenerKey(this, i),
                                 [this, i](runtime::Event&) { ++counts_[i]; });
    }
}

nlohmann::json GameProgram::report() const {
    using nlohmann::json;
    json r = {{"PassNumber", nullptr}, {"OverAllScore", nullptr}, {"LifeNumber", nullptr},
              {"Health", nullptr},     {"StarNumber", nullptr},   {"TimeNumber", nullptr},
              {"tank", nullptr},       {"screen", nullptr}};
    if (const game::IGameBase* base = main_->gameBase()) {
        r["PassNumber"] = base->PassNumber();
        r["OverAllScore"] = base->OverAllScore();
    }
    if (const game::ITank* tank = main_->tank()) {
        r["LifeNumber"] = tank->LifeNumber();
        r["Health"] = tank->Health();
        r["StarNumber"] = tank->StarNumber();
        if (tank->BodyClip()) r["tank"] = {{"x", tank->x()}, {"y", tank->y()}};
    }
    if (const game::IInterface* ui = main_->interface()) {
        r["TimeNumber"] = ui->TimeNumber();
        if (auto* real = dynamic_cast<const game::Interface*>(ui)) {
            std::string screen = real->ScreenOnTop();
            if (!screen.empty()) r["screen"] = screen;
        }
    }
    json events = json::object();
    for (std::size_t i = 0; i < kEventNames.size(); ++i)
        events[std::string(kEventNames[i])] = counts_[i];
    r["events"] = events;
    return r;
}

const OutlineRecorder& GameProgram::recordOutlines() {
    outlines_->clear();
    game::ISceneModel* model = main_->sceneModel();
    game::IGameBase* base = main_->gameBase();
    if (!model || !base) return *outlines_;
    std::shared_ptr<keltoengine::KeltoEngine> world = model->Engine();
    const auto& layer = base->GameSceneLayer1();
    if (!world || !layer || !layer->stage()) return *outlines_;
    runtime::Point o = layer->localToGlobal({0, 0});
    runtime::Point ux = layer->localToGlobal({1, 0});
    runtime::Point uy = layer->localToGlobal({0, 1});
    outlines_->setTransform(ux.x - o.x, ux.y - o.y, uy.x - o.x, uy.y - o.y, o.x, o.y);
    world->render(*outlines_);
    return *outlines_;
}

void GameProgram::paintOutlines(cairo_t* cr, const render::Viewport& v) {
    const OutlineRecorder& rec = recordOutlines();
    if (rec.segments().empty() && rec.circles().empty()) return;
    double unit = std::min(v.scaleX, v.scaleY);
    auto style = [&](const OutlineRecorder::Style& s) {
        int c = s.colour < 0 ? 0 : s.colour;
        cairo_set_source_rgba(cr, ((c >> 16) & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0,
                              (c & 0xff) / 255.0, std::clamp(s.alpha, 0.0, 1.0));
        // Hairlines stay visible on any window; thick lines scale with the picture.
        cairo_set_line_width(cr, std::max(1.0, s.thickness * unit));
    };
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_reset_clip(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const auto& s : rec.segments()) {
        style(s.style);
        cairo_move_to(cr, v.offsetX + s.x0 * v.scaleX, v.offsetY + s.y0 * v.scaleY);
        cairo_line_to(cr, v.offsetX + s.x1 * v.scaleX, v.offsetY + s.y1 * v.scaleY);
        cairo_stroke(cr);
    }
    for (const auto& c : rec.circles()) {
        style(c.style);
        cairo_save(cr);
        cairo_translate(cr, v.offsetX + c.x * v.scaleX, v.offsetY + c.y * v.scaleY);
        cairo_scale(cr, v.scaleX, v.scaleY);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, std::max(c.radius, 0.0), 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

std::unique_ptr<Program> makeGameProgram(runtime::Context& context,
                                         const ProgramSettings& settings) {
    return std::make_unique<GameProgram>(context, settings);
}

}  // namespace rolvanes::app
