#include "main/task_kinds.h"

#include <memory>

#include "app/task_list.h"
#include "frontend/boot_task.h"
#include "frontend/diagnostics_task.h"
#include "frontend/extra_menu_task.h"
#include "frontend/gallery_task.h"
#include "frontend/options_task.h"
#include "frontend/sound_test_task.h"
#include "frontend/staff_credits_task.h"
#include "frontend/title_task.h"
#include "frontend/unlock_notice_task.h"
#include "game/game_task.h"

// Each screen's code adds its line here as it is written, for example
//   registerTaskFactory(kTaskTitle, [](int, int) -> std::unique_ptr<Task> { return std::make_unique<TitleTask>(); });
// A kind without a line builds nothing, as an unknown kind does. The same holds for the
// appended Tasks (registerAppendedTask).
void registerTaskKinds() {
  registerTaskFactory(kTaskBoot, [](int, int) -> std::unique_ptr<Task> { return std::make_unique<BootTask>(); });
  registerTaskFactory(kTaskTitle, [](int, int) -> std::unique_ptr<Task> { return std::make_unique<TitleTask>(); });
  registerTaskFactory(kTaskDiagnostics,
                      [](int, int) -> std::unique_ptr<Task> { return std::make_unique<DiagnosticsTask>(); });
  registerTaskFactory(kTaskOptions, [](int, int) -> std::unique_ptr<Task> { return std::make_unique<OptionsTask>(); });
  registerTaskFactory(kTaskExtraMenu, [](int, int) -> std::unique_ptr<Task> { return std::make_unique<ExtraMenuTask>(); });
  // a = the start stage, b = the character.
  registerTaskFactory(kTaskGame, [](int a, int b) -> std::unique_ptr<Task> { return std::make_unique<GameTask>(a, b); });

  // Tasks one layer appends and another builds.
  registerAppendedTask(AppendedTask::UnlockNotice,
                       []() -> std::unique_ptr<Task> { return std::make_unique<UnlockNoticeTask>(); });
  registerAppendedTask(AppendedTask::StaffCredits,
                       []() -> std::unique_ptr<Task> { return std::make_unique<StaffCreditsTask>(); });
  registerAppendedTask(AppendedTask::SoundTest,
                       []() -> std::unique_ptr<Task> { return std::make_unique<SoundTestTask>(); });
  // The gallery hands the extra menu back its fade-in once it has faded out.
  registerAppendedTask(AppendedTask::Gallery,
                       []() -> std::unique_ptr<Task> { return std::make_unique<GalleryTask>(returnToExtraMenu); });
}
