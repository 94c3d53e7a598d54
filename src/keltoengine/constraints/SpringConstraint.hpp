#pragma once

// A distance constraint between two particles. In rest-length mode it pulls or pushes them
// towards the rest length by `stiffness` of the error per solve; in bounds mode (rest length -1,
// entered by setting min or max) it acts only while their distance leaves [min, max], and a bound
// that was never set (-1) never acts.
//
// The length is estimated without a square root, from d^2 and the target L:
//   c = L - (L^2 - d^2) / (2L)      (first-order expansion of d about L; c = d^2 when L = 0)
//   e = L - c = (L^2 - d^2) / (2L)  positive when compressed, negative when stretched
// and the push is (A - B) / c * e * stiffness, split between the two by mass.
//
// Breaking: with a break point b > 0 the spring breaks when |e / L| > b - 1, i.e. when stretched
// beyond L * sqrt(2b - 1) or compressed below L * sqrt(3 - 2b). With b = 2 that is beyond about
// 1.73 L and never by compression. A spring that breaks leaves its assembly (unless
// unloadOnBreak is cleared, when it only reports `broken` and skips its correction).
//
// A spring whose particle is gone or has left its assembly unloads itself at its next solve.

#include <memory>
#include <vector>

#include "keltoengine/core/KeltoObject.hpp"
#include "keltoengine/primitives/Constraint.hpp"
#include "keltoengine/primitives/Particle.hpp"

namespace keltoengine {

class SpringConstraint : public Constraint {
  public:
    std::shared_ptr<Particle> particleA;
    std::shared_ptr<Particle> particleB;

    // A negative rest length takes the particles' distance now; the stiffness is clamped.
    SpringConstraint(std::shared_ptr<Particle> a, std::shared_ptr<Particle> b,
                     double stiffness = 0.5, double restLength = -1);

    using Constraint::max;
    using Constraint::min;
    using Constraint::restLength;
    void restLength(double value) override;
    void min(double value) override;
    void max(double value) override;

    void solve() override;
    // Direction angle from A to B in degrees.
    double getAngle() const;
    void render(DrawingContext& g) override;
    void render2(DrawingContext& g);
    void dispose() override;

    std::size_t numParticles() const override { return 2; }
    Particle* getParticle(std::size_t index) const override;

    // One spring for every pair i < j of the list, in the order (0,1), (0,2) ... (1,2) ...: each
    // made by the assembly's newSpringConstraint (rest length = distance now), then given the
    // stiffness and break point.
    template <class P>
    static void constraintAll(KeltoObject& assembly, const std::vector<std::shared_ptr<P>>& list,
                              double stiffness = 0.5, double breakPoint = 0) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            for (std::size_t j = i + 1; j < list.size(); ++j) {
                configure(*assembly.newSpringConstraint(list[i], list[j]), stiffness, breakPoint);
            }
        }
    }
    // The same for each neighbouring pair (i, i + 1).
    template <class P>
    static void constraintChain(KeltoObject& assembly, const std::vector<std::shared_ptr<P>>& list,
                                double stiffness = 0.5, double breakPoint = 0) {
        for (std::size_t i = 0; i + 1 < list.size(); ++i) {
            configure(*assembly.newSpringConstraint(list[i], list[i + 1]), stiffness, breakPoint);
        }
    }
    // Every a of listA (outer) with every b of listB (inner).
    template <class P, class Q>
    static void constraintTwoLists(KeltoObject& assembly,
                                   const std::vector<std::shared_ptr<P>>& listA,
                                   const std::vector<std::shared_ptr<Q>>& listB,
                                   double stiffness = 0.5, double breakPoint = 0) {
        for (const auto& a : listA) {
            for (const auto& b : listB) {
                configure(*assembly.newSpringConstraint(a, b), stiffness, breakPoint);
            }
        }
    }

  protected:
    void solveConstraint(double target, double targetSquared) final;
    // Neither particle gone nor out of its assembly.
    bool attached() const;

    double restLengthSquared = 0;
    double halfInverseRest = 0;  // 1 / (2 * rest length), 0 for a rest length of 0
    double restMinSquared = 1;
    double restMaxSquared = 1;

  private:
    static void configure(SpringConstraint& spring, double stiffness, double breakPoint) {
        spring.stiffness(stiffness);
        spring.breakPoint(breakPoint);
    }
};

}  // namespace keltoengine
