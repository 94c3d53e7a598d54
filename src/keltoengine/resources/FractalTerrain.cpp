/*
 * Builds a random polyline between two vectors and turns it into surfaces. The constructor settles
 * the normal, puts the start in the list and lets the recursive subdivide append the other points
 * in order. Only then does it join neighbouring points, since the loop needs the complete list.
 */
#include "keltoengine/resources/FractalTerrain.hpp"

#include <cassert>

#include "keltoengine/resources/RandomSource.hpp"

namespace keltoengine {

FractalTerrain::FractalTerrain(std::shared_ptr<MyVector> start, std::shared_ptr<MyVector> end,
                               double displacement, double roughness, int levels, double thickness,
                               std::shared_ptr<MyVector> normal, bool isStatic,
                               RandomSource* random) {
    assert(start && end && "a terrain needs both end vectors");
    if (roughness <= 0) roughness = 1;
    if (!normal) normal = std::make_shared<MyVector>(-(end->y - start->y), end->x - start->x);
    normal->normalize();

    surfacePoints.push_back(start);
    const Subdivision s{*normal, roughness, levels,
                        random != nullptr ? *random : RandomSource::defaultSource()};
    subdivide(s, start, end, 0, displacement);

    if (isStatic) makeStatic();
    for (std::size_t i = 1; i < surfacePoints.size(); ++i)
        newSurface(surfacePoints[i - 1], surfacePoints[i], thickness);
}

void FractalTerrain::subdivide(const Subdivision& s, const std::shared_ptr<MyVector>& a,
                               const std::shared_ptr<MyVector>& b, int depth, double displacement) {
    // With a displacement of 10 and a draw of 0.5 the offset is 5 - 20 = -15.
    const double offset = s.random.random() * displacement - 2 * displacement;
    auto m = std::make_shared<MyVector>((a->x + b->x) / 2 + s.normal.x * offset,
                                        (a->y + b->y) / 2 + s.normal.y * offset);
    // A leaf still adds its displaced midpoint, so levels = 0 gives two surfaces. Only the leaf
    // ending at b appends b, which keeps joints from appearing twice.
    if (depth >= s.levels) {
        surfacePoints.push_back(m);
        surfacePoints.push_back(b);
        return;
    }
    subdivide(s, a, m, depth + 1, displacement / s.roughness);
    subdivide(s, m, b, depth + 1, displacement / s.roughness);
}

}  // namespace keltoengine
