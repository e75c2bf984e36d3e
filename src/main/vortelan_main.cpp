// The game: a real window, the data beside the executable, no command-line options.
// Exit status 0 after a run, 1 when it could not start (another copy runs on the same
// directory, or the devices failed: both said so in the log and a message box).
#include "app/application.h"
#include "main/task_kinds.h"

int main() {
  registerTaskKinds();
  engine::AppSettings settings = application::initSettings();
  settings.dataRoot = engine::app::executableDirectory();
  return application::runMain(settings) ? 0 : 1;
}
