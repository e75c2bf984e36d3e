#pragma once
// The trace of what happened, for the harness's event log: task+ / task-, sound, lamp,
// board, music, settings, msgbox, log, quit. Without a sink, emitting costs a branch.
#include <functional>
#include <string_view>

namespace trace {

// `fields` is written after the kind, separated by one space (empty: nothing after the kind).
using Sink = std::function<void(std::string_view kind, std::string_view fields)>;
// The sink stays installed until it is replaced or cleared; singletons destroyed at exit
// may still emit into it, so it is never destroyed behind their backs.
void setSink(Sink sink);
bool enabled();
void emit(std::string_view kind, std::string_view fields = {});

}  // namespace trace
