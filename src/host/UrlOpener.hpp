// Opening a web page in the player's browser.
//
// Only http and https addresses are opened, and they go to the desktop's opener as one argument
// of an argument vector: no shell ever sees them, so nothing in an address can run a command, and
// no other scheme (file:, a desktop entry, a custom handler) can be reached from the game. The
// opener runs detached (its own grandchild, reparented at once), so the game neither waits for the
// browser nor leaves a zombie behind.
#pragma once

#include <string>

namespace rolvanes::host {

// True for an absolute http:// or https:// address (scheme in any case) with a host part and no
// spaces or control characters.
bool isWebUrl(const std::string& url);

// Starts `opener url`; "" when it was started, else a one-line reason. `opener` is looked up on
// the PATH when it has no slash.
std::string openWebUrl(const std::string& url, const std::string& opener = "xdg-open");

}  // namespace rolvanes::host
