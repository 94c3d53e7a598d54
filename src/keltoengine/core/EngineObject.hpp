#pragma once

namespace keltoengine {

// What every engine object offers for leaving the world: unload() takes it out of its holder and
// releases it; dispose() releases its references. A disposed object is not used again.
class EngineObject {
  public:
    virtual ~EngineObject() = default;
    virtual void unload() = 0;
    virtual void dispose() = 0;
};

}  // namespace keltoengine
