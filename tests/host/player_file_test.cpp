// The one writer and reader of the player's files (and of every file an option names): what is at
// the path decides what happens, never the other way round.
#include "host/PlayerFile.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/types.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "render/AtomicFile.hpp"

namespace fs = std::filesystem;
using rolvanes::host::FileRead;
using rolvanes::host::PlayerFile;
using rolvanes::host::readRegularFile;
using rolvanes::host::removeStaleTemporaryFiles;
using rolvanes::host::setAside;
using rolvanes::render::writeFileAtomically;

namespace {

// Gives each test a directory of its own, named after the process and the running test, so that
// tests running side by side do not see each other's files. The helpers are all about that
// directory: at() makes a path in it, put() and contentOf() write and read plain files without the
// code under test, and names() shows what is left in it.
class PlayerFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("rolvanes-files-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Something may be left from a run that died before TearDown and had the same process
        // number. It would upset the tests that count or list the whole directory.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string at(const std::string& name) const { return (dir / name).string(); }
    // A file that cannot be opened reads as an empty string, so an empty result does not tell a
    // missing file from an empty one.
    static std::string contentOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Replaces what the file held. The stream is a temporary, closed at the end of the statement,
    // so the bytes are in the file before the next line runs. Folders are not created: the caller
    // makes them first.
    static void put(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // Lists the top level only, links and folders included under their own names. A set makes
    // comparisons independent of the order in which the directory is walked.
    std::set<std::string> names() const {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
        return out;
    }

    fs::path dir;
};

TEST_F(PlayerFileTest, ASymlinkIsFollowedAndStaysALink) {
    fs::create_directories(dir / "real");
    put(at("real/table.json"), "old");
    fs::create_symlink("real/table.json", dir / "table.json");  // relative, from its own folder
    fs::create_symlink("table.json", dir / "second-link");      // a chain of two
    fs::create_symlink("real/new.json", dir / "dangling");      // target not there yet

    // Two hops lie between this name and the file: second-link leads to table.json, which leads to
    // real/table.json. The dangling link has one hop, to a file that the write must create.
    EXPECT_EQ(writeFileAtomically(at("second-link"), "new"), "");
    EXPECT_EQ(writeFileAtomically(at("dangling"), "created"), "");

    // The content alone would not show a mistake here: a rename over the link itself would read
    // back as "new" too, but would leave a plain file where the link was and the old text in
    // real/table.json.
    EXPECT_TRUE(fs::is_symlink(dir / "table.json"));
    EXPECT_TRUE(fs::is_symlink(dir / "second-link"));
    EXPECT_TRUE(fs::is_symlink(dir / "dangling"));
    EXPECT_EQ(contentOf(at("real/table.json")), "new");
    EXPECT_EQ(contentOf(at("real/new.json")), "created");
    // The temporary file went beside the target, and is gone.
    for (const auto& e : fs::directory_iterator(dir / "real"))
        EXPECT_FALSE(rolvanes::render::isTemporaryFileName(e.path().filename().string()));
}

TEST_F(PlayerFileTest, WhatIsNotARegularFileIsRefusedAndLeftAsItIs) {
    ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0644), 0);
    fs::create_directories(dir / "folder");
    fs::create_symlink("fifo", dir / "link-to-fifo");
    // The two links point at each other, so following them never arrives at a file. The write must
    // come back with a reason.
    fs::create_symlink("loop-b", dir / "loop-a");
    fs::create_symlink("loop-a", dir / "loop-b");
    const std::pair<const char*, const char*> cases[] = {
        {"fifo", "a named pipe"},
        {"folder", "a directory"},
        {"link-to-fifo", "a named pipe"},
        {"loop-a", "too many levels"},
    };
    for (auto [name, said] : cases) {
        std::string why = writeFileAtomically(at(name), "x");
        EXPECT_NE(why.find(said), std::string::npos) << name << ": " << why;
        // The reason has to stay on one line.
        EXPECT_EQ(why.find('\n'), std::string::npos);
    }
    EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_TRUE(fs::is_symlink(dir / "link-to-fifo"));
    // The five are the entries made above: fifo, folder, link-to-fifo, loop-a and loop-b. A sixth
    // name would be a leftover from a refused write.
    EXPECT_EQ(names().size(), 5u);  // no temporary file was made for any of them
    // A device: refused before anything is made beside it.
    EXPECT_NE(writeFileAtomically("/dev/null", "x").find("a device"), std::string::npos);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(PlayerFileTest, ReadingTakesRegularFilesOnlyWithoutBlockingAndWithinTheCap) {
    ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0644), 0);  // no writer: a blocking open would hang
    fs::create_directories(dir / "folder");
    // The link is followed and the device behind it judged. Reading it to its end would never
    // finish.
    fs::create_symlink("/dev/zero", dir / "zeros");
    put(at("small"), "12345");
    put(at("exact"), std::string(64, 'a'));
    // 64 and 65 bytes stand on either side of the cap of 64 passed below, which shows that a file
    // of exactly the cap is still read.
    put(at("large"), std::string(65, 'a'));
    const std::pair<const char*, FileRead::Kind> cases[] = {
        {"fifo", FileRead::Kind::NotRegular},  {"folder", FileRead::Kind::NotRegular},
        {"zeros", FileRead::Kind::NotRegular}, {"missing", FileRead::Kind::Missing},
        {"small", FileRead::Kind::Read},       {"exact", FileRead::Kind::Read},
        {"large", FileRead::Kind::TooLarge},
    };
    for (auto [name, kind] : cases) {
        FileRead r = readRegularFile(at(name), 64);
        EXPECT_EQ(r.kind, kind) << name;
        // A missing file comes without an error text, since having no file yet is an ordinary
        // state. A file that is there but refused, for its type or its size, must say why.
        EXPECT_EQ(r.error.empty(), kind == FileRead::Kind::Read || kind == FileRead::Kind::Missing)
            << name;
    }
    EXPECT_EQ(readRegularFile(at("small"), 64).content, "12345");
    EXPECT_NE(readRegularFile(at("folder"), 64).error.find("a directory"), std::string::npos);
}

// Fills the names setAside() would choose first, then sets three files aside in quick succession.
// Each must land under a new name with its own content, and the files already there must keep
// theirs.
TEST_F(PlayerFileTest, ASetAsideFileNeverOverwritesAnEarlierOne) {
    const std::string file = at("board.json");
    // Every name this second and the next could get is taken already, a thousand deep.
    for (std::time_t t : {std::time(nullptr), std::time(nullptr) + 1}) {
        std::tm local{};
        localtime_r(&t, &local);
        char stamp[32];
        // The stamp is local time, such as 20270101-120000. The files made here only stand in the
        // way if their names are built just as setAside() builds them, so the two must change
        // together.
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        std::string base = file + ".damaged-" + stamp;
        put(base, "kept");
        for (int n = 2; n <= 1000; ++n) put(base + "-" + std::to_string(n), "kept");
    }
    // board.json does not exist yet at this point, so the count covers only the 2000 files in the
    // way: for each of the two seconds, the bare name and the endings -2 to -1000.
    const std::size_t before = names().size();
    for (int i = 0; i < 3; ++i) {
        put(file, "damaged " + std::to_string(i));
        std::string why;
        std::string aside = setAside(file, why);
        ASSERT_NE(aside, "") << why;
        EXPECT_EQ(contentOf(aside), "damaged " + std::to_string(i));
    }
    // Three more names, not four: the damaged file is moved, not copied, so board.json itself is
    // gone after each round.
    EXPECT_EQ(names().size(), before + 3);
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string c = contentOf(e.path().string());
        EXPECT_TRUE(c == "kept" || c.rfind("damaged ", 0) == 0) << e.path();
    }
}

TEST_F(PlayerFileTest, OnlyOurOwnStaleTemporaryFilesAreRemoved) {
    // Sets the access and modification times back by the given seconds. The ASSERT inside returns
    // from the lambda only, so a failure is reported but the test runs on.
    auto age = [](const std::string& path, int seconds) {
        struct timeval times[2];
        gettimeofday(&times[0], nullptr);
        times[0].tv_sec -= seconds;
        times[1] = times[0];
        ASSERT_EQ(::utimes(path.c_str(), times), 0);
    };
    put(at("board.json.tmp-a1B2c3"), "old");  // ours, two minutes old
    age(at("board.json.tmp-a1B2c3"), 120);
    put(at("board.json.tmp-Z9y8X7"), "new");  // ours, being written right now
    put(at("notes.tmp-abc"), "old");          // not our pattern
    age(at("notes.tmp-abc"), 120);
    put(at("board.json"), "old");
    age(at("board.json"), 120);
    fs::create_directories(dir / "folder.tmp-QQQQQQ");  // our pattern, but not a file
    age(at("folder.tmp-QQQQQQ"), 120);

    EXPECT_EQ(removeStaleTemporaryFiles(dir.string()), 1);
    // Each survivor has one thing that spares it: board.json has no temporary ending, the Z9y8X7
    // file is too young, notes.tmp-abc has three characters at its end where ours have six, and
    // the last is a folder.
    EXPECT_EQ(names(), (std::set<std::string>{"board.json", "board.json.tmp-Z9y8X7",
                                              "notes.tmp-abc", "folder.tmp-QQQQQQ"}));
    // A folder that does not exist counts as nothing to remove, not as a failure.
    EXPECT_EQ(removeStaleTemporaryFiles(at("no such folder")), 0);
}

TEST_F(PlayerFileTest, UpdateMergesWithWhatIsOnDiskAndSetsDamagedContentAside) {
    PlayerFile file(at("sub/list.txt"), 100);
    // Stands in for a real format check: content holding "bad" counts as damaged, anything else is
    // accepted.
    auto parse = [](const std::string& text) { return text.find("bad") == std::string::npos; };
    // Makes the edit that update() applies. It is handed the current content, or nothing when
    // there is none to build on, and returns the whole new content, not just the added line.
    auto append = [](const char* line) {
        return [line](const std::optional<std::string>& now) { return now.value_or("") + line; };
    };
    EXPECT_TRUE(file.update(parse, append("a\n")).ok());  // directory made on the way
    // Another writer changed the file meanwhile: its line is kept.
    put(at("sub/list.txt"), contentOf(at("sub/list.txt")) + "other\n");
    // The same PlayerFile object wrote "a" earlier, so its own memory would lack "other". The line
    // survives only because update() reads the disk again before it edits.
    EXPECT_TRUE(file.update(parse, append("b\n")).ok());
    EXPECT_EQ(contentOf(at("sub/list.txt")), "a\nother\nb\n");

    put(at("sub/list.txt"), "bad\n");
    EXPECT_TRUE(file.update(parse, append("c\n")).ok());
    // The edit got no content at all, not the damaged text: otherwise "bad" would still stand
    // before "c".
    EXPECT_EQ(contentOf(at("sub/list.txt")), "c\n");
    int damaged = 0;
    for (const auto& e : fs::directory_iterator(dir / "sub"))
        damaged += e.path().filename().string().rfind("list.txt.damaged-", 0) == 0;
    EXPECT_EQ(damaged, 1);

    // Refused, not replaced: a named pipe where the file should be.
    fs::remove(at("sub/list.txt"));
    ASSERT_EQ(::mkfifo(at("sub/list.txt").c_str(), 0644), 0);
    EXPECT_FALSE(file.update(parse, append("d\n")).ok());
    EXPECT_TRUE(fs::is_fifo(dir / "sub" / "list.txt"));
    EXPECT_FALSE(file.load(parse));
}

}  // namespace
