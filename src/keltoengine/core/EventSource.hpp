#pragma once

// Named events without payload. Listeners run synchronously in registration order; a listener is
// identified by (event name, key), so adding the same pair twice has no effect and removing an
// absent pair does nothing. Dispatch walks a snapshot, so a listener may remove itself or unload
// the object it listens to.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace keltoengine {

class EventSource {
  public:
    using Listener = std::function<void()>;

    void addEventListener(std::string_view type, const void* key, Listener listener);
    void removeEventListener(std::string_view type, const void* key);
    bool hasEventListener(std::string_view type) const;
    void dispatchEvent(std::string_view type);

  private:
    struct Entry {
        std::string type;
        const void* key;
        Listener listener;
    };
    std::vector<Entry> listeners_;
};

}  // namespace keltoengine
