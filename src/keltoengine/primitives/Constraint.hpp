#pragma once

// The base of constraints: position corrections solved inside an assembly's relaxation loop, in
// the order of the assembly's constraint list (ascending rest length). A rest length of -1 means
// bounds mode: min and max apply instead, each only when it is 0 or more. A break point of 0
// means unbreakable.
//
// A constraint belongs to the assembly whose list holds it (`parent`, non-owning); the particles
// it joins belong to their own assemblies. The shared behaviour lives in Constraint.cpp; the
// kinds (springs, sticks, angles) override what they need.

#include <cstddef>

#include "keltoengine/core/EngineObject.hpp"

namespace keltoengine {

class KeltoObject;
class Particle;
class DrawingContext;

class Constraint : public EngineObject {
  public:
    KeltoObject* parent = nullptr;
    // Whether breaking takes the constraint out of its assembly.
    bool unloadOnBreak = true;

    Constraint() = default;
    Constraint(const Constraint&) = delete;
    Constraint& operator=(const Constraint&) = delete;
    ~Constraint() override = default;

    // Stiffness in [0, 1]: the fraction of the error corrected per solve.
    double stiffness() const { return stiff; }
    virtual void stiffness(double value);
    // Bounds mode: sets the bound and the rest length to -1.
    double min() const { return restMin; }
    virtual void min(double value);
    double max() const { return restMax; }
    virtual void max(double value);
    void setMinMax(double minValue, double maxValue);
    // -1 in bounds mode. Setting stores the absolute value.
    double restLength() const { return restLen; }
    virtual void restLength(double value);
    double breakPoint() const { return mBreakPoint; }
    // Negative values become 0.
    void breakPoint(double value);
    bool broken() const { return mBroken; }

    // One solve step of the relaxation loop.
    virtual void solve();
    virtual void render(DrawingContext& g);

    // Angular constraints mirror on flip(); assemblies flip them when scaled with flipping.
    virtual bool isAngular() const { return false; }
    virtual void flip() {}

    // The particles the constraint joins, in order (A, B[, C]).
    virtual std::size_t numParticles() const { return 0; }
    virtual Particle* getParticle(std::size_t /*index*/) const { return nullptr; }

    // onUnload, then the parent's removeConstraint(this, true).
    void unload() override;
    // Drops the parent.
    void dispose() override;

  protected:
    // The correction towards a target (distance or angle) and its square.
    virtual void solveConstraint(double target, double targetSquared);
    virtual void onBreak();
    // Unless unloadOnBreak is false: onBreak, then unload.
    void breakConstraint();
    virtual void onUnload();

    double restMin = -1;
    double stiff = 0;
    double restLen = -1;
    double restMax = -1;
    double mBreakPoint = 0;
    bool mBroken = false;
};

}  // namespace keltoengine
