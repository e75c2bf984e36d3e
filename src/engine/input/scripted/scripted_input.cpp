// The headless backend's input: whatever engine::input::scripted set, reported by the
// next refresh. The scripted state outlives the backend, so a script may set it before start.
#include <array>

#include "engine/input.h"
#include "engine/input/input_backend.h"

namespace engine::input {
namespace {

Snapshot g_scripted;  // what the next refresh copies
// Held state of the mouse at the previous refresh, for its pushed/released edges.
std::array<bool, 3> g_heldBefore{};

class ScriptedInput final : public Backend {
 public:
  void open() override {}
  void close() override {}

  void read(Snapshot& into) override {
    into.keys = g_scripted.keys;
    for (int i = 0; i < kJoysticks; ++i) {
      // An absent joystick reads zeros whatever was scripted for it.
      into.joysticks[i] = g_scripted.joysticks[i].attached ? g_scripted.joysticks[i] : Joystick{};
    }
    // Held buttons and the position persist; the wheel and the edges are reported once,
    // and edges also follow from changes of the held state.
    Mouse& m = into.mouse;
    m = g_scripted.mouse;
    for (int b = 0; b < 3; ++b) {
      m.pushed[b] = m.pushed[b] || (m.held[b] && !g_heldBefore[b]);
      m.released[b] = m.released[b] || (!m.held[b] && g_heldBefore[b]);
      g_heldBefore[b] = m.held[b];
    }
    g_scripted.mouse.wheel = 0;
    g_scripted.mouse.pushed = {};
    g_scripted.mouse.released = {};
  }

  void handleEvent(const SDL_Event&) override {}  // no window: nothing to follow
};

}  // namespace

std::unique_ptr<Backend> makeScriptedBackend() { return std::make_unique<ScriptedInput>(); }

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
  g_heldBefore = {};
}

}  // namespace scripted
}  // namespace engine::input
