#pragma once

// The one contact record every collision object carries and reuses. The narrow phase writes it
// (used = false); the reaction pass answers it once and sets used again. Only the latest contact
// of a step survives. `object` is a non-owning pointer: it is read only within the step that
// wrote it, while both objects are still in the world.

#include "keltoengine/core/MyVector.hpp"

namespace keltoengine {

class CollisionObject;

struct CollisionData {
    // Unit normal from the other object towards the record's owner; zero for coincident centres.
    MyVector normal;
    // Depth of the resolved overlap; 0 for a swept contact.
    double penetration = 0;
    CollisionObject* object = nullptr;
    // True while the record holds no pending contact.
    bool used = true;

    void setInfo(CollisionObject* other, const MyVector& n, double depth) {
        object = other;
        normal = n;
        penetration = depth;
        used = false;
    }
    void dispose() {
        object = nullptr;
        normal = MyVector{};
        used = true;
    }
};

}  // namespace keltoengine
