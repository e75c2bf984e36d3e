/*
 * Keeps one process-wide sink and hands it each emitted event at once; without a sink, events are
 * dropped.
 */
#include "app/events.h"

#include <utility>

namespace events {
namespace {
Sink& sink() {
  static Sink s;
  return s;
}
}  // namespace

void setSink(Sink s) { sink() = std::move(s); }
bool enabled() { return static_cast<bool>(sink()); }
void emit(std::string_view kind, std::string_view fields) {
  if (sink()) sink()(kind, fields);
}

}  // namespace events
