/*
 * Sets a game up on a runtime context and takes it apart again. Art, level definition and random
 * source are put in place first, then Main is created with callbacks that lead back here when it
 * switches level, releases keys or starts a run. Listeners added at each run start fill counts_,
 * which the report joins with values read from the live run. The custom level, the default random
 * source and the key service are shared state outside this object, so the destructor clears them.
 */
#include "app/GameProgram.hpp"

#include "app/GameRunFactory.hpp"
#include "app/LevelErrorPanel.hpp"
#include "art/Art.hpp"
#include "game/GameBase/IGameBase.hpp"
#include "game/Interface/IInterface.hpp"
#include "game/Library/SuperKey.hpp"
#include "game/Main.hpp"
#include "game/MyInterface.hpp"
#include "game/SceneModel/LevelDefinition.hpp"
#include "keltoengine/core/KeltoEngine.hpp"
#include "keltoengine/resources/RandomSource.hpp"
#include "render/OutlinePainter.hpp"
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

}  // namespace

GameProgram::GameProgram(runtime::Context& context, const ProgramSettings& settings)
    : context_(context), outlines_(std::make_shared<OutlineRecorder>()) {
    // The built-in art goes in first, because a custom level's scenery then takes the place of its
    // theme's; the other way round the built-in scenery would win.
    art::registerAll(context_.library());
    // The custom level's scenery is drawn from its own ground, in its theme's place.
    if (settings.customLevel)
        art::registerLevelScenery(context_.library(), settings.customLevel->theme,
                                  settings.customLevel->table());
    game::setCustomLevel(settings.customLevel);
    keltoengine::RandomSource::setDefaultSource(std::make_shared<RuntimeRandom>());
    game::Main::Options options;
    options.startLevel = settings.level.value_or(0);
    // Asking for level 0 differs from giving no level: both start at 0, but only the first is
    // practice.
    options.practice = settings.level.has_value();
    options.progress = settings.progress;
    options.customLevels = settings.customLevels;
    options.customLeftOut = settings.customLeftOut;
    options.useLevel = [this](std::shared_ptr<const game::LevelDefinition> level) {
        useLevel(std::move(level));
    };
    options.releaseKeys = [] { game::SuperKey::Instance()->Clear(); };
    // Works on the Main handed in, since main_ is not set until create has returned. The counts
    // are not cleared here, so they add up over all runs of the program.
    options.runStarted = [this](game::Main& m) {
        using game::GameEvent::Source;
        countEventsOf(m.tank(), Source::Tank);
        countEventsOf(m.sceneDisplay(), Source::SceneDisplay);
        countEventsOf(m.interface(), Source::Interface);
    };
    main_ = game::Main::create(std::make_unique<GameRunFactory>(), std::move(options));
}

GameProgram::~GameProgram() {
    // Everything of the game that outlives a run still points into this context; it must all be
    // gone before the context is.
    main_->removeFromParent();
    // The game goes before the singletons and global sources below, so they are still there while
    // it is torn down.
    main_.reset();
    game::MyInterface::destroyInstance();
    game::SuperKey::Instance()->destroy();
    keltoengine::RandomSource::setDefaultSource(nullptr);
    game::setCustomLevel(nullptr);
}

void GameProgram::countEventsOf(runtime::EventDispatcher* dispatcher,
                                game::GameEvent::Source source) {
    if (!dispatcher) return;
    const auto& events = game::GameEvent::kDispatched;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].source != source) continue;
        // The index i ties the event's place in kDispatched to its slot in counts_. It is also
        // part of the listener key, which keeps the registrations for different events apart.
        dispatcher->addEventListener(events[i].name, runtime::ListenerKey(this, i),
                                     [this, i](runtime::Event&) { ++counts_[i]; });
    }
}

nlohmann::json GameProgram::report() const {
    using nlohmann::json;
    // Every key starts as null, so the report has the same shape whether or not a run exists. The
    // tank's position stays null without a BodyClip, and the screen stays null when none is on
    // top.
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
        std::string screen = ui->ScreenOnTop();
        if (!screen.empty()) r["screen"] = screen;
    }
    json events = json::object();
    for (std::size_t i = 0; i < game::GameEvent::kDispatched.size(); ++i)
        events[std::string(game::GameEvent::kDispatched[i].name)] = counts_[i];
    r["events"] = events;
    return r;
}

// Clears the recorder before any check, so each early return hands back an empty list and not the
// outlines of an earlier frame. The reference is to the one shared recorder, and the next call
// overwrites what it shows.
const OutlineRecorder& GameProgram::recordOutlines() {
    outlines_->clear();
    game::ISceneModel* model = main_->sceneModel();
    game::IGameBase* base = main_->gameBase();
    if (!model || !base) return *outlines_;
    std::shared_ptr<keltoengine::KeltoEngine> world = model->Engine();
    const auto& layer = base->GameSceneLayer1();
    if (!world || !layer || !layer->stage()) return *outlines_;
    // Mapping the origin and the two unit points yields the layer's whole affine transform. With a
    // scale of 2 and an offset of (10, 5), o is (10, 5), ux is (12, 5) and uy is (10, 7), which
    // gives 2, 0, 0, 2, 10, 5.
    runtime::Point o = layer->localToGlobal({0, 0});
    runtime::Point ux = layer->localToGlobal({1, 0});
    runtime::Point uy = layer->localToGlobal({0, 1});
    outlines_->setTransform(ux.x - o.x, ux.y - o.y, uy.x - o.x, uy.y - o.y, o.x, o.y);
    world->render(*outlines_);
    return *outlines_;
}

void GameProgram::paintOutlines(cairo_t* cr, const render::Viewport& viewport) {
    render::paintOutlines(cr, viewport, recordOutlines().outlines());
}

void GameProgram::useLevel(std::shared_ptr<const game::LevelDefinition> level) {
    if (level)
        art::registerLevelScenery(context_.library(), level->theme, level->table());
    else
        // The built-in levels' own scenery again, in the place the custom level's took.
        art::registerAll(context_.library());
    // Moved from only here, as the scenery registration above still reads the level.
    game::setCustomLevel(std::move(level));
}

// A null level means the save did not load: the definition in use is left alone and the errors are
// shown. Any earlier panel is removed first, so panels never pile up and a good save clears the
// last one.
void GameProgram::levelChanged(std::shared_ptr<const game::LevelDefinition> level,
                               const std::vector<std::string>& errors) {
    if (levelErrors_) {
        levelErrors_->removeFromParent();
        levelErrors_.reset();
    }
    if (level) {
        art::registerLevelScenery(context_.library(), level->theme, level->table());
        game::setCustomLevel(level);
        // Asked for only after the scenery and the definition have been replaced, so both are
        // already the new ones when Main acts on it.
        main_->practiceLevel(level->theme);
        return;
    }
    levelErrors_ = levelErrorPanel(errors);
    if (runtime::Stage* stage = main_->stage()) stage->addChild(levelErrors_);
}

std::unique_ptr<Program> makeGameProgram(runtime::Context& context,
                                         const ProgramSettings& settings) {
    return std::make_unique<GameProgram>(context, settings);
}

std::string GameProgram::flowState() const {
    return game::Main::flowStateName(main_->flowView().state);
}

}  // namespace rolvanes::app
