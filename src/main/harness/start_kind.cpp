/*
 * Accepts a custom start kind only if it has a factory, so the task factories must be registered
 * before this runs.
 */
#include "main/harness/start_kind.h"

#include <vector>

#include "app/task_list.h"

namespace harness {

std::string startKindError(const Options& options) {
  if (!options.customStart || taskFactory(options.startKind)) return {};
  const std::vector<int> kinds = registeredTaskKinds();
  std::string known;
  // Kinds 0, 3 and 4 are joined as "0, 3, 4".
  for (int kind : kinds) known += (known.empty() ? "" : ", ") + std::to_string(kind);
  return "--start " + std::to_string(options.startKind) + ": no screen has that kind (" +
         (kinds.empty() ? std::string("no kinds are registered yet") : "the kinds are " + known) + ")";
}

}  // namespace harness
