/*
 * Feeds trace lines to the current context's log, which echoes each one before storing it and then
 * drops from the front until at most KEEP remain.
 */
#include "runtime/Trace.hpp"

#include <algorithm>
#include <iostream>

#include "runtime/Context.hpp"

namespace runtime {

void DebugLog::write(std::string_view line) {
    if (echo_) std::cerr << line << '\n';
    lines_.emplace_back(line);
    while (lines_.size() > KEEP) lines_.pop_front();
}

bool DebugLog::contains(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

void trace(std::string_view line) {
    if (Context* ctx = Context::currentOrNull()) ctx->log().write(line);
}

}  // namespace runtime
