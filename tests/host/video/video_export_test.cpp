// The video export: a run drawn and mixed headless into a WebM or MP4 file, read back here with
// the same libraries. The timing tests use a tiny program whose picture and sound change on a
// known frame; the level test plays level 0's proof replay as the executable does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <sstream>

#include "app/App.hpp"
#include "app/GameProgram.hpp"
#include "app/Options.hpp"
#include "host/ProcessGuard.hpp"
#include "host/headless/HeadlessHost.hpp"
#include "host/video/ExportProgress.hpp"
#include "host/video/OfflineAudio.hpp"
#include "host/video/VideoExport.hpp"
#include "render/Canvas.hpp"
#include "runtime/Runtime.hpp"
#include "support/DecodedVideo.hpp"

namespace fs = std::filesystem;
using rolvanes::app::Options;

namespace {

// Black until frame `kSwitch`, then white with a loud click that starts on that very frame.
// At frame `kLook` it notes what the export's folder holds while the export is under way.
constexpr int kSwitch = 20;
constexpr int kLook = 5;

// Draws one rectangle over the stage and plays one sound, both driven from the stage's ENTER_FRAME
// event. Frames count from 0, so with kSwitch at 20 and two pictures to a frame the first white
// picture is number 40. The test never holds this object, because runApp makes it through a
// factory; the static members are how the two exchange data.
class SwitchProgram : public rolvanes::app::Program {
  public:
    SwitchProgram(runtime::Context& context, fs::path out)
        : out_(std::move(out)), shape_(std::make_shared<runtime::Shape>()) {
        paint(0x000000);
        context.stage()->addChild(shape_);
        auto click = std::make_shared<runtime::SoundData>();
        // A fifth of a second of square wave that flips sign every 50 samples. It is at full
        // strength from its first sample, so the moment it is first heard is the moment it was
        // started.
        for (int i = 0; i < runtime::SoundData::SAMPLE_RATE / 5; ++i)
            click->samples.push_back((i / 50) % 2 ? 28000 : -28000);
        sound_ = runtime::Sound("click", click);
        // The listener holds a bare this, so the program has to exist for as long as the stage
        // sends it frames.
        context.stage()->addEventListener(runtime::Event::ENTER_FRAME, this,
                                          [this](runtime::Event&) { onFrame(); });
    }
    nlohmann::json report() const override { return nlohmann::json::object(); }

    // Keeps its content after the run for the test to read, and is emptied at the next look so
    // that names from an earlier run do not add up.
    static inline std::vector<std::string> seenDuringExport;
    static inline int signalAtLook = 0;  // raised at frame kLook when not 0

  private:
    void paint(int colour) {
        shape_->graphics().clear();
        shape_->graphics().beginFill(colour);
        shape_->graphics().drawRect(0, 0, 640, 480);
    }
    void onFrame() {
        if (frame_ == kSwitch) {
            paint(0xFFFFFF);
            sound_.play();
        }
        // An empty path switches the look off. Its parent path would be empty too, and
        // directory_iterator throws on a folder that does not exist.
        if (frame_ == kLook && !out_.empty()) {
            seenDuringExport.clear();
            for (const auto& e : fs::directory_iterator(out_.parent_path()))
                seenDuringExport.push_back(e.path().filename().string());
        }
        // raise returns only after a handler has run, so the stop request is already noted when
        // this frame goes on.
        if (frame_ == kLook && signalAtLook) std::raise(signalAtLook);
        ++frame_;
    }

    fs::path out_;
    std::shared_ptr<runtime::Shape> shape_;
    runtime::Sound sound_;
    int frame_ = 0;
};

class VideoExport : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name together keep tests that run side by side out of each
        // other's folder.
        dir = fs::temp_directory_path() /
              ("rolvanes-video-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs SwitchProgram through runApp and returns the exit code. The path goes only to the
    // program, for its look at the folder; the file to write is named in the options. Both text
    // streams keep growing from run to run, so a test that compares a message exactly empties
    // stderrText first.
    int runSwitch(Options o, const fs::path& out) {
        return rolvanes::app::runApp(
            o,
            [out](runtime::Context& c, const rolvanes::app::ProgramSettings&) {
                return std::make_unique<SwitchProgram>(c, out);
            },
            stdoutText, stderrText);
    }
    // The order of a directory listing is unspecified, which does no harm while callers expect one
    // name or none.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
        return names;
    }

    fs::path dir;
    std::ostringstream stdoutText, stderrText;
};

// The frames are the program's own, 30 to the second, and not pictures: 40 of them make 80
// pictures at 60 fps, but 10 make 10 at 30 fps.
Options videoOptions(const fs::path& out, std::int64_t frames, int w, int h, int fps) {
    Options o;
    o.headless = true;
    o.frames = frames;
    o.seed = 1;
    o.video = out.string();
    o.videoWidth = w;
    o.videoHeight = h;
    o.videoFps = fps;
    return o;
}

struct ContainerCase {
    const char* file;
    const char* container;  // as FFmpeg's demuxer names itself
    const char* video;
    const char* sound;
};

TEST_F(VideoExport, PictureAndSoundOfAFrameStartTogetherInBothContainers) {
    constexpr int kFrames = 40;
    for (const ContainerCase& c :
         {ContainerCase{"run.webm", "matroska,webm", "vp9", "opus"},
          ContainerCase{"run.mp4", "mov,mp4,m4a,3gp,3g2,mj2", "h264", "aac"}}) {
        SCOPED_TRACE(c.file);
        const fs::path out = dir / c.file;
        ASSERT_EQ(runSwitch(videoOptions(out, kFrames, 160, 120, 60), out), 0) << stderrText.str();
        // While it ran, the video was being written beside its name, not under it.
        EXPECT_EQ(std::count(SwitchProgram::seenDuringExport.begin(),
                             SwitchProgram::seenDuringExport.end(), c.file),
                  0);
        // The single entry is the unfinished video under its temporary name.
        EXPECT_EQ(SwitchProgram::seenDuringExport.size(), 1u);
        EXPECT_EQ(entries(), std::vector<std::string>{c.file});  // and nothing is left over

        testsupport::DecodedVideo v = testsupport::decodeVideo(out.string());
        ASSERT_EQ(v.error, "");
        EXPECT_EQ(v.container, c.container);
        EXPECT_EQ(v.videoCodec, c.video);
        EXPECT_EQ(v.soundCodec, c.sound);
        EXPECT_EQ(v.width, 160);
        EXPECT_EQ(v.height, 120);
        ASSERT_EQ(v.pictures(), 2 * kFrames);
        // WebM starts its clock a few milliseconds in, where the sound encoder's own lead-in ends;
        // from there, pictures are evenly 1/60 s apart (to the container's whole milliseconds).
        for (std::size_t i = 0; i < v.pictureTimes.size(); ++i)
            EXPECT_NEAR(v.pictureTimes[i] - v.pictureTimes[0], i / 60.0, 1e-3) << "picture " << i;
        // 40 frames at 30 a second last 1.333 s; the margin leaves room for what the encoders add
        // at either end.
        EXPECT_NEAR(v.duration, kFrames / 30.0, 0.05);

        int firstWhite = -1;
        // Lossy coding shifts black and white a little, so the test looks for the first picture
        // brighter than half the scale instead of an exact value.
        for (int i = 0; i < v.pictures() && firstWhite < 0; ++i)
            if (v.meanLuma[static_cast<std::size_t>(i)] > 128) firstWhite = i;
        EXPECT_EQ(firstWhite, 2 * kSwitch);
        // Within one audio device buffer of the picture, over the encoders' own delays.
        const double heard = v.firstSoundAbove(0.2f);
        // Measured against the picture's own time stamp, so a clock that starts late shifts both
        // sides alike. The margin is 1024 / 48000, about 21 ms.
        EXPECT_NEAR(heard, v.pictureTimes[static_cast<std::size_t>(2 * kSwitch)], 1024.0 / 48000);
        // The next container's run counts the entries in this folder during its export, and a
        // leftover file would make that two.
        fs::remove(out);
    }
}

// Plays the same replay twice, first plainly and then with a video and a snapshot. Equal reports
// show that exporting does not change the course of the game, and the snapshot gives a lossless
// picture to hold the video's last one against.
TEST_F(VideoExport, Level0ProofReplayEndsOnItsSnapshotAndTheRunIsUnchanged) {
    const fs::path out = dir / "level0.webm";
    Options o;
    o.headless = true;
    o.replay = ROLVANES_SOURCE_DIR "/tests/levels/level0.replay";
    o.report = true;
    std::ostringstream plainOut, plainErr;
    ASSERT_EQ(rolvanes::app::runApp(o, rolvanes::app::makeGameProgram, plainOut, plainErr), 0);

    o.video = out.string();
    o.videoWidth = 640;
    o.videoHeight = 480;
    o.videoFps = 30;
    o.snapshot = (dir / "last.png").string();
    ASSERT_EQ(rolvanes::app::runApp(o, rolvanes::app::makeGameProgram, stdoutText, stderrText), 0)
        << stderrText.str();
    EXPECT_EQ(stdoutText.str(), plainOut.str());
    const auto report = nlohmann::json::parse(plainOut.str());
    // The replay decides how long the run is, so the expected length is read from the plain run's
    // report. At 30 fps each frame gives one picture.
    const std::int64_t frames = report["frames"];
    EXPECT_NE(
        stderrText.str().find(std::to_string(frames) + "/" + std::to_string(frames) + " frames"),
        std::string::npos)
        << stderrText.str();

    testsupport::DecodedVideo v = testsupport::decodeVideo(out.string());
    ASSERT_EQ(v.error, "");
    EXPECT_EQ(v.pictures(), frames);
    EXPECT_NEAR(v.duration, frames / 30.0, 0.05);
    EXPECT_GT(v.sound.size(), 0u);

    auto snapshot = rolvanes::render::Canvas::readPng(o.snapshot);
    ASSERT_TRUE(snapshot);
    double diff[3] = {0, 0, 0};
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const std::uint32_t p = snapshot->pixel(x, y);
            // lastRgb holds three bytes a pixel, row after row: pixel (10, 2) starts at (2 * 640 +
            // 10) * 3 = 3870. The snapshot packs its pixel into one number, where shifts of 16, 8
            // and 0 bits bring out red, green and blue.
            const std::uint8_t* q = &v.lastRgb[(static_cast<std::size_t>(y) * 640 + x) * 3];
            for (int ch = 0; ch < 3; ++ch)
                diff[ch] += std::abs(int((p >> (16 - 8 * ch)) & 0xFF) - int(q[ch]));
        }
    // The video is lossy, so the mean difference has to stay under 3 of 255 steps. Each channel is
    // judged alone, so that two good ones cannot hide a shift in the third.
    for (int ch = 0; ch < 3; ++ch) EXPECT_LT(diff[ch] / (640 * 480), 3.0) << "channel " << ch;
}

// The bad places go through runApp, where the exit code and the whole message are compared. The
// bad encoders go straight to exportVideo, whose settings take encoder names.
TEST_F(VideoExport, AFailedExportSaysWhyInOneLineAndLeavesNoFile) {
    // A folder that is not there, and a name that is taken by a folder.
    fs::create_directory(dir / "taken.webm");
    struct Place {
        fs::path out;
        const char* says;
    };
    for (const Place& p : {Place{dir / "missing" / "run.webm", "No such file or directory"},
                           Place{dir / "taken.webm", "it is there and not a regular file"}}) {
        stderrText.str("");
        // The program gets an empty path here because one of the folders it would list does not
        // exist.
        EXPECT_EQ(runSwitch(videoOptions(p.out, 10, 64, 48, 30), {}), 1);
        EXPECT_EQ(stderrText.str(),
                  "rolvanes: cannot write " + p.out.string() + ": " + p.says + "\n");
    }
    // The folder was the test's own, and the checks below expect nothing at all in dir.
    fs::remove(dir / "taken.webm");

    // Encoders this FFmpeg does not have.
    struct Case {
        const char* videoEncoder;
        const char* soundEncoder;
        const char* says;
    };
    for (const Case& c : {Case{"no-such-encoder", "", "this FFmpeg has no no-such-encoder encoder"},
                          Case{"", "no-such-sound", "this FFmpeg has no no-such-sound encoder"}}) {
        SCOPED_TRACE(c.says);
        runtime::Context context;
        rolvanes::host::HeadlessHost host(context);
        rolvanes::host::VideoSettings s;
        s.path = (dir / "run.webm").string();
        s.width = 64;
        s.height = 48;
        s.fps = 30;
        s.videoEncoder = c.videoEncoder;
        s.soundEncoder = c.soundEncoder;
        rolvanes::host::OfflineAudioBackend sound(48000);
        auto result = rolvanes::host::exportVideo(context, host, &sound, 10, s, nullptr);
        EXPECT_NE(result.error.find(c.says), std::string::npos) << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos);
        EXPECT_EQ(entries(), std::vector<std::string>{});
    }
}

TEST_F(VideoExport, ALinkNamedAsTheFileIsFollowedAndStaysALink) {
    fs::create_directory(dir / "videos");
    // The link's target is relative, so it counts from the link's own folder, and it does not
    // exist yet: the export has to create it. Renaming a finished file over run.mp4 would replace
    // the link, which is_symlink would show.
    fs::create_symlink("videos/real.mp4", dir / "run.mp4");
    ASSERT_EQ(runSwitch(videoOptions(dir / "run.mp4", 3, 64, 48, 30), {}), 0) << stderrText.str();
    EXPECT_TRUE(fs::is_symlink(dir / "run.mp4"));
    EXPECT_EQ(testsupport::decodeVideo((dir / "videos" / "real.mp4").string()).pictures(), 3);
}

TEST_F(VideoExport, AStopSignalEndsTheExportAndRemovesTheFile) {
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        // As the executable runs: the process's stop handlers are up.
        rolvanes::host::ProcessGuard guard;
        SwitchProgram::signalAtLook = signal;
        const fs::path out = dir / "run.mp4";
        stderrText.str("");
        // The run would last 15 frames and the signal comes at frame 5, well before a normal end.
        // The exit code follows the shell's custom: 128 + 2 = 130 for SIGINT and 128 + 15 = 143
        // for SIGTERM.
        EXPECT_EQ(runSwitch(videoOptions(out, 3 * kLook, 64, 48, 30), {}), 128 + signal);
        // Static, so it outlives the run; left set, it would raise the signal in a later program
        // where no guard is up.
        SwitchProgram::signalAtLook = 0;
        const std::string said = stderrText.str();
        EXPECT_NE(
            said.find("rolvanes: the export was stopped; " + out.string() + " was not written\n"),
            std::string::npos)
            << said;
        EXPECT_EQ(entries(), std::vector<std::string>{});
    }
}

TEST(VideoOptions, SizeRateAndFileAreCheckedOnTheCommandLine) {
    struct Case {
        std::vector<const char*> args;
        int exitCode;  // -1: runs
        int width, height, fps;
    };
    // A size given as one number is the width, and the height follows at 4:3: 800 * 3 / 4 = 600.
    // The first row shows the defaults, and refused rows expect exit code 2.
    const Case cases[] = {
        {{"--replay", "r", "--video", "a.webm"}, -1, 1280, 960, 60},
        {{"--replay", "r", "--video", "A.MP4", "--video-size", "800", "--video-fps", "30"},
         -1,
         800,
         600,
         30},
        {{"--replay", "r", "--video", "a.webm", "--video-size", "1920x1080"}, -1, 1920, 1080, 60},
        {{"--replay", "r", "--video", "a.avi"}, 2, 0, 0, 0},
        {{"--replay", "r", "--video", "a.webm", "--video-size", "641x480"}, 2, 0, 0, 0},
        {{"--replay", "r", "--video", "a.webm", "--video-size", "8x6"}, 2, 0, 0, 0},
        {{"--replay", "r", "--video", "a.webm", "--video-size", "640x"}, 2, 0, 0, 0},
        {{"--replay", "r", "--video", "a.webm", "--video-fps", "24"}, 2, 0, 0, 0},
        {{"--replay", "r", "--video-size", "640x480"}, 2, 0, 0, 0},
        {{"--record", "r", "--video", "a.webm"}, 2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The parser gets its arguments as main would, with the program's name in front.
        std::vector<const char*> argv = {"rolvanes"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        auto parsed = rolvanes::app::parseOptions(static_cast<int>(argv.size()), argv.data());
        SCOPED_TRACE(parsed.message);
        if (c.exitCode >= 0) {
            EXPECT_FALSE(parsed.options);
            EXPECT_EQ(parsed.exitCode, c.exitCode);
            EXPECT_EQ(parsed.message.find('\n'), std::string::npos);
            continue;
        }
        ASSERT_TRUE(parsed.options);
        // No row passes --headless, so --video must have switched it on.
        EXPECT_TRUE(parsed.options->headless);
        EXPECT_EQ(parsed.options->videoWidth, c.width);
        EXPECT_EQ(parsed.options->videoHeight, c.height);
        EXPECT_EQ(parsed.options->videoFps, c.fps);
    }
}

// 450 frames in 3 s are 150 a second, so the other 450 need 3 s more, and half of the 20 bar cells
// are filled. With no time gone there is no rate to reckon with, so the line ends after the frame
// count.
TEST(ExportProgress, ShowsFramesRateAndTimeLeft) {
    EXPECT_EQ(rolvanes::host::ExportProgress::line(450, 900, 3.0),
              "video [##########..........]  50%  450/900 frames  150 fps  0:03 left");
    EXPECT_EQ(rolvanes::host::ExportProgress::line(0, 7200, 0.0),
              "video [....................]   0%  0/7200 frames");
}

}  // namespace
