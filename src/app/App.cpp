#include "app/App.hpp"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <ostream>

#include "app/CustomLevelFolder.hpp"
#include "app/LevelFileLoad.hpp"
#include "app/LevelWatch.hpp"
#include "app/RunContext.hpp"
#include "game/SceneModel/LevelDefinition.hpp"
#include "host/ProcessGuard.hpp"
#include "host/ProgressFile.hpp"
#include "host/Replay.hpp"
#include "host/Settings.hpp"
#include "host/SilentAudio.hpp"
#include "host/headless/HeadlessHost.hpp"
#include "host/sdl/DesktopServices.hpp"
#include "host/sdl/KeyBindings.hpp"
#include "host/sdl/SdlAudio.hpp"
#include "host/sdl/WindowHost.hpp"
#include "host/video/OfflineAudio.hpp"
#include "host/video/VideoExport.hpp"
#include "render/AtomicFile.hpp"
#include "render/Snapshot.hpp"
#include "runtime/Context.hpp"
#include "runtime/Stage.hpp"
#include "runtime/Trace.hpp"

namespace rolvanes::app {

namespace {

std::uint64_t clockSeed() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    auto ns = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    // Spread the low, fast-changing bits over the whole word.
    ns ^= ns >> 33;
    ns *= 0xff51afd7ed558ccdull;
    ns ^= ns >> 33;
    return ns;
}

// SDL is started by whoever needs a part of it and must be shut down once at the very end.
struct SdlShutdown {
    ~SdlShutdown() { SDL_Quit(); }
};

// Opus runs at 48 kHz only, and AAC is at home there too; 1600 samples make one game frame.
constexpr int kVideoSoundRate = 48000;

int fail(std::ostream& err, int code, const std::string& why) {
    err << "rolvanes: " << why << '\n';
    return code;
}

}  // namespace

host::Settings settingsForRun(const Options& options, host::Settings player) {
    if (options.fullscreen) player.fullscreen = true;
    if (options.keepAspect) player.keepAspect = true;
    if (options.stretch) player.keepAspect = false;
    if (options.touchControls) player.controlPad = host::PadMode::On;
    if (!options.renderer.empty()) host::rendererFromName(options.renderer, player.renderer);
    return player;
}

int runApp(const Options& options, const ProgramFactory& makeProgram, std::ostream& out,
           std::ostream& err) {
    if (options.exportLevel) {
        out << levelfile::exportLevel(game::builtInDefinition(*options.exportLevel));
        out.flush();
        return out ? 0 : fail(err, 1, "cannot write the level to standard output");
    }
    std::shared_ptr<const game::LevelDefinition> customLevel;
    std::optional<LevelWatch> watch;
    if (!options.levelFile.empty()) {
        LevelFileLoad load = loadLevelFile(options.levelFile);
        if (!load.ok()) {
            err << describeErrors(options.levelFile, load);
            return 2;
        }
        customLevel = load.level;
        if (options.watch) watch.emplace(options.levelFile, load.hash);
    }
    host::Replay replay;
    if (!options.replay.empty()) {
        auto loaded = host::loadReplay(options.replay);
        if (!loaded.replay) return fail(err, 2, loaded.error);
        replay = std::move(*loaded.replay);
    }
    // What is given on the command line wins over the replay's own settings, so a replay can be
    // tried on another level or seed on purpose.
    ProgramSettings settings;
    settings.seed = options.seed ? *options.seed : replay.seed ? *replay.seed : clockSeed();
    settings.level = options.level ? options.level : replay.level;
    if (customLevel) {
        settings.level = customLevel->theme;
        settings.customLevel = customLevel;
    }
    // The player's progress belongs to the player's own play in the window. A replay must play
    // as it was recorded, and a recording must replay headless, where there is none; so neither
    // reads nor writes it, and neither do headless runs (tests, the proof replays, the soak).
    // Nor does a level from a file: its passes are not those of the built-in level it stands in
    // for.
    if (!options.headless && options.replay.empty() && options.record.empty() && !customLevel)
    {
        const std::string progressPath = host::ProgressFile::defaultPath();
        settings.progress = std::make_shared<host::ProgressFile>(progressPath);
        CustomLevelFolder folder = readCustomLevels(
            defaultLevelsDir(),
            progressPath.empty() ? "" : std::filesystem::path(progressPath).parent_path().string(),
            settings.progress);
        settings.customLevels = std::move(folder.levels);
        settings.customLeftOut = folder.leftOut;
    }

    SdlShutdown sdl;
    runtime::Context context;
    context.log().setEcho(options.debugLog);
    prepareContext(context, settings.seed, options.headless);
    // The player's settings: the window's runs read and keep them; a headless run only when an
    // option names a file, so tests, proofs and the soak never touch the player's own.
    std::string settingsPath = options.settings;
    if (settingsPath.empty() && !options.headless) settingsPath = host::SettingsFile::defaultPath();
    std::optional<host::SettingsFile> settingsFile;
    if (!settingsPath.empty()) settingsFile.emplace(settingsPath, host::sdlNameChecks());
    const host::Settings player =
        settingsForRun(options, settingsFile ? settingsFile->settings() : host::Settings{});

    std::shared_ptr<host::DesktopServices> services;
    if (!options.headless) {
        host::DesktopServices::Settings hs;
        hs.touchControls = options.touchControls;
        services = std::make_shared<host::DesktopServices>(std::move(hs));
        services->setPadMode(player.controlPad);
        context.setHostServices(services);
    }
    // Without a device the game plays on in silence; the reason goes to the debug log, once.
    context.setAudioBackend(std::make_shared<host::SilentAudioBackend>());
    // A video's sound is the window's mix, made offline in step with its pictures.
    std::shared_ptr<host::OfflineAudioBackend> videoSound;
    if (!options.video.empty() && !options.mute) {
        videoSound = std::make_shared<host::OfflineAudioBackend>(kVideoSoundRate);
        context.setAudioBackend(videoSound);
    }
    if (!options.headless && !options.mute) {
        std::string why;
        if (auto audio = host::SdlAudioBackend::open(why))
            context.setAudioBackend(audio);
        else
            runtime::trace(why);
    }

    context.setGroupVolume(runtime::SoundGroup::Music, player.musicVolume / 100.0);
    context.setGroupVolume(runtime::SoundGroup::Effects, player.effectsVolume / 100.0);

    // A path the run cannot write is refused before the run, not after it.
    if (!options.snapshot.empty()) {
        std::string why;
        render::resolveWriteTarget(options.snapshot, why);
        if (!why.empty()) return fail(err, 2, why);
    }
    std::optional<host::ReplayRecorder> recorder;
    if (!options.record.empty()) {
        recorder.emplace(options.record, settings.seed, settings.level);
        if (std::string why = recorder->open(); !why.empty()) return fail(err, 2, why);
    }

    // The host comes first, so that a missing display is reported before the program starts
    // (and, say, its music with it).
    std::unique_ptr<Program> program;
    std::unique_ptr<host::HeadlessHost> headless;
    std::unique_ptr<host::WindowHost> window;
    if (options.headless) {
        headless = std::make_unique<host::HeadlessHost>(context);
        if (!options.replay.empty()) headless->setReplay(&replay);
        headless->setStopRequested(host::ProcessGuard::stopRequested);
    } else {
        host::WindowSettings ws;
        ws.fullscreen = player.fullscreen;
        ws.keepAspect = player.keepAspect;
        ws.player = player;
        ws.playerFile = settingsFile ? &*settingsFile : nullptr;
        ws.flowState = [&program] { return program ? program->flowState() : std::string(); };
        ws.renderer = player.renderer;
        ws.services = services.get();
        ws.paintOutlines = [&program](cairo_t* cr, const render::Viewport& viewport) {
            if (program) program->paintOutlines(cr, viewport);
        };
        ws.maxFrames = options.frames;
        ws.replay = options.replay.empty() ? nullptr : &replay;
        ws.recorder = recorder ? &*recorder : nullptr;
        ws.stopRequested = host::ProcessGuard::stopRequested;
        if (watch)
            ws.betweenFrames = [&program, &watch] {
                if (program) watch->poll(*program);
            };
        window = std::make_unique<host::WindowHost>(context, ws);
        if (std::string why = window->open(); !why.empty()) return fail(err, 1, why);
    }

    program = makeProgram(context, settings);
    // A headless run has no live input: recorded, it keeps its seed and level only.
    std::int64_t frames = 0;
    if (!options.video.empty()) {
        std::int64_t wanted = options.frames.value_or(replay.framesNeeded());
        if (wanted <= 0)
            return fail(err, 2, "--video: nothing to record (give --replay or --frames)");
        host::VideoSettings video{
            options.video, options.videoWidth, options.videoHeight, options.videoFps, {}, {}, {}};
        video.stopRequested = host::ProcessGuard::stopRequested;
        auto exported =
            host::exportVideo(context, *headless, videoSound.get(), wanted, video, &err);
        frames = exported.frames;
        // Stopped by a signal, the run still ends as any run so stopped does (report, status).
        if (!exported.error.empty() && !host::ProcessGuard::stopRequested())
            return fail(err, 1, exported.error);
        if (!exported.error.empty()) fail(err, 1, exported.error);
    } else {
        frames = headless ? headless->run(options.frames.value_or(replay.framesNeeded()))
                          : window->run();
    }
    if (window && options.stats) err << window->statsLine() << '\n';

    std::string snapshotError;
    if (!options.snapshot.empty()) {
        snapshotError = render::writeSnapshot(*context.stage(), options.snapshot);
    }

    int code = 0;
    if (!snapshotError.empty()) code = fail(err, 1, snapshotError);
    if (recorder) {
        if (std::string why = recorder->finish(); !why.empty()) code = fail(err, 1, why);
    }
    if (options.report) {
        nlohmann::json report = program->report();
        report["frames"] = frames;
        out << report.dump() << '\n';
        out.flush();
        if (!out) code = fail(err, 1, "cannot write the report to standard output");
    }
    program.reset();
    // Everything is written as at a normal end; the status still says the run was cut short.
    if (int signal = host::ProcessGuard::stopSignal(); signal != 0 && code == 0) {
        runtime::trace("stopped by signal " + std::to_string(signal));
        code = 128 + signal;
    }
    return code;
}

}  // namespace rolvanes::app
