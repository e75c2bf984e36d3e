// The game: a real window, the data beside the executable, no command-line options.
#include "app/application.h"
#include "main/task_kinds.h"

int main() {
  registerTaskKinds();
  engine::AppSettings settings = application::initSettings();
  settings.dataRoot = engine::app::executableDirectory();
  application::runMain(settings);
  return 0;
}
