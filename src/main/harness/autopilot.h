#pragma once
// The harness's built-in player (--autopilot). Each frame it looks at the play field as a
// stage author could reason about it (where the craft, the enemies, their shots and the
// solid ground are and how they move; never the script) and decides the buttons of the
// coming frame: it steers to the safest reachable point of the craft's plane, keeps the
// vulcan firing and launches missiles at the enemies it has locked on. Outside play it
// taps VULCAN, which starts a game from the title and moves on through the menus' first
// items. The same views give the same buttons: it holds no state but the last frames' own.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "main/harness/input_script.h"

namespace harness {

// The play state one frame sees, in world units (z away from the camera).
struct PlayView {
  enum class Screen { NoGame, Playing, GameHeld };  // GameHeld: results, notices, pause on top
  Screen screen = Screen::NoGame;

  // The craft, when it exists and obeys the player (not hit, not under script control).
  bool craftFlying = false;
  glm::vec2 planePos{0.0f};    // inside the flying rectangle, x and y in [-3, 3]
  glm::vec2 moveTarget{0.0f};  // where the digital input has put the craft's goal
  float craftWidth = 1.4f;
  int character = 0;           // 0 one missile per press, 1 one per locked enemy
  int missiles = 0;
  bool missilesUsable = true;  // false in VULCAN ONLY

  float bgSpeed = 1.0f;
  float bgXFactor = 0.52f;
  float eyeZ = 0.0f;           // the camera's eye at (0, 15, eyeZ)
  bool bgHit = false;
  bool analogMove = false, upDownReverse = false;

  struct Body {
    int id = 0;
    glm::vec3 position{0.0f}, velocity{0.0f};
    float width = 0.0f;                     // frame width times scale
    float bottom = 0.0f, top = 0.0f;        // solid ground: its world heights
    int lock = 0;                           // enemies: 1..50 while locked on
    bool incoming = false;                  // enemies: a missile is on its way
  };
  std::vector<Body> shots;    // enemy shots and missiles
  std::vector<Body> enemies;
  std::vector<Body> solids;   // ground objects that stop the craft, while bgHit is on
};

class Autopilot {
 public:
  static constexpr float kPlaneHalf = 3.0f;       // the flying rectangle's half side
  static constexpr float kCraftStep = 0.15f;      // how far the craft moves in a frame
  static constexpr int kHorizon = 60;             // frames of prediction
  static constexpr int kGridSteps = 13;           // candidate points per side of the plane

  // The buttons to hold in the coming frame.
  HeldInputs decide(const PlayView& view);

  // The point it steers to in the last frame of play, and that point's danger.
  glm::vec2 goal() const { return goal_; }
  float goalDanger() const { return goalDanger_; }

  // The danger at `point` if the craft heads there from where it is now: the shots and
  // bodies that would cross the craft's plane near it on the way, and the solid ground.
  static float danger(const PlayView& view, glm::vec2 point);

 private:
  float attackBonus(const PlayView& view, glm::vec2 point) const;
  void steer(const PlayView& view, HeldInputs& held) const;
  bool missileWanted(const PlayView& view) const;

  int menuFrames_ = 0;
  bool missileHeld_ = false;
  glm::vec2 goal_{0.0f};
  float goalDanger_ = 0.0f;
};

// The view of the running game (Screen::NoGame when none runs).
PlayView viewOfRunningGame();

}  // namespace harness
