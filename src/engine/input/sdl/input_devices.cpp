// SDL's keyboard, joysticks (with hot-plug) and mouse: the input backend of a windowed game.
#include "engine/input/sdl/input_devices.h"

#include <SDL.h>

#include <algorithm>

#include "engine/log.h"
#include "engine/input/input_backend.h"

namespace engine::sdl {

int scaleAxis(int raw) {
  long long v = static_cast<long long>(raw) * input::kAxisMax / 32767;
  return static_cast<int>(std::clamp<long long>(v, -input::kAxisMax, input::kAxisMax));
}

namespace {

// SDL's button numbers 1, 3, 2 are left, middle, right; ours are left, right, middle.
int mouseSlot(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

class SdlInput final : public input::Backend {
 public:
  ~SdlInput() override { close(); }

  void open() override {
    if (!joystickSubsystem_) {
      if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        log("input: no joystick support: %s", SDL_GetError());
      } else {
        joystickSubsystem_ = true;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) attach(i);
      }
    }
    wheel_ = 0;
    keyPressedSince_ = {};
    buttonPressedSince_ = {};
    pushedSince_ = {};
    releasedSince_ = {};
    heldBefore_ = {};
  }

  void close() override {
    for (SDL_Joystick*& joystick : joysticks_) {
      if (joystick != nullptr) SDL_JoystickClose(joystick);
      joystick = nullptr;
    }
    if (joystickSubsystem_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    joystickSubsystem_ = false;
  }

  void read(input::Snapshot& into) override {
    readKeyboard(into.keys);
    for (int i = 0; i < input::kJoysticks; ++i) into.joysticks[i] = readJoystick(i);
    into.mouse = readMouse();
  }

  void handleEvent(const SDL_Event& event) override {
    switch (event.type) {
      case SDL_JOYDEVICEADDED:
        if (joystickSubsystem_) attach(event.jdevice.which);
        break;
      case SDL_JOYDEVICEREMOVED:
        detach(event.jdevice.which);
        break;
      case SDL_KEYDOWN:
        if (!event.key.repeat && event.key.keysym.scancode > 0 && event.key.keysym.scancode < SDL_NUM_SCANCODES) {
          keyPressedSince_[static_cast<std::size_t>(event.key.keysym.scancode)] = true;
        }
        break;
      case SDL_JOYBUTTONDOWN:
        if (int slot = slotOfInstance(event.jbutton.which); slot >= 0 && event.jbutton.button < input::kJoystickButtons) {
          buttonPressedSince_[static_cast<std::size_t>(slot)][event.jbutton.button] = true;
        }
        break;
      case SDL_MOUSEWHEEL:
        wheel_ += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (int b = mouseSlot(event.button.button); b >= 0) pushedSince_[b] = true;
        break;
      case SDL_MOUSEBUTTONUP:
        if (int b = mouseSlot(event.button.button); b >= 0) releasedSince_[b] = true;
        break;
      default:
        break;
    }
  }

 private:
  int slotOfInstance(SDL_JoystickID id) const {
    for (int i = 0; i < input::kJoysticks; ++i) {
      if (joysticks_[i] != nullptr && SDL_JoystickInstanceID(joysticks_[i]) == id) return i;
    }
    return -1;
  }

  void attach(int deviceIndex) {
    if (slotOfInstance(SDL_JoystickGetDeviceInstanceID(deviceIndex)) >= 0) return;
    auto free = std::find(joysticks_.begin(), joysticks_.end(), nullptr);
    if (free == joysticks_.end()) return;
    SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex);
    if (joystick == nullptr) {
      log("input: cannot open joystick %d: %s", deviceIndex, SDL_GetError());
      return;
    }
    *free = joystick;
    log("input: joystick %d attached: %s", static_cast<int>(free - joysticks_.begin()), SDL_JoystickName(joystick));
  }

  void detach(SDL_JoystickID id) {
    int slot = slotOfInstance(id);
    if (slot < 0) return;
    SDL_JoystickClose(joysticks_[slot]);
    joysticks_[slot] = nullptr;
    buttonPressedSince_[static_cast<std::size_t>(slot)] = {};
    log("input: joystick %d removed", slot);
  }

  // A key is down while it is held, and also when it was pressed since the previous refresh:
  // a tap that begins and ends between two refreshes is reported down once.
  void readKeyboard(std::array<bool, input::kScanCodes>& keys) {
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (int code = 0; code < input::kScanCodes; ++code) {
      int sdl = input::sdlScancodeFor(code);
      keys[code] = sdl != 0 && sdl < count && (state[sdl] != 0 || keyPressedSince_[static_cast<std::size_t>(sdl)]);
    }
    keyPressedSince_ = {};
  }

  // Zeros (attached false) for an empty slot.
  input::Joystick readJoystick(int slot) {
    input::Joystick out;
    SDL_Joystick* joystick = joysticks_[slot];
    if (joystick == nullptr) return out;
    out.attached = true;
    if (SDL_JoystickNumAxes(joystick) > 0) out.x = scaleAxis(SDL_JoystickGetAxis(joystick, 0));
    if (SDL_JoystickNumAxes(joystick) > 1) out.y = scaleAxis(SDL_JoystickGetAxis(joystick, 1));
    int buttons = std::min(SDL_JoystickNumButtons(joystick), input::kJoystickButtons);
    for (int b = 0; b < buttons; ++b) out.buttons[b] = SDL_JoystickGetButton(joystick, b) != 0;
    // The same latch as the keys: a button tapped between two refreshes reads down once.
    for (int b = 0; b < input::kJoystickButtons; ++b) out.buttons[b] = out.buttons[b] || buttonPressedSince_[slot][b];
    buttonPressedSince_[slot] = {};
    return out;
  }

  // Position, held buttons, and the wheel and button edges since the previous call.
  input::Mouse readMouse() {
    input::Mouse out;
    Uint32 state = SDL_GetMouseState(&out.x, &out.y);
    const Uint32 masks[3] = {SDL_BUTTON_LMASK, SDL_BUTTON_RMASK, SDL_BUTTON_MMASK};
    for (int b = 0; b < 3; ++b) {
      out.held[b] = (state & masks[b]) != 0;
      out.pushed[b] = pushedSince_[b] || (out.held[b] && !heldBefore_[b]);
      out.released[b] = releasedSince_[b] || (!out.held[b] && heldBefore_[b]);
      heldBefore_[b] = out.held[b];
    }
    out.wheel = wheel_;
    wheel_ = 0;
    pushedSince_ = {};
    releasedSince_ = {};
    return out;
  }

  std::array<SDL_Joystick*, input::kJoysticks> joysticks_{};
  bool joystickSubsystem_ = false;
  // Mouse edges seen by events since the previous refresh, so that a click shorter than a
  // frame is still reported once.
  int wheel_ = 0;
  std::array<bool, 3> pushedSince_{}, releasedSince_{}, heldBefore_{};
  // Key and joystick button presses seen by events since the previous refresh (keys by SDL
  // scancode, buttons by slot).
  std::array<bool, SDL_NUM_SCANCODES> keyPressedSince_{};
  std::array<std::array<bool, input::kJoystickButtons>, input::kJoysticks> buttonPressedSince_{};
};

}  // namespace
}  // namespace engine::sdl

namespace engine::input {

std::unique_ptr<Backend> makeSdlBackend() { return std::make_unique<sdl::SdlInput>(); }

}  // namespace engine::input
