// The writer of level files: one field or entry a line, in the order the format doc lists them,
// so that a person can find and edit an entry in any text editor and a diff shows what changed.
#include <nlohmann/json.hpp>

#include "levelfile/LevelFile.hpp"

namespace rolvanes::levelfile {

namespace {

using game::EntryKind;
using game::LevelEntry;
using json = nlohmann::ordered_json;

// A point is an array of exactly two numbers, x first, the only shape FieldReader::point accepts.
json point(const game::LevelPoint& p) {
    return json::array({p.x, p.y});
}

// These words must stay the same as those in FieldReader::material, or an exported level is
// refused when read back. None leaves the switch and shares the final return, so a value outside
// the enum also gives "none".
const char* materialName(game::GroundMaterial m) {
    switch (m) {
        case game::GroundMaterial::Sand:
            return "sand";
        case game::GroundMaterial::Ice:
            return "ice";
        case game::GroundMaterial::Road:
            return "road";
        case game::GroundMaterial::RunUp:
            return "runUp";
        case game::GroundMaterial::None:
            break;
    }
    return "none";
}

// Each word here has its twin in kKinds, which readEntry searches; a new kind needs both. The
// return after the switch is reached only by a value outside the enum.
const char* kindName(EntryKind k) {
    switch (k) {
        case EntryKind::Surface:
            return "surface";
        case EntryKind::Disc:
            return "disc";
        case EntryKind::Ball:
            return "ball";
        case EntryKind::RopeParticle:
            return "ropeParticle";
        case EntryKind::RopeLink:
            return "ropeLink";
        case EntryKind::Terrain:
            return "terrain";
        case EntryKind::Elevator:
            return "elevator";
        case EntryKind::Mover:
            return "mover";
        case EntryKind::Gyral:
            return "gyral";
    }
    return "surface";
}

// Writes for each kind just the fields that readEntry asks for with that kind, because its
// FieldReader reports any other field as unknown. The ordered JSON type keeps insertion order, so
// the order of these assignments is the order in the file.
json entry(const LevelEntry& e) {
    json j = {{"kind", kindName(e.kind)}};
    switch (e.kind) {
        case EntryKind::Surface:
            j["a"] = point(e.a);
            j["b"] = point(e.b);
            j["radius"] = e.radius;
            j["material"] = materialName(e.material);
            break;
        case EntryKind::Disc:
            j["a"] = point(e.a);
            j["radius"] = e.radius;
            j["material"] = materialName(e.material);
            break;
        case EntryKind::Ball:
            j["a"] = point(e.a);
            j["radius"] = e.radius;
            j["material"] = materialName(e.material);
            // Mass 0 is what readEntry fills in when the field is left out, so leaving it out here
            // loses nothing.
            if (e.mass > 0) j["mass"] = e.mass;
            break;
        case EntryKind::RopeParticle:
            j["a"] = point(e.a);
            j["radius"] = e.radius;
            j["material"] = materialName(e.material);
            j["fixed"] = e.fixed;
            break;
        case EntryKind::RopeLink:
            j["linkA"] = e.linkA;
            j["linkB"] = e.linkB;
            j["stiffness"] = e.stiffness;
            break;
        case EntryKind::Terrain:
            j["a"] = point(e.a);
            j["b"] = point(e.b);
            j["radius"] = e.radius;
            j["displacement"] = e.displacement;
            // A negative friction stands for a field that was left out (readEntry's fallback is
            // -1), and writing it would fail the 0 to 10 range. Friction 0 is a real value and is
            // written.
            if (e.friction >= 0) j["friction"] = e.friction;
            break;
        // The material is not written for these kinds: readEntry sets Road itself and would report
        // a "material" field as unknown.
        case EntryKind::Elevator:
        case EntryKind::Mover:
        case EntryKind::Gyral:
            j["a"] = point(e.a);
            j["b"] = point(e.b);
            j["radius"] = e.radius;
            j["speed"] = e.speed;
            j["way"] = e.way;
            if (e.kind == EntryKind::Gyral) {
                j["startAngle"] = e.startAngle;
                j["centre"] = point(e.centre);
                j["turnRadius"] = e.turnRadius;
            }
            break;
    }
    return j;
}

// The words are those readProp compares with; note that Jerrican is "fuelCan" in files.
const char* propName(game::PropKind k) {
    switch (k) {
        case game::PropKind::Bomb:
            return "bomb";
        case game::PropKind::Jerrican:
            return "fuelCan";
        case game::PropKind::Star:
            break;
    }
    return "star";
}

// dump() without an indent keeps an entry on one line, and the separator goes before every entry
// but the first, so no comma trails the last. Two entries give "[", two indented lines and "  ]";
// an empty list closes at once as "[]". `last` drops the comma after the final list of the object.
template <class List, class Each>
void writeList(std::string& out, const char* key, const List& list, Each each, bool last) {
    out += std::string("  \"") + key + "\": [";
    for (std::size_t i = 0; i < list.size(); ++i) {
        out += i == 0 ? "\n    " : ",\n    ";
        out += each(list[i]).dump();
    }
    out += list.empty() ? "]" : "\n  ]";
    out += last ? "\n" : ",\n";
}

}  // namespace

std::string exportLevel(const game::LevelDefinition& level) {
    std::string out = "{\n";
    // Ends with a comma every time, which is valid only because the two lists always follow the
    // single fields.
    auto field = [&out](const char* key, const json& value) {
        out += std::string("  \"") + key + "\": " + value.dump() + ",\n";
    };
    field("format", formatName);
    field("version", formatVersion);
    field("title", level.title);
    field("theme", themeName(level.theme));
    field("start", point(level.start));
    field("endLine", level.endLine);
    field("groundEnd", level.groundEnd);
    // readMedals takes times from 1 second up, so a level without medal times must leave the field
    // out rather than write zeros.
    if (level.medals.bronze > 0)
        field("medals", json{{"gold", level.medals.gold},
                             {"silver", level.medals.silver},
                             {"bronze", level.medals.bronze}});
    writeList(out, "entries", level.entries, entry, false);
    writeList(
        out, "props", level.props,
        [](const game::PropPlacement& p) {
            return json{{"kind", propName(p.kind)}, {"at", json::array({p.x, p.y})}};
        },
        true);
    out += "}\n";
    return out;
}

}  // namespace rolvanes::levelfile
