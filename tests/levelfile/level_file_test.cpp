// Level files: the twelve levels written and read back whole, the example of the format doc, and
// what a broken file is told (every problem at once, each with its place in the file).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levelfile/LevelFile.hpp"

namespace {

using rolvanes::game::LevelDefinition;
using rolvanes::game::LevelEntry;
using rolvanes::levelfile::exportLevel;
using rolvanes::levelfile::parseLevel;

// A file that cannot be opened gives an empty string, not an exception; the callers notice it
// through their own checks on the example or the parsed schema.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The ```json block of the format doc.
std::string docExample() {
    const std::string doc = readFile(std::string(ROLVANES_SOURCE_DIR) + "/docs/level-format.md");
    const auto begin = doc.find("```json\n");
    const auto end = doc.find("```", begin + 8);
    // The 8 is the length of the opening fence with its newline. If that fence is not found, begin
    // + 8 wraps round to 7 and the second search may still hit something, so begin has to be
    // tested as well as end.
    if (begin == std::string::npos || end == std::string::npos) return {};
    return doc.substr(begin + 8, end - begin - 8);
}

// Numbers are compared exactly, with no tolerance, so the export must write enough digits to
// restore each double. A field added to LevelEntry goes unchecked here until it is added to this
// list.
bool sameEntry(const LevelEntry& x, const LevelEntry& y) {
    return x.kind == y.kind && x.a.x == y.a.x && x.a.y == y.a.y && x.b.x == y.b.x &&
           x.b.y == y.b.y && x.radius == y.radius && x.material == y.material &&
           x.fixed == y.fixed && x.mass == y.mass && x.displacement == y.displacement &&
           x.friction == y.friction && x.speed == y.speed && x.way == y.way &&
           x.startAngle == y.startAngle && x.centre.x == y.centre.x && x.centre.y == y.centre.y &&
           x.turnRadius == y.turnRadius && x.linkA == y.linkA && x.linkB == y.linkB &&
           x.stiffness == y.stiffness;
}

TEST(LevelFile, EveryBuiltInLevelReadsBackAsItWasWritten) {
    for (int n = 0; n < rolvanes::game::levelCount; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const LevelDefinition original = rolvanes::game::builtInDefinition(n);
        const auto load = parseLevel(exportLevel(original));
        // Stops the test before load.level is dereferenced; errors.front() is evaluated only when
        // the load has failed.
        ASSERT_TRUE(load.ok()) << load.errors.front();
        const LevelDefinition& back = *load.level;
        EXPECT_EQ(back.title, original.title);
        EXPECT_EQ(back.theme, n);
        // The sizes must agree before the loop may index both lists.
        ASSERT_EQ(back.entries.size(), original.entries.size());
        for (std::size_t i = 0; i < back.entries.size(); ++i)
            EXPECT_TRUE(sameEntry(back.entries[i], original.entries[i])) << "entry " << i;
        ASSERT_EQ(back.props.size(), original.props.size());
        for (std::size_t i = 0; i < back.props.size(); ++i) {
            EXPECT_EQ(back.props[i].kind, original.props[i].kind);
            EXPECT_EQ(back.props[i].x, original.props[i].x);
            EXPECT_EQ(back.props[i].y, original.props[i].y);
        }
        EXPECT_EQ(back.start.x, original.start.x);
        EXPECT_EQ(back.start.y, original.start.y);
        EXPECT_EQ(back.endLine, original.endLine);
        EXPECT_EQ(back.groundEnd, original.groundEnd);
        EXPECT_EQ(back.medals.gold, original.medals.gold);
        EXPECT_EQ(back.medals.bronze, original.medals.bronze);
        // Written again, the file is the same to the byte: an export is stable under a load.
        EXPECT_EQ(exportLevel(back), exportLevel(original));
    }
}

TEST(LevelFile, TheFormatDocsExampleLoads) {
    const std::string example = docExample();
    ASSERT_FALSE(example.empty()) << "no ```json block in docs/level-format.md";
    const auto load = parseLevel(example);
    ASSERT_TRUE(load.ok()) << load.errors.front();
    EXPECT_EQ(load.level->title, "First bridge");
    EXPECT_EQ(load.level->props.size(), 4u);
}

// The schema that editors complete from must say what the loader says: the same themes, the same
// kinds of entry, each with the same required fields.
TEST(LevelFile, TheSchemaAsksForWhatTheLoaderAsksFor) {
    // With exceptions turned off, bad or empty text yields a discarded value, which the is_object
    // check then catches.
    const auto schema = nlohmann::json::parse(
        readFile(std::string(ROLVANES_SOURCE_DIR) + "/docs/level.schema.json"), nullptr, false);
    ASSERT_TRUE(schema.is_object());
    std::vector<std::string> themes;
    for (int n = 0; n < rolvanes::game::levelCount; ++n)
        themes.push_back(rolvanes::levelfile::themeName(n));
    // The order counts as well: the enum must list the themes by level number.
    EXPECT_EQ(schema["properties"]["theme"]["enum"].get<std::vector<std::string>>(), themes);

    const auto& kinds = schema["$defs"]["entry"]["oneOf"];
    // A new kind of entry needs this count raised along with the schema.
    ASSERT_EQ(kinds.size(), 9u);
    for (const auto& kind : kinds) {
        const std::string name = kind["properties"]["kind"]["const"];
        SCOPED_TRACE(name);
        nlohmann::json doc = nlohmann::json::parse(docExample());
        // An entry with nothing but its kind makes the loader name each required field as missing.
        // It lands at index 13 because the example has 13 entries, 0 to 12, so a longer example
        // needs a new prefix below.
        doc["entries"].push_back({{"kind", name}});
        std::vector<std::string> missing;
        for (const std::string& e : parseLevel(doc.dump()).errors) {
            const std::string prefix = "entries[13].";
            // rfind from position 0 is a starts-with test. It also ensures that the message is at
            // least 12 characters long, so the subtraction of 9, the length of the ending, cannot
            // wrap. From "entries[13].radius: missing" the part kept is "radius".
            ASSERT_EQ(e.rfind(prefix, 0), 0u) << e;
            ASSERT_EQ(e.substr(e.size() - 9), ": missing") << e;
            missing.push_back(e.substr(prefix.size(), e.size() - 9 - prefix.size()));
        }
        std::vector<std::string> required;
        for (const auto& field : kind["required"])
            if (field != "kind") required.push_back(field.get<std::string>());
        // Only the set of fields matters here, not the order in which either side lists them.
        std::sort(missing.begin(), missing.end());
        std::sort(required.begin(), required.end());
        EXPECT_EQ(missing, required);
    }
}

TEST(LevelFile, ASyntaxErrorSaysItsLineAndColumn) {
    const auto load =
        parseLevel("{\n  \"format\": \"rolvanes-level\",\n  \"version\": 1,\n  oops\n}");
    ASSERT_FALSE(load.ok());
    ASSERT_EQ(load.errors.size(), 1u);
    EXPECT_EQ(load.errors[0].rfind("line 4, column 3: ", 0), 0u) << load.errors[0];

    // A number too large for a double is the parser's to refuse, with its place too.
    std::string huge = docExample();
    // Edited as text so that the parser itself meets the oversized number. The 11 is the length of
    // the point being replaced, and the line and column expected below depend on the layout of the
    // example in the doc.
    huge.replace(huge.find("[2000, 300]"), 11, "[1e999, 300]");
    const auto overflow = parseLevel(huge);
    ASSERT_FALSE(overflow.ok());
    EXPECT_NE(overflow.errors[0].find("line 22, column 32: number overflow"), std::string::npos)
        << overflow.errors[0];
}

// The doc's example with one thing broken, and the error that must name it.
struct Broken {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    const char* patch;  // a JSON Patch (RFC 6902) applied to the example
    const char* error;  // the error expected among those reported
};

// The paths count from 0 into the doc's example, so inserting or reordering entries there means
// renumbering both the patches and the expected messages.
const Broken kBroken[] = {
    {"NegativeRadius", R"([{"op":"replace","path":"/entries/12/radius","value":-4}])",
     "entries[12].radius: must be above 0"},
    {"UnknownKind", R"([{"op":"replace","path":"/entries/2/kind","value":"volcano"}])",
     "entries[2].kind: unknown kind \"volcano\""},
    {"UnknownField", R"([{"op":"add","path":"/entries/1/radiuss","value":3}])",
     "entries[1].radiuss: unknown field"},
    {"MissingField", R"([{"op":"remove","path":"/entries/1/b"}])", "entries[1].b: missing"},
    {"WrongType", R"([{"op":"replace","path":"/entries/11/a","value":"here"}])",
     "entries[11].a: must be a point [x, y]"},
    {"FarAway", R"([{"op":"replace","path":"/entries/11/a/1","value":1e12}])",
     "entries[11].a[1]: must be at most 1000"},
    {"LinkToNothing", R"([{"op":"replace","path":"/entries/8/linkB","value":40}])",
     "entries[8].linkB: must name an earlier entry (below 8)"},
    {"LinkToGround", R"([{"op":"replace","path":"/entries/8/linkB","value":1}])",
     "entries[8].linkB: entry 1 is not a disc, ball or rope particle"},
    {"BuriedStar", R"([{"op":"replace","path":"/props/0/at","value":[800,450]}])",
     "props[0].at: inside solid ground"},
    {"NoGroundAtTheStart", R"([{"op":"replace","path":"/start","value":[-600,80]}])",
     "start: no ground below the start, the tank would fall at once"},
    {"UnknownTheme", R"([{"op":"replace","path":"/theme","value":"moon"}])",
     "theme: must be one of meadow, pasture, clay, snow, frost, redrock, dunes, woods, "
     "glacier, dusk, night, ember"},
    {"NewerVersion", R"([{"op":"replace","path":"/version","value":2}])",
     "version: this level needs a newer game (format version 2)"},
    {"MedalsOutOfOrder", R"([{"op":"replace","path":"/medals/gold","value":30}])",
     "medals: gold, silver and bronze must be in that order of seconds"},
    {"NotAFile", R"([{"op":"replace","path":"/format","value":"something-else"}])",
     "format: must be \"rolvanes-level\""},
};

class BrokenLevel : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenLevel, IsRefusedWithTheErrorAtItsPlace) {
    const Broken& c = GetParam();
    nlohmann::json doc = nlohmann::json::parse(docExample());
    // A replace or remove whose path does not exist throws, so an outdated index fails the test
    // instead of leaving the example unbroken.
    doc = doc.patch(nlohmann::json::parse(c.patch));
    const auto load = parseLevel(doc.dump(2));
    EXPECT_FALSE(load.ok());
    std::string all;
    for (const auto& e : load.errors) all += e + "\n";
    // One broken value may lead to further errors, so the expected text only has to appear
    // somewhere among them.
    EXPECT_NE(all.find(c.error), std::string::npos) << all;
}

INSTANTIATE_TEST_SUITE_P(OneFault, BrokenLevel, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelFile, EveryProblemIsReportedAtOnceInFileOrder) {
    nlohmann::json doc = nlohmann::json::parse(docExample());
    doc["entries"][1]["radius"] = 0;
    doc["entries"][4]["fixed"] = "yes";
    doc["props"][3]["kind"] = "coin";
    const auto load = parseLevel(doc.dump());
    ASSERT_FALSE(load.ok());
    // The full list is compared: an extra error, a missing one or another order fails. All three
    // faults must be found in one pass, entries before props.
    EXPECT_EQ(load.errors, (std::vector<std::string>{
                               "entries[1].radius: must be above 0",
                               "entries[4].fixed: must be true or false",
                               "props[3].kind: must be one of \"star\", \"bomb\", \"fuelCan\"",
                           }));
}

TEST(LevelFile, AFileThatIsNotALevelIsRefusedWithoutACrash) {
    // In turn: no text, roots that are not objects, an object without fields, entries of the wrong
    // type, and bytes that are not valid UTF-8. Each must come back as a failed load with at least
    // one message.
    for (const char* text : {"", "[]", "42", "null", "{}", "{\"entries\": {}}", "\xff\xfe"}) {
        const auto load = parseLevel(text);
        EXPECT_FALSE(load.ok()) << text;
        EXPECT_FALSE(load.errors.empty()) << text;
    }
}

}  // namespace
