// The built-in player's decisions on hand-made play views: it steers away from what would
// hit the craft (shots and solid ground), stays put when nothing threatens, fires, presses
// MISSILE for one frame at a lock, follows the steering settings, and taps through menus.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "input/input_manager.h"
#include "main/harness/autopilot.h"

namespace {

using harness::Autopilot;
using harness::HeldInputs;
using harness::PlayView;

PlayView flying(glm::vec2 at = {0.0f, 0.0f}) {
  PlayView view;
  view.screen = PlayView::Screen::Playing;
  view.craftFlying = true;
  view.planePos = at;
  view.moveTarget = at;
  view.missiles = 40;
  return view;
}

// A plain shot that reaches the craft's point of the plane in `frames` frames.
PlayView::Body shotAt(glm::vec2 plane, float frames, float speed = 1.0f) {
  PlayView::Body shot;
  shot.position = glm::vec3(plane.x, plane.y + 14.0f, 4.0f + speed * frames);
  shot.velocity = glm::vec3(0.0f, 0.0f, -speed);
  shot.width = 1.3f;
  return shot;
}

TEST(Autopilot, StaysNearTheMiddleWithNothingAroundAndKeepsTheVulcanFiring) {
  Autopilot pilot;
  const HeldInputs held = pilot.decide(flying());
  EXPECT_LT(glm::length(pilot.goal()), 0.01f);
  EXPECT_TRUE(held.buttons[kButtonVulcan]);
  EXPECT_FALSE(held.buttons[kButtonMissile]);
  for (int b : {kButtonRight, kButtonLeft, kButtonUp, kButtonDown}) EXPECT_FALSE(held.buttons[static_cast<std::size_t>(b)]);
}

TEST(Autopilot, LeavesThePathOfShotsAndSolidGround) {
  struct Case {
    const char* what;
    PlayView view;
  };
  Case cases[4] = {{"a shot on the craft", flying()},
                   {"a shot on the craft, to the side", flying({2.0f, -1.0f})},
                   {"a row of shots across the middle", flying()},
                   {"a solid tower ahead", flying()}};
  cases[0].view.shots.push_back(shotAt({0.0f, 0.0f}, 12.0f));
  cases[1].view.shots.push_back(shotAt({2.0f, -1.0f}, 16.0f, 1.5f));
  for (float x = -3.0f; x <= 3.0f; x += 1.0f) cases[2].view.shots.push_back(shotAt({x, 0.0f}, 20.0f));
  PlayView::Body tower;
  tower.position = glm::vec3(0.0f, 0.0f, 24.0f);
  tower.width = 2.0f;
  tower.bottom = 0.0f;
  tower.top = 40.0f;
  cases[3].view.bgHit = true;
  cases[3].view.solids.push_back(tower);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Autopilot pilot;
    const float staying = Autopilot::danger(c.view, c.view.planePos);
    ASSERT_GT(staying, 0.3f);
    pilot.decide(c.view);
    EXPECT_LT(pilot.goalDanger(), staying * 0.2f);
    EXPECT_GT(glm::length(pilot.goal() - c.view.planePos), 0.4f);
  }

  // The same tower is no danger while the ground does not collide.
  PlayView passable = cases[3].view;
  passable.bgHit = false;
  EXPECT_EQ(Autopilot::danger(passable, passable.planePos), 0.0f);
}

TEST(Autopilot, ShotsThatPassByOrAreBehindAreNoDanger) {
  PlayView view = flying();
  view.shots.push_back(shotAt({2.8f, 2.8f}, 10.0f));  // a corner far from the craft
  PlayView::Body behind = shotAt({0.0f, 0.0f}, 0.0f);
  behind.position.z = 1.0f;  // already past the craft
  view.shots.push_back(behind);
  PlayView::Body away = shotAt({0.0f, 0.0f}, 10.0f);
  away.velocity.z = 1.0f;  // flying away
  view.shots.push_back(away);
  EXPECT_LT(Autopilot::danger(view, {0.0f, 0.0f}), 0.05f);
}

TEST(Autopilot, PressesMissileForOneFrameAtALockedEnemyAhead) {
  PlayView view = flying();
  PlayView::Body enemy;
  enemy.position = glm::vec3(0.0f, 14.0f, 120.0f);
  enemy.width = 4.3f;
  enemy.lock = 5;
  view.enemies.push_back(enemy);
  Autopilot pilot;
  EXPECT_TRUE(pilot.decide(view).buttons[kButtonMissile]);
  EXPECT_FALSE(pilot.decide(view).buttons[kButtonMissile]);  // let go, so the next press counts
  EXPECT_TRUE(pilot.decide(view).buttons[kButtonMissile]);

  struct Case {
    const char* what;
    int lock, missiles;
    bool incoming, usable;
    float z;
  };
  const Case none[] = {{"no lock", 0, 40, false, true, 120.0f},
                       {"no missiles left", 5, 0, false, true, 120.0f},
                       {"a missile already on its way", 5, 40, true, true, 120.0f},
                       {"VULCAN ONLY", 5, 40, false, false, 120.0f},
                       {"too near to catch", 5, 40, false, true, 6.0f}};
  for (const Case& c : none) {
    SCOPED_TRACE(c.what);
    PlayView v = view;
    v.enemies[0].lock = c.lock;
    v.enemies[0].incoming = c.incoming;
    v.enemies[0].position.z = c.z;
    v.missiles = c.missiles;
    v.missilesUsable = c.usable;
    Autopilot fresh;
    EXPECT_FALSE(fresh.decide(v).buttons[kButtonMissile]);
  }
}

TEST(Autopilot, SteersWithTheButtonsTheSettingsMakeMeanUpOrTheStick) {
  // A shot on the craft with the only way out straight up (walls of shots to the sides and below).
  PlayView view = flying({0.0f, -3.0f});
  for (float x = -3.0f; x <= 3.0f; x += 0.5f) view.shots.push_back(shotAt({x, -3.0f}, 6.0f));
  Autopilot pilot;
  HeldInputs held = pilot.decide(view);
  ASSERT_GT(pilot.goal().y, -2.0f);
  EXPECT_TRUE(held.buttons[kButtonDown]);  // DOWN raises the craft
  EXPECT_FALSE(held.buttons[kButtonUp]);

  view.upDownReverse = true;
  Autopilot reversed;
  held = reversed.decide(view);
  EXPECT_TRUE(held.buttons[kButtonUp]);
  EXPECT_FALSE(held.buttons[kButtonDown]);

  view.upDownReverse = false;
  view.analogMove = true;
  Autopilot analog;
  held = analog.decide(view);
  // The stick sets the craft's goal: y = stickY x 3 / 65536.
  EXPECT_NEAR(static_cast<float>(held.stickY) * 3.0f / 65536.0f, analog.goal().y, 0.001f);
  EXPECT_FALSE(held.buttons[kButtonDown]);
}

TEST(Autopilot, TapsVulcanOutsidePlayAndHoldsNothingElse) {
  for (PlayView::Screen screen : {PlayView::Screen::NoGame, PlayView::Screen::GameHeld}) {
    PlayView view;
    view.screen = screen;
    Autopilot pilot;
    int taps = 0;
    bool before = false;
    for (int frame = 0; frame < 200; ++frame) {
      const HeldInputs held = pilot.decide(view);
      if (held.buttons[kButtonVulcan] && !before) ++taps;
      before = held.buttons[kButtonVulcan];
      for (std::size_t b = 0; b < 8; ++b) {
        if (b != kButtonVulcan) {
          EXPECT_FALSE(held.buttons[b]);
        }
      }
    }
    EXPECT_EQ(taps, 5);  // once in 40 frames, released in between
  }
}

}  // namespace
