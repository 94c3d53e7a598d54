/*
 * Keeps one process-wide table of immutable materials by name, with a mutex held around each
 * insert, lookup and erase.
 */
#include "keltoengine/materials/MaterialFactory.hpp"

#include <mutex>
#include <unordered_map>

namespace keltoengine {

namespace {

// Worlds on several threads may take materials at once (each level adds its own as it starts).
struct Registry {
    std::mutex lock;
    std::unordered_map<std::string, std::shared_ptr<const Material>> byName;
};

Registry& registry() {
    // Built on the first call, so code running during static initialisation can already use it.
    static Registry materials;
    return materials;
}

}  // namespace

void MaterialFactory::addMaterial(const std::string& name, double friction, double bounce,
                                  double traction, int color) {
    auto material = std::make_shared<const Material>(name, friction, bounce, traction, color);
    Registry& r = registry();
    const std::lock_guard<std::mutex> hold(r.lock);
    // Adding an existing name replaces its entry; holders of the earlier material keep that one.
    r.byName[name] = std::move(material);
}

std::shared_ptr<const Material> MaterialFactory::getMaterial(const std::string& name) {
    Registry& r = registry();
    const std::lock_guard<std::mutex> hold(r.lock);
    const auto it = r.byName.find(name);
    // The shared_ptr is copied before the lock is released, so a concurrent removal cannot free
    // the result.
    return it == r.byName.end() ? nullptr : it->second;
}

void MaterialFactory::removeMaterial(const std::string& name) {
    Registry& r = registry();
    const std::lock_guard<std::mutex> hold(r.lock);
    r.byName.erase(name);
}

}  // namespace keltoengine
