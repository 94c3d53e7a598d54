/*
 * Turns the text of a level file into a level definition, or into a list of everything wrong with
 * it. parseLevel works in stages: size, JSON syntax, the shape and range of each field, then
 * checkLevel on the whole. A failure in size or syntax ends the read at once, while field errors
 * gather in one shared vector that the FieldReaders and the read functions append to. The level is
 * handed out only if that vector is still empty at the end, so the placeholder values put in after
 * an error never reach a caller. The theme names and the content digest are kept here too.
 */
#include "levelfile/LevelFile.hpp"

#include <cstdint>
#include <cstdio>

#include "levelfile/LevelChecks.hpp"
#include "levelfile/LevelLimits.hpp"
#include "levelfile/LevelReader.hpp"

namespace rolvanes::levelfile {

namespace {

using detail::FieldReader;
using game::EntryKind;
using game::LevelEntry;
using json = nlohmann::json;

// The position in this table is the theme number, used by themeName one way and by parseLevel the
// other. Reordering it would change the look of existing levels without any error.
const char* const kThemes[game::levelCount] = {"meadow",  "pasture", "clay",  "snow",
                                               "frost",   "redrock", "dunes", "woods",
                                               "glacier", "dusk",    "night", "ember"};

struct KindName {
    const char* name;
    EntryKind kind;
};
// The words readEntry accepts for "kind"; kindName in the exporter writes the same ones.
constexpr KindName kKinds[] = {
    {"surface", EntryKind::Surface},   {"disc", EntryKind::Disc},
    {"ball", EntryKind::Ball},         {"ropeParticle", EntryKind::RopeParticle},
    {"ropeLink", EntryKind::RopeLink}, {"terrain", EntryKind::Terrain},
    {"elevator", EntryKind::Elevator}, {"mover", EntryKind::Mover},
    {"gyral", EntryKind::Gyral},
};

// The DOM parser that keeps where a syntax error is, which the plain parse without exceptions
// throws away.
class PositionedParser : public nlohmann::detail::json_sax_dom_parser<json> {
  public:
    // The false turns exceptions off in the base class, so a syntax error reaches parse_error and
    // ends the parse with false instead of throwing. The text is only viewed, so it must outlive
    // the parser.
    PositionedParser(json& root, std::string_view text)
        : json_sax_dom_parser(root, false), text_(text) {}
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& ex) {
        std::size_t line = 1, column = 1;
        // Position 0 is caught before the subtraction, which would wrap round in an unsigned type;
        // the upper bound keeps the loop inside the text.
        const std::size_t end = std::min(position > 0 ? position - 1 : 0, text_.size());
        for (std::size_t i = 0; i < end; ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        // The library's message is "[json.exception.parse_error.101] parse error at line …:
        // syntax error while parsing value - invalid literal; last read: 'x'": its last part is
        // the one a person needs.
        std::string what = ex.what();
        // The 3 is the length of " - ". A message without that separator only loses its "[json.…]
        // " prefix, whose end is found at the first "] ".
        if (auto dash = what.rfind(" - "); dash != std::string::npos)
            what = what.substr(dash + 3);
        else if (what.rfind("[json.", 0) == 0 && what.find("] ") != std::string::npos)
            what = what.substr(what.find("] ") + 2);
        (void)token;
        // Kept in the object because the base call below only reports failure; parseLevel picks
        // the message up after the parse.
        message =
            "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
        return json_sax_dom_parser::parse_error(position, token, ex);
    }
    std::string message;

  private:
    std::string_view text_;
};

// Reads one entry and always returns one, filled as far as it could be read. The caller appends it
// even after an error, which does no harm because the recorded error keeps the whole level from
// being returned.
LevelEntry readEntry(const json& value, const std::string& path, std::vector<std::string>& errors) {
    LevelEntry e;
    if (!value.is_object()) {
        errors.push_back(path + ": must be an object");
        return e;
    }
    auto kindField = value.find("kind");
    if (kindField == value.end()) {
        errors.push_back(path + ".kind: missing");
        return e;
    }
    if (!kindField->is_string()) {
        errors.push_back(path + ".kind: must be a string");
        return e;
    }
    bool known = false;
    for (const KindName& k : kKinds)
        if (*kindField == k.name) {
            e.kind = k.kind;
            known = true;
        }
    // Without a known kind the other fields mean nothing, so they are not reported one by one.
    if (!known) {
        errors.push_back(path + ".kind: unknown kind " + kindField->dump());
        return e;
    }
    // Created only once the kind is known: when it goes out of scope, its destructor reports every
    // field not asked for, and which fields those are depends on the kind. A "radius" on a
    // ropeLink is thus an unknown field.
    FieldReader r(value, path, errors);
    (void)r.field("kind");
    namespace L = limits;
    using game::GroundMaterial;
    switch (e.kind) {
        case EntryKind::Surface:
            e.a = r.point("a", L::x, L::y);
            e.b = r.point("b", L::x, L::y);
            e.radius = r.number("radius", L::surfaceRadius);
            e.material = r.material("material", GroundMaterial::None);
            break;
        case EntryKind::Disc:
            e.a = r.point("a", L::x, L::y);
            e.radius = r.number("radius", L::surfaceRadius);
            e.material = r.material("material", GroundMaterial::None);
            break;
        case EntryKind::Ball:
            e.a = r.point("a", L::x, L::y);
            e.radius = r.number("radius", L::particleRadius);
            e.material = r.material("material", GroundMaterial::None);
            // Optional; 0 marks a mass that was not given, and the exporter leaves it out again.
            e.mass = r.number("mass", L::mass, 0);
            break;
        case EntryKind::RopeParticle:
            e.a = r.point("a", L::x, L::y);
            e.radius = r.number("radius", L::particleRadius);
            e.material = r.material("material", GroundMaterial::None);
            e.fixed = r.boolean("fixed", false);
            break;
        case EntryKind::RopeLink:
            // The range here comes from the format's limit, 0 to 1999, and not from this file's
            // own count, since later entries have not been read yet. A link to 1500 in a file of
            // ten entries passes this step.
            e.linkA = r.integer("linkA", 0, static_cast<int>(L::maxEntries) - 1);
            e.linkB = r.integer("linkB", 0, static_cast<int>(L::maxEntries) - 1);
            e.stiffness = r.number("stiffness", L::stiffness);
            break;
        case EntryKind::Terrain:
            e.a = r.point("a", L::x, L::y);
            e.b = r.point("b", L::x, L::y);
            e.radius = r.number("radius", L::terrainRadius);
            e.displacement = r.number("displacement", L::displacement);
            // The fallback is not range checked, so -1, outside the allowed 0 to 10, can mark a
            // friction that was left out and stay distinct from a given 0.
            e.friction = r.number("friction", L::friction, -1);
            break;
        case EntryKind::Elevator:
        case EntryKind::Mover:
        case EntryKind::Gyral:
            e.a = r.point("a", L::x, L::y);
            e.b = r.point("b", L::x, L::y);
            e.radius = r.number("radius", L::platformRadius);
            // Gyrals have a lower ceiling: a speed of 48 is accepted for an elevator or a mover
            // (at most 50) but not for a gyral (at most 45).
            e.speed =
                r.number("speed", e.kind == EntryKind::Gyral ? L::gyralSpeed : L::platformSpeed);
            e.way = r.boolean("way");
            // Moving platforms are always road.
            e.material = GroundMaterial::Road;
            if (e.kind == EntryKind::Gyral) {
                e.startAngle = r.number("startAngle", L::angle);
                e.centre = r.point("centre", L::x, L::y);
                e.turnRadius = r.number("turnRadius", L::turnRadius);
            }
            break;
    }
    return e;
}

// Starts from a star at the origin so that every path returns a complete value. After a bad kind
// the position is still read, so both problems show up in one pass.
game::PropPlacement readProp(const json& value, const std::string& path,
                             std::vector<std::string>& errors) {
    game::PropPlacement p{game::PropKind::Star, 0, 0};
    if (!value.is_object()) {
        errors.push_back(path + ": must be an object");
        return p;
    }
    FieldReader r(value, path, errors);
    const std::string kind = r.text("kind", 32);
    // text() has already reported a kind that is missing or not a string, so the last branch
    // speaks up only for a string that is none of the three words.
    if (kind == "star")
        p.kind = game::PropKind::Star;
    else if (kind == "bomb")
        p.kind = game::PropKind::Bomb;
    else if (kind == "fuelCan")
        p.kind = game::PropKind::Jerrican;
    else if (r.has("kind") && value["kind"].is_string())
        r.error("kind", "must be one of \"star\", \"bomb\", \"fuelCan\"");
    const game::LevelPoint at = r.point("at", limits::x, limits::y);
    p.x = at.x;
    p.y = at.y;
    return p;
}

// A null value means the file has no medals, which is allowed and leaves the level's defaults
// alone. Once the object is there, all three times are required.
void readMedals(const json* value, game::LevelDefinition& level, std::vector<std::string>& errors) {
    if (!value) return;
    if (!value->is_object()) {
        errors.push_back("medals: must be an object");
        return;
    }
    FieldReader r(*value, "medals", errors);
    level.medals.gold = r.integer("gold", 1, limits::maxSeconds);
    level.medals.silver = r.integer("silver", 1, limits::maxSeconds);
    level.medals.bronze = r.integer("bronze", 1, limits::maxSeconds);
    // Equal times pass: 30, 30, 45 is in order, 40, 30, 45 is not.
    if (!(level.medals.gold <= level.medals.silver && level.medals.silver <= level.medals.bronze))
        errors.push_back("medals: gold, silver and bronze must be in that order of seconds");
}

}  // namespace

std::string themeName(int theme) {
    return theme >= 0 && theme < game::levelCount ? kThemes[theme] : "";
}

std::string contentHash(std::string_view bytes) {
    // 64-bit FNV-1a: not for security, only to tell one version of a file from another.
    std::uint64_t h = 0xcbf29ce484222325ull;
    // The bytes must be unsigned: a signed char of 0x80 or more would be sign-extended and flip
    // the upper bits of the hash. The XOR comes before the multiplication, and the product wraps
    // modulo 2^64. Since bests and ghosts are kept under the result, any change here would cut
    // them off from their levels. Empty input gives the starting value, cbf29ce484222325.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    // Sixteen digits and the terminating null. The zero padding keeps the length fixed even for a
    // small hash.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

LevelLoad parseLevel(std::string_view text) {
    LevelLoad load;
    // A file of exactly 4194304 bytes is still read.
    if (text.size() > maxFileBytes) {
        load.errors.push_back("the file is larger than " + std::to_string(maxFileBytes) + " bytes");
        return load;
    }
    json root;
    PositionedParser parser(root, text);
    if (!json::sax_parse(text, &parser, nlohmann::detail::input_format_t::json, false) ||
        root.is_discarded()) {
        load.errors.push_back(parser.message.empty() ? "not a JSON document" : parser.message);
        return load;
    }
    if (!root.is_object()) {
        load.errors.push_back("the file must hold one JSON object");
        return load;
    }
    auto level = std::make_shared<game::LevelDefinition>();
    std::vector<std::string>& errors = load.errors;
    {
        // The inner block matters: the reader's destructor adds the errors for unknown top-level
        // fields, and it has to run before errors.empty() is tested below. The empty path makes
        // names appear bare, as "title".
        FieldReader r(root, "", errors);
        // Only a string with the wrong content is reported here; text() has dealt with a missing
        // field or another type.
        if (r.text("format", 64) != formatName && root.contains("format") &&
            root["format"].is_string())
            r.error("format", std::string("must be \"") + formatName + "\"");
        // A higher version gets a message of its own, so the player learns that the game is too
        // old rather than that a number is out of range. That branch bypasses integer(), so it
        // asks for the field by hand to mark it as seen; otherwise the destructor would call
        // "version" unknown as well.
        if (root.contains("version") && root["version"].is_number_integer() &&
            root["version"].get<long long>() > formatVersion) {
            r.error("version", "this level needs a newer game (format version " +
                                   root["version"].dump() + ")");
            (void)r.field("version");
        } else {
            r.integer("version", formatVersion, formatVersion);
        }
        level->title = r.text("title", limits::maxTitle);
        const std::string theme = r.text("theme", 32);
        // -1 means no match yet. If it stays so, the error is recorded and the theme goes back to
        // 0, a valid index.
        level->theme = -1;
        for (int i = 0; i < game::levelCount; ++i)
            if (theme == kThemes[i]) level->theme = i;
        if (level->theme < 0) {
            if (root.contains("theme") && root["theme"].is_string()) {
                std::string names;
                for (const char* n : kThemes) names += std::string(names.empty() ? "" : ", ") + n;
                r.error("theme", "must be one of " + names);
            }
            level->theme = 0;
        }
        level->start = r.point("start", limits::x, limits::y);
        level->endLine = r.number("endLine", limits::endLine);
        // Optional: a file without it gets 13000, while a given value must lie from 640 to 13600.
        level->groundEnd = r.number("groundEnd", limits::groundEnd, 13000);
        readMedals(r.optionalField("medals"), *level, errors);
        if (const json* entries = r.field("entries")) {
            if (!entries->is_array()) {
                // The count is checked before any entry is read, so an oversized list costs one
                // error instead of being read through. Up to 2000 entries pass.
                r.error("entries", "must be an array");
            } else if (entries->size() > limits::maxEntries) {
                r.error("entries", "at most " + std::to_string(limits::maxEntries) + " entries");
            } else {
                for (std::size_t i = 0; i < entries->size(); ++i)
                    level->entries.push_back(
                        readEntry((*entries)[i], "entries[" + std::to_string(i) + "]", errors));
            }
        }
        // Unlike the entries, props may be left out altogether, which gives a level without any.
        if (const json* props = r.optionalField("props")) {
            if (!props->is_array()) {
                r.error("props", "must be an array");
            } else if (props->size() > limits::maxProps) {
                r.error("props", "at most " + std::to_string(limits::maxProps) + " props");
            } else {
                for (std::size_t i = 0; i < props->size(); ++i)
                    level->props.push_back(
                        readProp((*props)[i], "props[" + std::to_string(i) + "]", errors));
            }
        }
    }
    // Runs only on a level whose fields all read well; otherwise the placeholders left by failed
    // fields would set off further errors about values the file never held.
    if (errors.empty()) checkLevel(*level, errors);
    // The one place where the level is set, which is what ok() tests.
    if (errors.empty()) load.level = std::move(level);
    return load;
}

}  // namespace rolvanes::levelfile
