#include "levelfile/LevelChecks.hpp"

#include <algorithm>
#include <cmath>

namespace rolvanes::levelfile {

namespace {

using game::EntryKind;
using game::LevelEntry;
using game::LevelPoint;

double distanceToSegment(LevelPoint p, LevelPoint a, LevelPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// How far inside the fixed ground `p` lies (above 0: inside). Only what never moves counts:
// surfaces and fixed discs. A prop's origin may touch the ground's face (props rest on it), so
// a few units of overlap are allowed before it counts as buried.
double depthInGround(const std::vector<LevelEntry>& entries, LevelPoint p) {
    double deepest = -1e9;
    for (const LevelEntry& e : entries) {
        if (e.kind == EntryKind::Surface)
            deepest = std::max(deepest, e.radius - distanceToSegment(p, e.a, e.b));
        else if (e.kind == EntryKind::Disc)
            deepest = std::max(deepest, e.radius - std::hypot(p.x - e.a.x, p.y - e.a.y));
    }
    return deepest;
}

constexpr double buriedDepth = 8;

bool isParticle(EntryKind k) {
    return k == EntryKind::Disc || k == EntryKind::Ball || k == EntryKind::RopeParticle;
}

// Something to land on below the start: a surface, terrain or platform whose span covers the
// start's x, lower on the screen than the start.
bool groundBelow(const std::vector<LevelEntry>& entries, LevelPoint start) {
    for (const LevelEntry& e : entries) {
        switch (e.kind) {
            case EntryKind::Surface:
            case EntryKind::Terrain:
            case EntryKind::Elevator:
            case EntryKind::Mover: {
                const double lo = std::min(e.a.x, e.b.x) - e.radius;
                const double hi = std::max(e.a.x, e.b.x) + e.radius;
                if (start.x >= lo && start.x <= hi && std::max(e.a.y, e.b.y) + e.radius > start.y)
                    return true;
                break;
            }
            case EntryKind::Disc:
                if (std::fabs(start.x - e.a.x) <= e.radius && e.a.y + e.radius > start.y)
                    return true;
                break;
            default:
                break;
        }
    }
    return false;
}

}  // namespace

void checkLevel(const game::LevelDefinition& level, std::vector<std::string>& errors) {
    const auto& entries = level.entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LevelEntry& e = entries[i];
        const std::string path = "entries[" + std::to_string(i) + "]";
        if (e.kind == EntryKind::RopeLink) {
            // The builders make the entries in order, so a link joins particles made before it.
            for (auto [key, index] : {std::pair{"linkA", e.linkA}, std::pair{"linkB", e.linkB}}) {
                if (index >= static_cast<int>(i))
                    errors.push_back(path + "." + key + ": must name an earlier entry (below " +
                                     std::to_string(i) + ")");
                else if (!isParticle(entries[static_cast<std::size_t>(index)].kind))
                    errors.push_back(path + "." + key + ": entry " + std::to_string(index) +
                                     " is not a disc, ball or rope particle");
            }
            if (e.linkA == e.linkB) errors.push_back(path + ": a link must join two entries");
        }
        if (e.kind == EntryKind::Terrain && !(e.b.x - e.a.x >= 20))
            errors.push_back(path + ".b: must lie at least 20 right of a");
    }
    for (std::size_t i = 0; i < level.props.size(); ++i) {
        const auto& p = level.props[i];
        if (depthInGround(entries, {p.x, p.y}) > buriedDepth)
            errors.push_back("props[" + std::to_string(i) + "].at: inside solid ground");
    }
    if (depthInGround(entries, level.start) > 0) errors.push_back("start: inside solid ground");
    if (!groundBelow(entries, level.start))
        errors.push_back("start: no ground below the start, the tank would fall at once");
    if (!(level.endLine > level.start.x)) errors.push_back("endLine: must lie right of the start");
}

}  // namespace rolvanes::levelfile
