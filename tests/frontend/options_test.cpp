// The options and controls screens: texts and places, the fades, live volume, the resets,
// saving qx.cfg, leaving without saving and the hand-back between the two screens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/resource_bank.h"
#include "app/sound_bank.h"
#include "app/task_list.h"
#include "audio/music_player.h"
#include "frontend/controls_task.h"
#include "frontend/options_task.h"
#include "frontend/support/frontend_fixture.h"

namespace {

// Drives the options screen frame by frame through the task list. A press takes two frames, one
// down and one released, and the fade checks count both.
class Options : public fronttest::FrontendFrame {
 protected:
  // The list takes ownership, so the raw pointer is good only while the task is still listed. A
  // test that lets the fade-out finish must not read it afterwards.
  OptionsTask* startOptions() {
    auto options = std::make_unique<OptionsTask>();
    OptionsTask* raw = options.get();
    taskList().append(std::move(options));
    return raw;
  }
  // Through the fade-in to the active phase.
  OptionsTask* activeOptions() {
    // The phase turns active on the 32nd update, so 32 frames are just enough. The check is an
    // EXPECT because gtest's ASSERT macros need a function that returns void.
    OptionsTask* o = startOptions();
    frames(32);
    EXPECT_EQ(o->phase, OptionsTask::kActive);
    return o;
  }
  // Separate presses give exactly one step each. Holding would step a list once and a slider on
  // frames 1, 10, 12 and so on, so 30 steps could not be counted as 30 frames.
  void pressTimes(LogicalButton button, int times) {
    for (int i = 0; i < times; ++i) press(button);
  }
  // Finds the controls screen by its type, as the options screen creates it itself. The null
  // result also serves the tests as proof that it has been removed.
  ControlsTask* controls() const {
    for (const auto& t : taskList().tasks()) {
      if (auto* c = dynamic_cast<ControlsTask*>(t.get())) return c;
    }
    return nullptr;
  }
};

TEST_F(Options, FadesInOver32FramesAndShowsEveryLineInPlace) {
  OptionsTask* o = startOptions();
  EXPECT_EQ(taskList().options, o);
  std::vector<int> alphas;
  for (int i = 0; i < 32; ++i) {
    frames(1);
    alphas.push_back(o->backgroundAlpha());
  }
  // The background gains 8 a frame: 8 after the first, 31 * 8 = 248 after the 31st. A 32nd step
  // would give 256, one more than an alpha byte holds, so the end value is 255.
  EXPECT_EQ(alphas[0], 8);
  EXPECT_EQ(alphas[30], 248);
  EXPECT_EQ(o->phase, OptionsTask::kActive);  // on the 32nd update
  EXPECT_EQ(o->menuAlpha(), 255);

  const auto texts = textsOf(recordFrame(), resourceBank().mainFont.batch);
  struct Expect {
    float x, y;
    unsigned colour;
    const char* text;
  };
  // Rows are 16 apart and values stand 128 right of their labels. The alpha byte is FF throughout
  // because the fade is over; only the row under the cursor has the orange label.
  const Expect expected[] = {
      {48, 48, 0xFFFF7F00, "DIFFICULTY"},   {176, 48, 0xFF00FF00, "NORMAL"},
      {48, 64, 0xFFFFFFFF, "MISSILE RELOAD"}, {176, 64, 0xFF00FF00, "NORMAL"},
      {48, 80, 0xFFFFFFFF, "NUMBER OF LIVES"}, {176, 80, 0xFF00FF00, "3 LIVES"},
      {48, 96, 0xFFFFFFFF, "EXTEND SETTING"}, {176, 96, 0xFF00FF00, "5000K ONLY"},
      {48, 112, 0xFFFFFFFF, "MUSIC VOLUME"},  {48, 128, 0xFFFFFFFF, "SOUNDFX VOLUME"},
      {48, 144, 0xFFFFFFFF, "CONTROL SETTING"}, {48, 160, 0xFFFFFFFF, "RESET TO DEFAULT"},
      {48, 176, 0xFFFFFFFF, "SAVE AND EXIT"},
  };
  for (const Expect& e : expected) {
    bool found = false;
    for (const auto& t : texts) found |= t.x == e.x && t.y == e.y && t.colour == e.colour && t.text == e.text;
    EXPECT_TRUE(found) << e.text << " at " << e.y;
  }
  // The help line follows the cursor.
  EXPECT_EQ(o->menu.current().help, "ゲームの難易度を設定します");
  press(kButtonDown);
  EXPECT_EQ(o->menu.current().help, "補給時のミサイル回復量を設定します");
}

TEST_F(Options, MissileLeavesWithoutSavingButAMovedSliderStaysApplied) {
  // A copy, since the settings in the bank are compared with it after the screen has closed.
  const Settings before = resourceBank().settings;
  const std::string fileBefore = readRootFile("qx.cfg");
  OptionsTask* o = activeOptions();
  press(kButtonRight);  // DIFFICULTY to HARD
  // Rows count from DIFFICULTY as 0, so four steps down reach MUSIC VOLUME as row 4.
  pressTimes(kButtonDown, 4);
  hold({kButtonRight});  // MUSIC VOLUME 80 -> 81 on frame 1, 82 on frame 10
  frames(10);
  hold({});
  frames(1);
  EXPECT_EQ(o->menu.item(OptionsTask::kMusicVolume).value, 82);
  EXPECT_FLOAT_EQ(musicPlayer().level, 0.82f);
  press(kButtonDown);
  press(kButtonLeft);  // SOUNDFX 100 -> 99
  EXPECT_FLOAT_EQ(soundBank().volumeFactor, 0.99f);
  press(kButtonMissile);
  EXPECT_EQ(o->phase, OptionsTask::kFadeOut);
  // With the two frames of the press, the task is looked for after 31 frames and again after 33,
  // once on each side of its removal.
  frames(29);
  EXPECT_EQ(taskNames(), std::vector<std::string>{"OptionsTask"});
  frames(2);
  EXPECT_TRUE(taskNames().empty());
  EXPECT_EQ(taskList().options, nullptr);
  const Settings& after = resourceBank().settings;
  EXPECT_EQ(after.difficulty, before.difficulty);
  EXPECT_EQ(after.musicVolume, before.musicVolume);
  EXPECT_EQ(after.soundVolume, before.soundVolume);
  EXPECT_EQ(readRootFile("qx.cfg"), fileBefore);
  EXPECT_FLOAT_EQ(musicPlayer().level, 0.82f);
  EXPECT_FLOAT_EQ(soundBank().volumeFactor, 0.99f);
}

// The four lists are moved off their defaults and the music from 80 to 50 before the reset, so a
// value that was restored can be told from one left alone.
TEST_F(Options, ResetTouchesOnlyTheFourListsAndSaveWritesTheFile) {
  OptionsTask* o = activeOptions();
  press(kButtonLeft);                 // DIFFICULTY EASY
  press(kButtonDown);
  press(kButtonRight);                // MISSILE RELOAD HARD
  press(kButtonDown);
  pressTimes(kButtonRight, 2);        // 5 LIVES
  press(kButtonDown);
  press(kButtonLeft);                 // NO EXTEND
  press(kButtonDown);
  pressTimes(kButtonLeft, 30);        // MUSIC 50
  // From row 4 to row 7. Further down, seven UP return to row 0 and eight DOWN reach row 8, SAVE
  // AND EXIT.
  pressTimes(kButtonDown, 3);
  press(kButtonVulcan);               // RESET TO DEFAULT
  EXPECT_EQ(o->phase, OptionsTask::kActive);
  EXPECT_EQ(o->menu.item(OptionsTask::kDifficulty).value, 1);
  EXPECT_EQ(o->menu.item(OptionsTask::kMissileReload).value, 1);
  EXPECT_EQ(o->menu.item(OptionsTask::kLives).value, 0);
  EXPECT_EQ(o->menu.item(OptionsTask::kExtend).value, 1);
  EXPECT_EQ(o->menu.item(OptionsTask::kMusicVolume).value, 50);
  pressTimes(kButtonUp, 7);
  pressTimes(kButtonRight, 2);        // DIFFICULTY VERY HARD
  pressTimes(kButtonDown, 8);         // SAVE AND EXIT
  // Drops what was logged so far, so the one-entry list below shows that this press alone wrote
  // the file, and once.
  clearEvents();
  press(kButtonVulcan);
  EXPECT_EQ(eventsOf("settings"), std::vector<std::string>{"settings write OK"});
  EXPECT_EQ(o->phase, OptionsTask::kFadeOut);
  const std::string cfg = readRootFile("qx.cfg");
  const std::vector<std::uint8_t> expected = {0x03, 0x01, 0x01, 0x00, 50,   100,  0x00, 0x01, 0x02,
                                              0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01};
  // The whole file is compared, so a changed byte that belongs to no edited row fails too.
  EXPECT_EQ(std::vector<std::uint8_t>(cfg.begin(), cfg.end()), expected);
  EXPECT_EQ(resourceBank().settings.difficulty, 3);
  EXPECT_FLOAT_EQ(musicPlayer().masterVolume, 0.5f);
}

TEST_F(Options, TheControlsTakeOverAndHandBackInTheSame32Frames) {
  OptionsTask* o = activeOptions();
  pressTimes(kButtonDown, 6);
  press(kButtonVulcan);  // CONTROL SETTING
  ControlsTask* c = controls();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(o->phase, OptionsTask::kToControls);
  // More than the 32 frames of the change-over, so both screens are at rest. The options' menu is
  // then invisible but its background stays opaque behind the controls.
  frames(40);
  EXPECT_EQ(o->phase, OptionsTask::kCovered);
  EXPECT_EQ(o->menuAlpha(), 0);
  EXPECT_EQ(o->backgroundAlpha(), 255);
  EXPECT_EQ(c->phase, ControlsTask::kActive);

  // MISSILE does nothing here.
  press(kButtonMissile);
  EXPECT_EQ(c->phase, ControlsTask::kActive);
  EXPECT_EQ(o->phase, OptionsTask::kCovered);

  // Holding joystick button 5 on VULCAN assigns it at once.
  hold({}, 5);
  frames(1);
  EXPECT_EQ(c->menu.item(ControlsTask::kVulcan).value, 5);
  // The button must be let go before the cursor moves: a joystick item takes whatever button is
  // held when the cursor arrives, and the rows passed next would all become 5.
  hold({});
  frames(1);
  pressTimes(kButtonDown, 4);
  press(kButtonRight);                    // MOVE METHOD ANALOG
  press(kButtonDown);
  press(kButtonRight);                    // UPDOWN REVERSE
  pressTimes(kButtonDown, 2);             // SAVE AND RETURN
  press(kButtonVulcan);
  EXPECT_EQ(c->phase, ControlsTask::kFadeOut);
  EXPECT_EQ(o->phase, OptionsTask::kFadeBackIn);
  EXPECT_EQ(inputManager().joyButton()[kButtonVulcan], 5);
  EXPECT_TRUE(resourceBank().settings.analogMove);
  EXPECT_TRUE(resourceBank().settings.upDownReverse);
  const std::string cfg = readRootFile("qx.cfg");
  // Stops the test on a wrong size, as the indexing below would run past the end of a shorter
  // string.
  ASSERT_EQ(cfg.size(), 17u);
  EXPECT_EQ(cfg[6], 5);
  EXPECT_EQ(cfg[10], 1);
  EXPECT_EQ(cfg[11], 1);
  // One frame of the pair has gone by (the release after the press).
  EXPECT_EQ(c->counter, 1);
  EXPECT_EQ(o->counter, 1);
  // The two menus fade against each other: what one loses the other gains, so the sum stays at
  // full alpha.
  EXPECT_EQ(c->alpha() + o->menuAlpha(), 255);
  // The counters go from 1 to 31 with both screens still fading. The next frame is the 32nd, which
  // removes the controls and makes the options active together.
  frames(30);
  EXPECT_NE(controls(), nullptr);
  EXPECT_EQ(o->phase, OptionsTask::kFadeBackIn);
  frames(1);
  EXPECT_EQ(controls(), nullptr);
  EXPECT_EQ(o->phase, OptionsTask::kActive);
}

TEST_F(Options, ControlsResetLeavesTheOptionsAlone) {
  OptionsTask* o = activeOptions();
  press(kButtonRight);  // DIFFICULTY HARD, not saved
  pressTimes(kButtonDown, 6);
  press(kButtonVulcan);
  frames(40);
  ControlsTask* c = controls();
  ASSERT_NE(c, nullptr);
  // Set directly, without button presses, to values other than the defaults 2 and 0; otherwise the
  // reset would have nothing to show.
  c->menu.item(ControlsTask::kBoost).value = 9;
  c->menu.item(ControlsTask::kMoveMethod).value = 1;
  pressTimes(kButtonUp, 2);  // RESET TO DEFAULT (wrapping up past VULCAN)
  // Fatal on purpose: on another row the VULCAN press would do something else, such as saving and
  // returning.
  ASSERT_EQ(c->menu.cursor, ControlsTask::kReset);
  press(kButtonVulcan);
  EXPECT_EQ(c->menu.item(ControlsTask::kBoost).value, 2);
  EXPECT_EQ(c->menu.item(ControlsTask::kMoveMethod).value, 0);
  // Still HARD, one step right of NORMAL: the covered options screen keeps its unsaved choice
  // while the controls are reset.
  EXPECT_EQ(o->menu.item(OptionsTask::kDifficulty).value, 2);
  EXPECT_EQ(c->phase, ControlsTask::kActive);
}

}  // namespace
