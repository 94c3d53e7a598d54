// The textures of rasterised pictures, kept on the graphics card between pictures.
//
// A texture is found by what it shows: the display object, its drawing or text, a hash of the
// content, the tile, and the raster's layout (scale and shear, and which pixels). A picture redrawn,
// or shown at another scale, has a new key and its old texture ages out.
//
// One texture per place a picture has (display object, drawing or text, tile): a picture that is
// redrawn (the clock's text, the tank's belt as its wheels turn) or faded replaces its texture,
// and one of the same size is refilled rather than made anew.
//
// Bounded: at most `byteCap()` bytes of texture (4 bytes a pixel; 256 MB unless set), the least
// recently used evicted first; textures unused for a few seconds are let go of even under the
// cap, so a level left behind does not keep its ground on the card.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>

#include "render/Composition.hpp"

namespace rolvanes::host {

struct TextureKey {
    const void* owner = nullptr;
    const void* picture = nullptr;
    std::uint64_t content = 0;
    int tile = 0;
    int alpha = 255;
    render::RasterSpec raster;
    bool operator==(const TextureKey&) const = default;
};

// A kept texture: the part of its raster that has ink on it, and whether all of that is opaque.
struct CachedTexture {
    SDL_Texture* texture = nullptr;              // null for a raster with no ink at all
    int inkX = 0, inkY = 0, inkW = 0, inkH = 0;  // in the raster's pixels
    bool opaque = false;
};

class TextureCache {
  public:
    // Makes a `w` × `h` ARGB8888 texture; null when it cannot.
    using Factory = std::function<SDL_Texture*(SDL_Renderer*, int w, int h)>;
    static constexpr std::size_t kDefaultCap = std::size_t{256} << 20;
    static constexpr std::uint64_t kIdleFrames = 300;

    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture kept for `key`, marked as used now; null when there is none.
    const CachedTexture* find(const TextureKey& key);
    // Makes a `w` × `h` texture for `key` (room made under the cap first; none at all for 0 × 0,
    // a raster without ink); null when it could not be made.
    CachedTexture* make(const TextureKey& key, int w, int h);

    // Ages the textures (once a picture): drops those unused for kIdleFrames.
    void endFrame();
    // Destroys every texture (a lost device, a new size).
    void clear();

    void setByteCap(std::size_t bytes);
    void setFactory(Factory factory) { factory_ = std::move(factory); }
    std::size_t byteCap() const { return cap_; }
    std::size_t bytes() const { return bytes_; }
    std::size_t entries() const { return entries_.size(); }
    std::uint64_t evictions() const { return evictions_; }
    // Textures made, and textures refilled in place of a picture's earlier look.
    std::uint64_t made() const { return made_; }
    std::uint64_t refilled() const { return refilled_; }

  private:
    struct KeyHash {
        std::size_t operator()(const TextureKey& k) const;
    };
    // Where a picture is shown: the key without what it shows.
    struct Place {
        const void* owner;
        const void* picture;
        int tile;
        bool operator==(const Place&) const = default;
    };
    struct PlaceHash {
        std::size_t operator()(const Place& p) const;
    };
    struct Entry {
        CachedTexture kept;
        std::size_t bytes = 0;
        std::uint64_t lastUsed = 0;
        std::list<TextureKey>::iterator order;  // in recency_, most recent at the back
    };

    void drop(std::unordered_map<TextureKey, Entry, KeyHash>::iterator it);
    void makeRoom(std::size_t bytes);

    SDL_Renderer* renderer_;
    Factory factory_;
    std::unordered_map<TextureKey, Entry, KeyHash> entries_;
    std::list<TextureKey> recency_;
    std::unordered_map<Place, TextureKey, PlaceHash> places_;  // the latest key at each place
    std::size_t cap_ = kDefaultCap;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t evictions_ = 0;
    std::uint64_t made_ = 0;
    std::uint64_t refilled_ = 0;
};

}  // namespace rolvanes::host
