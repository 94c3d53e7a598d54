#pragma once

// The "flat64" scene, built with the engine's own API exactly as the game builds its worlds:
// a world with physical reactions and gravity (0, 1); 64 road capsules of radius 30 along y 380
// (top face at y 350) from x 0 to 12800; two walls of radius 30 whose inner faces stand at x 0
// and x 12800; 12 static discs of radius 200 at (1000 k + 500, 530) whose tops make humps 20 px
// high; all of them the ordinary road material (friction 0.4, bounce 1, traction 0.9). Then K
// tanks, each the game's own: six wheels and four body points joined by 78 springs of stiffness
// 0.2, inner collisions off, tank j centred at (120 + 250 j, 80).
//
// Each step drives every tank whose body centre moves slower than 100 px/s (100/30 px per step)
// along x with rotateWheel(1.1) on all six wheels, as a held up arrow does, and then runs one
// mainLoop(1). The benchmark, the engine's whole-world tests and anyone else who needs a busy,
// realistic world share this one builder.

#include <array>
#include <memory>
#include <vector>

#include "keltoengine/core/KeltoEngine.hpp"
#include "keltoengine/core/KeltoObject.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/particles/WheelParticle.hpp"

namespace flat64 {

// The game's ordinary road.
inline constexpr const char* kRoadMaterial = "普通路面";
inline constexpr int kMaxTanks = 48;
inline constexpr int kCirclesPerTank = 10;
// Circle indices in creation order: wheels 0-5, then bodyRear, bodyCentre, bodyFront, head.
inline constexpr int kBodyRear = 6;
inline constexpr int kBodyCentre = 7;
inline constexpr int kBodyFront = 8;
inline constexpr int kHead = 9;
// The cruising speed the drive holds, in px per step (the peers' 100 px/s at 30 steps/s).
inline constexpr double kCruiseSpeed = 100.0 / 30.0;
inline constexpr double kFallLine = 500;

struct Tank {
    std::shared_ptr<keltoengine::KeltoObject> assembly;
    std::array<std::shared_ptr<keltoengine::WheelParticle>, 6> wheels;
    // All ten in creation order (the assembly's own list is re-sorted by the broad phase).
    std::array<std::shared_ptr<keltoengine::CircleParticle>, kCirclesPerTank> circles;
};

class Flat64Scene {
  public:
    // tanks: 1 to kMaxTanks.
    explicit Flat64Scene(int tanks);
    ~Flat64Scene();
    Flat64Scene(const Flat64Scene&) = delete;
    Flat64Scene& operator=(const Flat64Scene&) = delete;

    // Drive, then one mainLoop(1).
    void step();

    keltoengine::KeltoEngine& world() { return *world_; }
    const std::vector<Tank>& tanks() const { return tanks_; }
    const keltoengine::MyVector& position(int tank, int circle) const {
        return *tanks_[static_cast<std::size_t>(tank)]
                    .circles[static_cast<std::size_t>(circle)]
                    ->pos;
    }

  private:
    void buildGround();
    void buildTank(int index);

    std::shared_ptr<keltoengine::KeltoEngine> world_;
    std::vector<Tank> tanks_;
};

// What a run looked like: tank 0's body centre, the tanks still on the level (body centre above
// the fall line), those standing upright (head above body centre), the largest spring strain
// |length - rest| / rest among the tanks on the level, and whether every position is finite.
struct Snapshot {
    keltoengine::MyVector bodyCentre;
    int onLevel = 0;
    int upright = 0;
    double maxStrain = 0;
    bool finite = true;
};

Snapshot takeSnapshot(const Flat64Scene& scene);

}  // namespace flat64
