// Keyboard, joysticks and mouse as the game reads them: one snapshot per refresh, from
// SDL's devices when a window exists, else from the scripted state the harness sets.
#include "engine/input.h"

#include <array>

#include "engine/core/internal.h"
#include "engine/input/scancodes.h"
#include "engine/input/sdl/input_devices.h"

namespace engine {
namespace input {
namespace {

constexpr int kJoysticks = sdl::kJoystickSlots;

struct Snapshot {
  std::array<bool, kScanCodes> keys{};
  std::array<Joystick, kJoysticks> joysticks{};
  Mouse mouse;
};

bool g_useSdl = false;
Snapshot g_current;   // what the accessors report
Snapshot g_scripted;  // what the next scripted refresh copies

// Held state of the scripted mouse at the previous refresh, for its pushed/released edges.
std::array<bool, 3> g_scriptedHeldBefore{};

void refreshScripted() {
  g_current.keys = g_scripted.keys;
  for (int i = 0; i < kJoysticks; ++i) {
    // An absent joystick reads zeros whatever was scripted for it.
    g_current.joysticks[i] = g_scripted.joysticks[i].attached ? g_scripted.joysticks[i] : Joystick{};
  }
  // Held buttons and the position persist; the wheel and the edges are reported once,
  // and edges also follow from changes of the held state.
  Mouse& m = g_current.mouse;
  m = g_scripted.mouse;
  for (int b = 0; b < 3; ++b) {
    m.pushed[b] = m.pushed[b] || (m.held[b] && !g_scriptedHeldBefore[b]);
    m.released[b] = m.released[b] || (!m.held[b] && g_scriptedHeldBefore[b]);
    g_scriptedHeldBefore[b] = m.held[b];
  }
  g_scripted.mouse.wheel = 0;
  g_scripted.mouse.pushed = {};
  g_scripted.mouse.released = {};
}

void refreshFromSdl() {
  sdl::readKeyboard(g_current.keys);
  for (int i = 0; i < kJoysticks; ++i) g_current.joysticks[i] = sdl::readJoystick(i);
  g_current.mouse = sdl::readMouse();
}

}  // namespace

void refresh() {
  if (g_useSdl) refreshFromSdl();
  else refreshScripted();
}

bool keyDown(int scanCode) {
  if (scanCode < 0 || scanCode >= kScanCodes) return false;
  return g_current.keys[static_cast<std::size_t>(scanCode)];
}

Joystick joystick(int index) {
  if (index < 0 || index >= kJoysticks) return {};
  return g_current.joysticks[static_cast<std::size_t>(index)];
}

Mouse mouse() { return g_current.mouse; }

namespace scripted {

void setKey(int scanCode, bool down) {
  if (scanCode >= 0 && scanCode < kScanCodes) g_scripted.keys[static_cast<std::size_t>(scanCode)] = down;
}

void setJoystick(int index, const Joystick& state) {
  if (index >= 0 && index < kJoysticks) g_scripted.joysticks[static_cast<std::size_t>(index)] = state;
}

void setMouse(const Mouse& state) { g_scripted.mouse = state; }

void clear() {
  g_scripted = Snapshot{};
  g_scriptedHeldBefore = {};
}

}  // namespace scripted
}  // namespace input

namespace detail {

void startInput(bool useSdlDevices) {
  input::g_useSdl = useSdlDevices;
  input::g_current = input::Snapshot{};
  if (useSdlDevices) sdl::openInputDevices();
}

void stopInput() {
  if (input::g_useSdl) sdl::closeInputDevices();
  input::g_useSdl = false;
  input::g_current = input::Snapshot{};
}

void inputHandleEvent(const SDL_Event& event) {
  if (input::g_useSdl) sdl::handleInputEvent(event);
}

}  // namespace detail
}  // namespace engine
