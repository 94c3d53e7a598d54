#pragma once

// A spring of full stiffness: each solve corrects the whole length error (it still reaches its
// length over repeated solves when both ends share the push). Its stiffness cannot be changed.

#include <memory>
#include <vector>

#include "keltoengine/constraints/SpringConstraint.hpp"

namespace keltoengine {

class StickConstraint : public SpringConstraint {
  public:
    // A negative rest length takes the particles' distance now.
    StickConstraint(std::shared_ptr<Particle> a, std::shared_ptr<Particle> b,
                    double restLength = -1);

    using SpringConstraint::stiffness;
    // Sticks stay at stiffness 1.
    void stiffness(double value) override;

    // As the spring pairings, making sticks with the assembly's newStickConstraint and setting
    // only the break point.
    template <class P>
    static void constraintAll(KeltoObject& assembly, const std::vector<std::shared_ptr<P>>& list,
                              double breakPoint = 0) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            for (std::size_t j = i + 1; j < list.size(); ++j) {
                assembly.newStickConstraint(list[i], list[j])->breakPoint(breakPoint);
            }
        }
    }
    template <class P>
    static void constraintChain(KeltoObject& assembly, const std::vector<std::shared_ptr<P>>& list,
                                double breakPoint = 0) {
        for (std::size_t i = 0; i + 1 < list.size(); ++i) {
            assembly.newStickConstraint(list[i], list[i + 1])->breakPoint(breakPoint);
        }
    }
    template <class P, class Q>
    static void constraintTwoLists(KeltoObject& assembly,
                                   const std::vector<std::shared_ptr<P>>& listA,
                                   const std::vector<std::shared_ptr<Q>>& listB,
                                   double breakPoint = 0) {
        for (const auto& a : listA) {
            for (const auto& b : listB) assembly.newStickConstraint(a, b)->breakPoint(breakPoint);
        }
    }
};

}  // namespace keltoengine
