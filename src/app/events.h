#pragma once
// What happened, for the harness's event log: task+ / task-, sound, lamp, board, music,
// settings, msgbox, log, quit. Without a sink, emitting costs a branch.
#include <functional>
#include <string_view>

namespace events {

// `fields` is written after the kind, separated by one space (empty: nothing after the kind).
using Sink = std::function<void(std::string_view kind, std::string_view fields)>;
void setSink(Sink sink);
bool enabled();
void emit(std::string_view kind, std::string_view fields = {});

}  // namespace events
