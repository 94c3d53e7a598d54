#include "game/Tank/TankLook.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "game/Tank/Tank.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/particles/WheelParticle.hpp"
#include "runtime/Event.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Shape.hpp"

namespace rolvanes::game {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double DEGREES = 180 / PI;

constexpr int REAR_WHEEL = 0;
constexpr int FRONT_WHEEL = Tank::WHEELS - 1;
constexpr int BODY_REAR = 6;
constexpr int BODY_CENTRE = 7;
constexpr int BODY_FRONT = 8;
constexpr int HEAD = 9;

// Where the art draws the turret's base and how high it rises from there (TankArt).
constexpr double TURRET_X = 4.6;
constexpr double TURRET_BASE = -23.4;
constexpr double TURRET_HEIGHT = 56;
constexpr double TURRET_MIN_SCALE = 0.35;
constexpr double TURRET_MAX_SCALE = 1.15;
constexpr double TURRET_MAX_SHIFT = 20;
constexpr double TURRET_MAX_TILT = 15;  // degrees
// How far the roof reaches beyond the upper body points' centres: inside their radius of 12,
// outline included.
constexpr double TURRET_REACH = 10;
// The aerial's root on the turret (turret units) and how far it folds back on a tank on its back.
constexpr double AERIAL_X = -46;
constexpr double AERIAL_Y = -50;
constexpr double AERIAL_FOLD = -150;
constexpr double FOLD_FROM = 45;  // degrees of roll where the aerial starts to fold
constexpr double FOLD_OVER = 60;  // degrees of roll over which it folds down

// The belt's rubber and its inner tread line, as the art's wheels are inked.
constexpr int BELT_INK = 0x1F2630;
constexpr int BELT_RUBBER = 0x3A4047;
constexpr int BELT_TREAD = 0x5E6770;
constexpr double BELT_INK_WIDTH = 2.5;
constexpr double TREAD_INSET = 4;

constexpr int RIM_POINTS = 16;  // per wheel: a 20-unit rim strays 0.4 units from its polygon

double wrapDegrees(double d) {
    d = std::fmod(d, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

double bearing(double fromX, double fromY, double toX, double toY) {
    return std::atan2(toY - fromY, toX - fromX) * DEGREES;
}

template <class T>
std::shared_ptr<T> pieceOf(runtime::MovieClip& clip, const char* name) {
    auto piece = std::dynamic_pointer_cast<T>(clip.getChildByName(name));
    if (!piece) throw std::logic_error(std::string("TankClip needs a piece named '") + name + "'");
    return piece;
}

// The tank's particles at rest, in the frame the art draws in: around the body centre and turned
// as the hull is turned at rest (the line from the rear to the front wheel).
struct RestPose {
    double hubX[Tank::WHEELS], hubY[Tank::WHEELS];
    double meanX = 0, meanY = 0;        // the hubs' centre
    double pointsX = 0, pointsY = 0;    // the two upper body points' centre
    double pointsDegrees = 0;           // the bearing from the rear one to the front one
    double local(int i, bool y) const;  // any particle
    double degrees = 0;

    RestPose() {
        const auto& m = Tank::model;
        degrees = bearing(m[REAR_WHEEL].x, m[REAR_WHEEL].y, m[FRONT_WHEEL].x, m[FRONT_WHEEL].y);
        for (int i = 0; i < Tank::WHEELS; ++i) {
            hubX[i] = local(i, false);
            hubY[i] = local(i, true);
            meanX += hubX[i] / Tank::WHEELS;
            meanY += hubY[i] / Tank::WHEELS;
        }
        pointsX = (local(BODY_REAR, false) + local(BODY_FRONT, false)) / 2;
        pointsY = (local(BODY_REAR, true) + local(BODY_FRONT, true)) / 2;
        pointsDegrees = bearing(local(BODY_REAR, false), local(BODY_REAR, true),
                                local(BODY_FRONT, false), local(BODY_FRONT, true));
    }
};

double RestPose::local(int i, bool y) const {
    const auto& m = Tank::model;
    const double a = -degrees / DEGREES;
    const double dx = m[i].x - m[BODY_CENTRE].x, dy = m[i].y - m[BODY_CENTRE].y;
    return y ? dx * std::sin(a) + dy * std::cos(a) : dx * std::cos(a) - dy * std::sin(a);
}

const RestPose& rest() {
    static const RestPose pose;
    return pose;
}

struct Vec {
    double x, y;
};

double cross(Vec o, Vec a, Vec b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex outline round the wheels' rims grown by `gap`, as a closed polygon in `out`;
// returns its corner count. Andrew's monotone chain over points on every rim; fixed storage, so
// a belt drawn every frame allocates nothing.
template <std::size_t N, std::size_t M>
int beltOutline(const std::array<Vec, Tank::WHEELS>& hubs, const double (&radius)[Tank::WHEELS],
                double gap, std::array<Vec, N>& points, std::array<Vec, M>& out) {
    static_assert(N == Tank::WHEELS * RIM_POINTS && M == 2 * N);
    std::size_t n = 0;
    for (int w = 0; w < Tank::WHEELS; ++w) {
        for (int k = 0; k < RIM_POINTS; ++k) {
            const double a = 2 * PI * k / RIM_POINTS;
            const double r = radius[w] + gap;
            points[n++] = {hubs[w].x + r * std::cos(a), hubs[w].y + r * std::sin(a)};
        }
    }
    std::sort(points.begin(), points.end(),
              [](Vec a, Vec b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    int k = 0;
    for (std::size_t i = 0; i < n; ++i) {
        while (k >= 2 && cross(out[k - 2], out[k - 1], points[i]) <= 0) --k;
        out[k++] = points[i];
    }
    for (std::size_t i = n - 1, lower = k + 1; i-- > 0;) {
        while (k >= static_cast<int>(lower) && cross(out[k - 2], out[k - 1], points[i]) <= 0) --k;
        out[k++] = points[i];
    }
    return k - 1;  // the last corner repeats the first
}

void tracePolygon(runtime::Graphics& g, const Vec* corners, int count) {
    g.moveTo(corners[0].x, corners[0].y);
    for (int i = 1; i < count; ++i) g.lineTo(corners[i].x, corners[i].y);
    g.lineTo(corners[0].x, corners[0].y);
}

}  // namespace

TankLook::Point TankLook::Frame::toLocal(Point p) const {
    const double dx = p.x - origin.x, dy = p.y - origin.y;
    return {dx * cos + dy * sin, -dx * sin + dy * cos};
}

TankLook::Point TankLook::Frame::toScene(Point local) const {
    return {origin.x + local.x * cos - local.y * sin, origin.y + local.x * sin + local.y * cos};
}

TankLook::~TankLook() {
    Unbind();
}

void TankLook::bindPieces(const std::shared_ptr<runtime::MovieClip>& clip) {
    belt = pieceOf<runtime::Shape>(*clip, "belt");
    hull = pieceOf<runtime::DisplayObject>(*clip, "hull");
    turret = pieceOf<runtime::DisplayObject>(*clip, "turret");
    aerial = pieceOf<runtime::DisplayObject>(*clip, "aerial");
    smoke = pieceOf<runtime::DisplayObject>(*clip, "smoke");
    bodyCarrier = pieceOf<runtime::DisplayObject>(*clip, "body");
    headCarrier = pieceOf<runtime::DisplayObject>(*clip, "head");
    const char* const wheelNames[] = {"wheel0", "wheel1", "wheel2", "wheel3", "wheel4", "wheel5"};
    for (int i = 0; i < Tank::WHEELS; ++i)
        wheels[static_cast<std::size_t>(i)] = pieceOf<runtime::DisplayObject>(*clip, wheelNames[i]);
    const char* const names[] = {"wreckRear", "wreckMiddle", "wreckFront", "wreckTurret"};
    // The first two carriers give a piece its turn: wheels that come to rest side by side on the
    // road lay their piece flat.
    const int carriers[][3] = {{REAR_WHEEL, 1, BODY_REAR},
                               {2, 3, BODY_CENTRE},
                               {4, FRONT_WHEEL, BODY_FRONT},
                               {BODY_REAR, BODY_FRONT, HEAD}};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Piece& piece = pieces[i];
        piece.display = pieceOf<runtime::DisplayObject>(*clip, names[i]);
        piece.a = carriers[i][0];
        piece.b = carriers[i][1];
        piece.c = carriers[i][2];
    }
    clipObj = clip;
    showIntact();
}

void TankLook::showIntact() {
    wrecked = false;
    beltDrawn = false;
    for (auto* piece : {hull.get(), turret.get(), aerial.get()}) piece->visible = true;
    belt->visible = true;
    for (const Piece& piece : pieces) piece.display->visible = false;
    smoke->visible = false;
}

void TankLook::Bind(const Tank& tank, const std::shared_ptr<runtime::MovieClip>& clip) {
    Unbind();
    if (!clip || !tank.assembly()) throw std::logic_error("TankLook::Bind needs a built tank");
    bindPieces(clip);
    // By the tank's own handles: the assembly's list is in no fixed order once the world steps.
    for (int i = 0; i < Tank::WHEELS; ++i)
        particles[static_cast<std::size_t>(i)] = tank.Wheels()[static_cast<std::size_t>(i)].get();
    particles[BODY_REAR] = tank.BodyRear().get();
    particles[BODY_CENTRE] = tank.BodyCentre().get();
    particles[BODY_FRONT] = tank.BodyFront().get();
    particles[HEAD] = tank.head.get();
    tankObj = &tank;
    posed = false;
    Update();
    clipObj->addEventListener(runtime::Event::ENTER_FRAME, this, &TankLook::Update);
}

void TankLook::BindPosed(const std::shared_ptr<runtime::MovieClip>& clip) {
    Unbind();
    if (!clip) throw std::logic_error("TankLook::BindPosed needs a clip");
    bindPieces(clip);
    posed = true;
}

void TankLook::Unbind() {
    if (clipObj) clipObj->removeEventListener(runtime::Event::ENTER_FRAME, this, &TankLook::Update);
    clipObj.reset();
    tankObj = nullptr;
    posed = false;
}

void TankLook::Capture(TankPose& out) const {
    if (!tankObj) return;
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const auto& pos = particles[i]->pos;
        out.points[i] = {pos->x, pos->y};
    }
    // The physics has turned the wheels' pictures already: that turn is what is seen.
    for (std::size_t i = 0; i < wheels.size(); ++i) out.wheelDegrees[i] = wheels[i]->rotation;
    out.wrecked = wrecked;
}

TankLook::Point TankLook::particle(int index) const {
    const TankPose::Point& p = pose.points[static_cast<std::size_t>(index)];
    return {p.x, p.y};
}

TankLook::Frame TankLook::wheelFrame() const {
    Frame f;
    const Point rear = particle(REAR_WHEEL), front = particle(FRONT_WHEEL);
    f.degrees = bearing(rear.x, rear.y, front.x, front.y);
    f.cos = std::cos(f.degrees / DEGREES);
    f.sin = std::sin(f.degrees / DEGREES);
    Point mean;
    for (int i = 0; i < Tank::WHEELS; ++i) {
        const Point hub = particle(i);
        mean.x += hub.x / Tank::WHEELS;
        mean.y += hub.y / Tank::WHEELS;
    }
    // The hubs' centre sits where it sits at rest relative to the body centre.
    f.origin = {mean.x - (rest().meanX * f.cos - rest().meanY * f.sin),
                mean.y - (rest().meanX * f.sin + rest().meanY * f.cos)};
    return f;
}

void TankLook::Update() {
    if (!tankObj || !tankObj->assembly()) return;
    Capture(pose);
    if (wrecked)
        placeWreck();
    else
        placeIntact();
}

void TankLook::Show(const TankPose& shown) {
    if (!posed) return;
    pose = shown;
    if (pose.wrecked != wrecked) {
        if (pose.wrecked) {
            // As the live tank breaks: its look was placed whole in that frame first.
            placeIntact();
            startWreck();
        } else {
            showIntact();  // the next life's tank
            placeIntact();
        }
    } else if (wrecked) {
        placeWreck();
    } else {
        placeIntact();
    }
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        wheels[i]->x = pose.points[i].x;
        wheels[i]->y = pose.points[i].y;
        wheels[i]->rotation = pose.wheelDegrees[i];
    }
    // The carriers are not drawn, but a camera follows the body.
    const double degrees = wheelFrame().degrees;
    const Point body = particle(BODY_CENTRE), head = particle(HEAD);
    bodyCarrier->x = body.x;
    bodyCarrier->y = body.y;
    headCarrier->x = head.x;
    headCarrier->y = head.y;
    bodyCarrier->rotation = headCarrier->rotation = degrees;
}

void TankLook::placeIntact() {
    const Frame f = wheelFrame();
    for (auto* piece : {static_cast<runtime::DisplayObject*>(belt.get()), hull.get()}) {
        piece->x = f.origin.x;
        piece->y = f.origin.y;
        piece->rotation = f.degrees;
    }
    drawBelt(f);

    // The turret fills the height between the deck and the upper body points' outer side.
    const Point rearPoint = f.toLocal(particle(BODY_REAR));
    const Point frontPoint = f.toLocal(particle(BODY_FRONT));
    const double pointsX = (rearPoint.x + frontPoint.x) / 2;
    const double pointsY = (rearPoint.y + frontPoint.y) / 2;
    const double top = pointsY - TURRET_REACH;
    const double scale =
        std::clamp((TURRET_BASE - top) / TURRET_HEIGHT, TURRET_MIN_SCALE, TURRET_MAX_SCALE);
    const double shift = std::clamp(pointsX - rest().pointsX, -TURRET_MAX_SHIFT, TURRET_MAX_SHIFT);
    const Point base = f.toScene({TURRET_X + shift, TURRET_BASE});
    turret->x = base.x;
    turret->y = base.y;
    // Tilted with the line through the two points, so that its roof lies along them.
    const double tilt = std::clamp(
        bearing(rearPoint.x, rearPoint.y, frontPoint.x, frontPoint.y) - rest().pointsDegrees,
        -TURRET_MAX_TILT, TURRET_MAX_TILT);
    turret->rotation = f.degrees + tilt;
    turret->scaleY = scale;

    const double t = tilt / DEGREES, ax = AERIAL_X, ay = AERIAL_Y * scale;
    const Point root = f.toScene({TURRET_X + shift + ax * std::cos(t) - ay * std::sin(t),
                                  TURRET_BASE + ax * std::sin(t) + ay * std::cos(t)});
    const double roll = std::abs(wrapDegrees(f.degrees));
    const double fold = std::clamp((roll - FOLD_FROM) / FOLD_OVER, 0.0, 1.0);
    aerial->x = root.x;
    aerial->y = root.y;
    aerial->rotation = f.degrees + AERIAL_FOLD * fold;
}

void TankLook::drawBelt(const Frame& f) {
    std::array<Vec, Tank::WHEELS> hubs{};
    bool same = beltDrawn;
    for (int i = 0; i < Tank::WHEELS; ++i) {
        const Point local = f.toLocal(particle(i));
        hubs[i] = {local.x, local.y};
        same = same && local.x == beltHubs[i].x && local.y == beltHubs[i].y;
        beltHubs[i] = local;
    }
    if (same) return;
    beltDrawn = true;
    double radius[Tank::WHEELS];
    for (int i = 0; i < Tank::WHEELS; ++i) radius[i] = Tank::model[i].radius;

    std::array<Vec, Tank::WHEELS * RIM_POINTS> points{};
    std::array<Vec, 2 * Tank::WHEELS * RIM_POINTS> corners{};
    runtime::Graphics& g = belt->graphics();
    g.clear();
    g.lineStyle(BELT_INK_WIDTH, BELT_INK);
    g.beginFill(BELT_RUBBER);
    tracePolygon(g, corners.data(), beltOutline(hubs, radius, BELT_GAP, points, corners));
    g.endFill();
    g.lineStyle(1.5, BELT_TREAD);
    tracePolygon(g, corners.data(), beltOutline(hubs, radius, -TREAD_INSET, points, corners));
}

void TankLook::Wreck() {
    if (!tankObj || !tankObj->assembly() || wrecked) return;
    Capture(pose);
    startWreck();
}

void TankLook::startWreck() {
    const Frame f = wheelFrame();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Piece& piece = pieces[i];
        const Point a = particle(piece.a), b = particle(piece.b), c = particle(piece.c);
        const Point centre{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3};
        // The piece's origin where the intact drawing had it, kept relative to its carriers;
        // the last piece is the turret, the others are cut from the hull.
        const bool isTurret = i + 1 == pieces.size();
        const Point origin = isTurret ? Point{turret->x, turret->y} : f.origin;
        const double dx = origin.x - centre.x, dy = origin.y - centre.y;
        piece.rest = {dx * f.cos + dy * f.sin, -dx * f.sin + dy * f.cos};
        piece.startDegrees = f.degrees;
        piece.startBearing = bearing(a.x, a.y, b.x, b.y);
        piece.display->visible = true;
    }
    for (auto* piece :
         {static_cast<runtime::DisplayObject*>(belt.get()), hull.get(), turret.get(), aerial.get()})
        piece->visible = false;
    wrecked = true;
    smokeFrame = 0;
    smokeStart = f.toScene({0, -20});
    smoke->visible = true;
    placeWreck();
}

void TankLook::placeWreck() {
    for (const Piece& piece : pieces) {
        const Point a = particle(piece.a), b = particle(piece.b), c = particle(piece.c);
        const double degrees =
            piece.startDegrees + wrapDegrees(bearing(a.x, a.y, b.x, b.y) - piece.startBearing);
        const double cs = std::cos(degrees / DEGREES), sn = std::sin(degrees / DEGREES);
        piece.display->x = (a.x + b.x + c.x) / 3 + piece.rest.x * cs - piece.rest.y * sn;
        piece.display->y = (a.y + b.y + c.y) / 3 + piece.rest.x * sn + piece.rest.y * cs;
        piece.display->rotation = degrees;
        // No piece reaches below the particles that carry it, so none shows in the ground.
        double floor = -1e300;
        for (int carrier : {piece.a, piece.b, piece.c})
            floor = std::max(floor, particle(carrier).y + Tank::model[carrier].radius);
        const double bottom = piece.display->getBounds(clipObj.get()).bottom();
        if (bottom > floor) piece.display->y -= bottom - floor;
    }
    if (smokeFrame > SMOKE_FRAMES) return;
    const double t = static_cast<double>(smokeFrame) / SMOKE_FRAMES;
    smoke->x = smokeStart.x;
    smoke->y = smokeStart.y - 50 * t;
    smoke->scaleX = smoke->scaleY = 0.6 + 1.0 * t;
    smoke->alpha = 0.9 * (1 - t);
    smoke->visible = smokeFrame < SMOKE_FRAMES;
    ++smokeFrame;
}

}  // namespace rolvanes::game
