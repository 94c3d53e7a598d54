/*
 * Keeps SDL textures in a hash map by key, beside a recency list and a map from each place to its
 * latest key. find() moves a hit to the back of the list; make() replaces what the place showed
 * before and evicts from the front until the new bytes fit. Entries leave singly through drop(),
 * which keeps the three containers and the byte total in step. A pointer handed out is good only
 * until its entry is dropped, which a later make(), endFrame(), clear() or setByteCap() may do.
 */
#include "host/sdl/TextureCache.hpp"

#include <functional>

namespace rolvanes::host {

std::size_t TextureCache::KeyHash::operator()(const TextureKey& k) const {
    std::size_t h = std::hash<const void*>{}(k.owner);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<const void*>{}(k.picture));
    mix(static_cast<std::size_t>(k.content));
    // With alpha within 0 to 255 the pairs stay distinct: tile 2, alpha 255 gives 767 and tile 3,
    // alpha 0 gives 768.
    mix(static_cast<std::size_t>(k.tile) * 256 + static_cast<std::size_t>(k.alpha));
    mix(std::hash<double>{}(k.raster.a));
    mix(std::hash<double>{}(k.raster.c));
    mix(std::hash<double>{}(k.raster.d));
    mix(static_cast<std::size_t>(k.raster.x0) * 31 + static_cast<std::size_t>(k.raster.y0));
    mix(static_cast<std::size_t>(k.raster.w) * 31 + static_cast<std::size_t>(k.raster.h));
    return h;
}

std::size_t TextureCache::PlaceHash::operator()(const Place& p) const {
    std::size_t h = std::hash<const void*>{}(p.owner);
    h ^= std::hash<const void*>{}(p.picture) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h ^ (static_cast<std::size_t>(p.tile) * 0x9e3779b97f4a7c15ULL);
}

TextureCache::TextureCache(SDL_Renderer* renderer)
    : renderer_(renderer), factory_([](SDL_Renderer* r, int w, int h) {
          return SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
      }) {}

TextureCache::~TextureCache() {
    clear();
}

const CachedTexture* TextureCache::find(const TextureKey& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.lastUsed = frame_;
    // Splicing relinks the node without copying it, so the iterator stored in the entry stays
    // valid.
    recency_.splice(recency_.end(), recency_, it->second.order);
    return &it->second.kept;
}

CachedTexture* TextureCache::make(const TextureKey& key, int w, int h) {
    if (auto it = entries_.find(key); it != entries_.end()) drop(it);
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    // The picture's earlier look at this place goes; its texture is kept when the size fits.
    SDL_Texture* texture = nullptr;
    const Place place{key.owner, key.picture, key.tile};
    if (auto p = places_.find(place); p != places_.end()) {
        if (auto old = entries_.find(p->second); old != entries_.end()) {
            if (old->second.kept.texture && old->second.kept.inkW == w &&
                old->second.kept.inkH == h) {
                texture = old->second.kept.texture;
                // Nulled so that drop() does not destroy the texture being carried over, which
                // still holds its old pixels.
                old->second.kept.texture = nullptr;
            }
            drop(old);
        }
    }
    // Tested before makeRoom(), or a picture larger than the whole cap would evict everything and
    // still not fit.
    if (bytes > cap_) {
        if (texture) SDL_DestroyTexture(texture);
        return nullptr;
    }
    makeRoom(bytes);
    if (texture) {
        ++refilled_;
    } else if (bytes > 0) {
        // On failure nothing has been recorded yet, so the maps and the byte total need no
        // undoing.
        if (!(texture = factory_(renderer_, w, h))) return nullptr;
        ++made_;
    }
    places_[place] = key;
    recency_.push_back(key);
    Entry& e = entries_[key];
    e = Entry{CachedTexture{texture, 0, 0, w, h, false}, bytes, frame_, std::prev(recency_.end())};
    bytes_ += bytes;
    return &e.kept;
}

void TextureCache::makeRoom(std::size_t bytes) {
    while (!recency_.empty() && bytes_ + bytes > cap_) {
        drop(entries_.find(recency_.front()));
        ++evictions_;
    }
}

void TextureCache::drop(std::unordered_map<TextureKey, Entry, KeyHash>::iterator it) {
    if (it->second.kept.texture) SDL_DestroyTexture(it->second.kept.texture);
    bytes_ -= it->second.bytes;
    // The key is read here and the list node erased next, both through the entry, so the entry
    // itself goes last.
    if (auto p = places_.find(Place{it->first.owner, it->first.picture, it->first.tile});
        p != places_.end() && p->second == it->first)
        places_.erase(p);
    recency_.erase(it->second.order);
    entries_.erase(it);
}

void TextureCache::endFrame() {
    ++frame_;
    // The least recent are at the front: stop at the first one still in use.
    while (!recency_.empty()) {
        auto it = entries_.find(recency_.front());
        // With a limit of 300, an entry last used at frame 10 stays at frame 310 and goes at 311.
        if (frame_ - it->second.lastUsed <= kIdleFrames) break;
        drop(it);
    }
}

void TextureCache::clear() {
    for (auto& [key, e] : entries_)
        if (e.kept.texture) SDL_DestroyTexture(e.kept.texture);
    entries_.clear();
    recency_.clear();
    places_.clear();
    bytes_ = 0;
}

void TextureCache::setByteCap(std::size_t bytes) {
    cap_ = bytes;
    // Asking room for zero bytes trims at once to a lowered cap.
    makeRoom(0);
}

}  // namespace rolvanes::host
