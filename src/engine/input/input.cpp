// Keyboard, joysticks and mouse as the game reads them: one snapshot per refresh, from the
// backend chosen at start.
#include "engine/input.h"

#include "engine/core/internal.h"
#include "engine/input/input_backend.h"

namespace engine {
namespace input {
namespace {

// Never empty: the scripted backend stands in before start and after stop.
std::unique_ptr<Backend>& current() {
  static std::unique_ptr<Backend> chosen = makeScriptedBackend();
  return chosen;
}

Snapshot g_current;  // what the accessors report

}  // namespace

void refresh() { current()->read(g_current); }

bool keyDown(int scanCode) {
  if (scanCode < 0 || scanCode >= kScanCodes) return false;
  return g_current.keys[static_cast<std::size_t>(scanCode)];
}

Joystick joystick(int index) {
  if (index < 0 || index >= kJoysticks) return {};
  return g_current.joysticks[static_cast<std::size_t>(index)];
}

Mouse mouse() { return g_current.mouse; }

}  // namespace input

namespace detail {

void startInput(bool useSdlDevices) {
  input::current()->close();
  input::current() = useSdlDevices ? input::makeSdlBackend() : input::makeScriptedBackend();
  input::current()->open();
  input::g_current = input::Snapshot{};
}

void stopInput() {
  input::current()->close();
  input::current() = input::makeScriptedBackend();
  input::g_current = input::Snapshot{};
}

void inputHandleEvent(const SDL_Event& event) { input::current()->handleEvent(event); }

}  // namespace detail
}  // namespace engine
