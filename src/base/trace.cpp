#include "base/trace.h"

#include <utility>

namespace trace {
namespace {
// A plain pointer is constant-initialised, so it exists before any static that emits and
// is never torn down before them; the sink itself lives from setSink to the next setSink.
Sink* installed = nullptr;
}  // namespace

void setSink(Sink s) {
  delete installed;
  installed = s ? new Sink(std::move(s)) : nullptr;
}
bool enabled() { return installed != nullptr; }
void emit(std::string_view kind, std::string_view fields) {
  if (installed) (*installed)(kind, fields);
}

}  // namespace trace
