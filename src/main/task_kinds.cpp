#include "main/task_kinds.h"

#include "app/task_list.h"

// Each screen's code adds its line here as it is written, for example
//   registerTaskFactory(kTaskTitle, [](int, int) -> std::unique_ptr<Task> { return std::make_unique<TitleTask>(); });
// A kind without a line builds nothing, as an unknown kind does.
void registerTaskKinds() {}
