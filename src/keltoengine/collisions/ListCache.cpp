#include "keltoengine/collisions/ListCache.hpp"

#include "keltoengine/collisions/SweepContext.hpp"
#include "keltoengine/particles/CircleParticle.hpp"
#include "keltoengine/primitives/Surface.hpp"
#include "keltoengine/surfaces/DynamicSurface.hpp"

namespace keltoengine::sweep {

namespace {

void basisOf(const CircleParticle& p, Basis& k) {
    k.b = nullptr;
    k.cacheable = p.fixed() && !p.raycast();
    k.a = p.pos.get();
    k.va = *p.pos;
    // Others may hold a fixed particle's position (its dynamic surfaces, a surface riding on it),
    // but none of them moves it: pushes, constraints and dynamic surfaces leave fixed particles
    // where they are, and no other particle holds it (see Particle::pos).
    k.sole = true;
}

void basisOf(const Surface& s, Basis& k) {
    k.cacheable = s.fixed() && !s.raycast();
    k.a = s.vectorA.get();
    k.b = s.vectorB.get();
    k.va = *s.vectorA;
    k.vb = *s.vectorB;
    if (s.kind() == ObjectKind::DynamicSurface) {
        // Its ends are its particles' positions, which no push or constraint moves while they
        // are static; a merely fixed one still follows its particles, so it is checked.
        const auto& d = static_cast<const DynamicSurface&>(s);
        k.sole = d.isStatic() && d.particleA && d.particleB && d.particleA->isStatic() &&
                 d.particleB->isStatic();
    } else {
        k.sole = s.ownsEnds();
    }
}

}  // namespace

template <class T>
bool fillCached(SweepContext& context, std::vector<std::shared_ptr<T>>& list, std::size_t n,
                Run& run) {
    const std::uint64_t scope = context.fixedScope();
    ListCache* c = context.caches.find(&list, scope);
    if (c != nullptr && c->entries.size() == n) {
        for (std::size_t i = 0; i < n; ++i) {
            if (c->entries[i].object != list[i].get()) {
                c->pass = 0;  // reordered behind our back: box it afresh
                return fillCached(context, list, n, run);
            }
        }
        // Another run in use reads these entries (one list swept against itself): leave them.
        if (!c->allSole && c->pins != 0) return false;
        if (!c->allSole) {
            bool moved = false;
            for (std::size_t i = 0; i < n; ++i) {
                T* o = list[i].get();
                if (o == nullptr) continue;
                Basis& k = c->bases[i];
                if (k.cacheable && k.unchanged()) continue;
                o->updateBoundingBox();
                copyMember(*o, c->entries[i]);
                basisOf(*o, k);
                moved = true;
            }
            if (moved) {
                context.memos.forget(&list);
                sortTogether(list, c->entries.data(), n, c->bases.data());
                c->movable = finishRun(c->entries.data(), n);
            }
        }
    } else {
        c = context.caches.claim(&list, scope);
        if (c == nullptr) return false;
        c->entries.resize(n);
        c->bases.resize(n);
        c->allSole = true;
        for (std::size_t i = 0; i < n; ++i) {
            T* o = list[i].get();
            Entry& x = c->entries[i];
            if (o == nullptr) {
                markNull(x);
                c->bases[i] = Basis{};
                c->bases[i].cacheable = true;
                c->bases[i].sole = true;
                continue;
            }
            o->updateBoundingBox();
            x.object = o;
            copyMember(*o, x);
            basisOf(*o, c->bases[i]);
            c->allSole = c->allSole && c->bases[i].cacheable && c->bases[i].sole;
        }
        context.memos.forget(&list);
        sortTogether(list, c->entries.data(), n, c->bases.data());
        c->movable = finishRun(c->entries.data(), n);
    }
    run = runOf(context.arena, c->entries, c->pins, c->movable);
    return true;
}

template bool fillCached(SweepContext&, std::vector<std::shared_ptr<CircleParticle>>&, std::size_t,
                         Run&);
template bool fillCached(SweepContext&, std::vector<std::shared_ptr<Surface>>&, std::size_t, Run&);

}  // namespace keltoengine::sweep
