#pragma once
// Keyboard by DirectInput scan codes, joystick 0..n, and the mouse.
#include <array>

namespace engine::input {

// The scan codes the game names.
inline constexpr int kScanReturn = 0x1C;
inline constexpr int kScanZ = 0x2C;
inline constexpr int kScanX = 0x2D;
inline constexpr int kScanC = 0x2E;
inline constexpr int kScanUp = 0xC8;
inline constexpr int kScanLeft = 0xCB;
inline constexpr int kScanRight = 0xCD;
inline constexpr int kScanDown = 0xD0;

inline constexpr int kJoystickButtons = 16;
inline constexpr int kAxisMax = 65535;

struct Joystick {
  bool attached = false;
  int x = 0, y = 0;  // -65535..65535, 0 at rest; y grows downward
  std::array<bool, kJoystickButtons> buttons{};
};

struct Mouse {
  int x = 0, y = 0;  // window client coordinates
  int wheel = 0;     // movement since the previous refresh
  std::array<bool, 3> pushed{}, held{}, released{};  // left, right, middle
};

// Reads every device once; the accessors below return what this refresh saw.
void refresh();
bool keyDown(int scanCode);
// All zeros when the joystick is absent; follows hot-plug.
Joystick joystick(int index);
Mouse mouse();

// Scripted input for the headless backend: what the next refresh reports. Keys, joystick
// states, the mouse position and held buttons stay as set until changed. The mouse wheel
// and the pushed/released flags given are reported by one refresh only; pushed and
// released also follow from changes of the held buttons between refreshes. A joystick
// whose state is not `attached` reads all zeros.
namespace scripted {
void setKey(int scanCode, bool down);
void setJoystick(int index, const Joystick& state);
void setMouse(const Mouse& state);
void clear();
}  // namespace scripted

}  // namespace engine::input
