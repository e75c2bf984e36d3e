// The extra menu: the items the unlock bits open, the fades and alphas by phase, PLAYER
// SELECT and GAME MODE kept only by EXIT TO MENU, the sub-screens it opens and the
// hand-back of the sound test and the staff credits as their fade out begins.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/resource_bank.h"
#include "app/task_list.h"
#include "frontend/extra_menu_task.h"
#include "frontend/sound_test_task.h"
#include "frontend/staff_credits_task.h"
#include "frontend/support/frontend_fixture.h"

namespace {

using fronttest::StandInTask;

constexpr std::uint32_t bit(int n) { return 1u << n; }

class ExtraMenu : public fronttest::FrontendFrame {
 protected:
  void TearDown() override {
    registerAppendedTask(AppendedTask::Gallery, nullptr);
    FrontendFrame::TearDown();
  }
  // The menu on a settings file with `unlocked`, through its fade in.
  ExtraMenuTask* activeMenu(std::uint32_t unlocked) {
    resourceBank().settings.unlockFlags = unlocked;
    taskList().createTask(kTaskExtraMenu, kNoTaskArgument, kNoTaskArgument);
    auto* menu = dynamic_cast<ExtraMenuTask*>(taskList().extraMenu);
    EXPECT_NE(menu, nullptr);
    if (!menu) return nullptr;
    frames(32);
    EXPECT_EQ(menu->phase, ExtraMenuTask::kActive);
    return menu;
  }
  template <class T>
  T* find() const {
    for (const auto& t : taskList().tasks()) {
      if (auto* found = dynamic_cast<T*>(t.get())) return found;
    }
    return nullptr;
  }
  void pressTimes(LogicalButton button, int times) {
    for (int i = 0; i < times; ++i) press(button);
  }
};

TEST_F(ExtraMenu, TheCursorVisitsOnlyTheUnlockedItems) {
  struct Case {
    std::uint32_t unlocked;
    std::vector<int> downs;  // the cursor after each DOWN
    std::vector<int> ups;    // after each UP, from item 0
  };
  const Case cases[] = {
      {bit(15), {5, 0}, {5, 0}},
      {bit(15) | bit(1), {2, 5, 0}, {5, 2, 0}},
      {bit(0) | bit(3), {1, 4, 5, 0}, {5, 4, 1, 0}},
      {0xF, {1, 2, 3, 4, 5, 0}, {5, 4, 3, 2, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unlocked);
    ExtraMenuTask* menu = activeMenu(c.unlocked);
    ASSERT_NE(menu, nullptr);
    for (int expected : c.downs) {
      press(kButtonDown);
      EXPECT_EQ(menu->menu.cursor, expected);
    }
    for (int expected : c.ups) {
      press(kButtonUp);
      EXPECT_EQ(menu->menu.cursor, expected);
    }
    taskList().destroyAll();
    EXPECT_EQ(taskList().extraMenu, nullptr);
  }
}

TEST_F(ExtraMenu, FadesInThenShowsEveryLineWithLockedItemsAtHalfAlpha) {
  resourceBank().settings.unlockFlags = bit(15) | bit(2);
  taskList().createTask(kTaskExtraMenu, kNoTaskArgument, kNoTaskArgument);
  auto* menu = dynamic_cast<ExtraMenuTask*>(taskList().extraMenu);
  ASSERT_NE(menu, nullptr);
  std::vector<int> background, items;
  for (int i = 0; i < 32; ++i) {
    frames(1);
    background.push_back(menu->backgroundAlpha());
    items.push_back(menu->menuAlpha());
  }
  EXPECT_EQ(background[0], 8);
  EXPECT_EQ(background[30], 248);
  EXPECT_EQ(items[30], 0);
  EXPECT_EQ(menu->phase, ExtraMenuTask::kActive);
  EXPECT_EQ(menu->menuAlpha(), 255);

  const auto calls = recordFrame();
  const auto texts = textsOf(calls, resourceBank().mainFont.batch);
  struct Expect {
    float x, y;
    unsigned colour;
    const char* text;
  };
  const Expect expected[] = {
      {48, 48, 0xFFFF7F00, "STAFF CREDITS"}, {48, 64, 0x7FFFFFFF, "GALLERY"},
      {48, 80, 0x7FFFFFFF, "SOUND TEST"},    {48, 96, 0xFFFFFFFF, "PLAYER SELECT"},
      {176, 96, 0xFF00FF00, "TOVALI"},       {48, 112, 0x7FFFFFFF, "GAME MODE"},
      {176, 112, 0x7F00FF00, "NORMAL MODE"}, {48, 128, 0xFFFFFFFF, "EXIT TO MENU"},
  };
  for (const Expect& e : expected) {
    bool found = false;
    for (const auto& t : texts) found |= t.x == e.x && t.y == e.y && t.colour == e.colour && t.text == e.text;
    EXPECT_TRUE(found) << e.text;
  }
  // The background is the lower half of img/conf_bg.png over the whole virtual screen.
  bool background320 = false;
  for (const auto& call : calls) {
    if (call.kind != engine::record::Kind::ImmediateQuad) continue;
    const auto& q = call.quads.front();
    background320 |= q.dst.x == 0 && q.dst.y == 0 && q.dst.w == 320 && q.dst.h == 240 && q.src.y == 240 &&
                     q.src.h == 240 && q.colour == 0xFFFFFFFF;
  }
  EXPECT_TRUE(background320);
  EXPECT_EQ(menu->menu.current().help, "スタッフクレジットを見ることができます");
}

TEST_F(ExtraMenu, OnlyExitToMenuKeepsTheCraftAndTheMode) {
  struct Case {
    bool exitToMenu;
    int character, mode;
  };
  for (const Case& c : {Case{false, 0, 0}, Case{true, 1, 2}}) {
    SCOPED_TRACE(c.exitToMenu);
    resourceBank().playerCharacter = 0;
    resourceBank().gameMode = 0;
    const std::string cfg = readRootFile("qx.cfg");
    ExtraMenuTask* menu = activeMenu(bit(15) | bit(2) | bit(3));
    ASSERT_NE(menu, nullptr);
    press(kButtonDown);   // PLAYER SELECT
    press(kButtonRight);  // SUNEKA
    press(kButtonDown);   // GAME MODE
    pressTimes(kButtonLeft, 1);  // VULCAN ONLY
    EXPECT_EQ(menu->menu.item(ExtraMenuTask::kPlayerSelect).value, 1);
    EXPECT_EQ(menu->menu.item(ExtraMenuTask::kGameMode).value, 2);
    if (c.exitToMenu) {
      press(kButtonDown);
      press(kButtonVulcan);
    } else {
      press(kButtonMissile);
    }
    EXPECT_EQ(menu->phase, ExtraMenuTask::kFadeOut);
    EXPECT_EQ(resourceBank().playerCharacter, c.character);
    EXPECT_EQ(resourceBank().gameMode, c.mode);
    // MISSILE is seen before the phase's step, which counts its first frame at once.
    frames(c.exitToMenu ? 30 : 29);
    EXPECT_EQ(taskNames(), std::vector<std::string>{"ExtraMenuTask"});
    frames(1);
    EXPECT_TRUE(taskNames().empty());
    EXPECT_EQ(taskList().extraMenu, nullptr);
    // Neither choice reaches the file.
    EXPECT_EQ(readRootFile("qx.cfg"), cfg);
  }
  // A new menu starts from the kept choices.
  ExtraMenuTask* menu = activeMenu(bit(15) | bit(2) | bit(3));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->menu.item(ExtraMenuTask::kPlayerSelect).value, 1);
  EXPECT_EQ(menu->menu.item(ExtraMenuTask::kGameMode).value, 2);
}

TEST_F(ExtraMenu, TheGalleryOpensThroughItsBuilderAndNothingOpensWithoutOne) {
  registerAppendedTask(AppendedTask::Gallery, nullptr);
  ExtraMenuTask* menu = activeMenu(bit(15) | bit(0));
  ASSERT_NE(menu, nullptr);
  press(kButtonDown);
  press(kButtonVulcan);
  EXPECT_EQ(menu->phase, ExtraMenuTask::kActive);
  EXPECT_EQ(taskNames(), std::vector<std::string>{"ExtraMenuTask"});

  registerAppendedTask(AppendedTask::Gallery,
                       []() -> std::unique_ptr<Task> { return std::make_unique<StandInTask>("GalleryTask"); });
  press(kButtonVulcan);
  EXPECT_EQ(taskNames(), (std::vector<std::string>{"ExtraMenuTask", "GalleryTask"}));
  EXPECT_EQ(menu->phase, ExtraMenuTask::kToSubScreen);
  // The menu fades out over 32 frames and then waits, the background still shown.
  frames(29);
  EXPECT_EQ(menu->phase, ExtraMenuTask::kToSubScreen);
  frames(1);
  EXPECT_EQ(menu->phase, ExtraMenuTask::kCovered);
  EXPECT_EQ(menu->menuAlpha(), 0);
  EXPECT_EQ(menu->backgroundAlpha(), 255);
  // MISSILE means nothing to a covered menu.
  press(kButtonMissile);
  EXPECT_EQ(menu->phase, ExtraMenuTask::kCovered);
  returnToExtraMenu();
  EXPECT_EQ(menu->phase, ExtraMenuTask::kFadeBackIn);
  EXPECT_EQ(menu->counter, 0);
}

// The sub-screen hands back as its fade out begins: both fades run in the same 32 frames.
TEST_F(ExtraMenu, TheSoundTestAndTheCreditsHandBackAsTheyStartFadingOut) {
  struct Case {
    const char* what;
    int item;
    int downs;  // to reach the item
    std::vector<LogicalButton> toLeave;
  };
  const Case cases[] = {
      // GALLERY is locked: one DOWN reaches SOUND TEST; there UP wraps to BACK.
      {"sound test", ExtraMenuTask::kSoundTest, 1, {kButtonUp, kButtonVulcan}},
      {"staff credits", ExtraMenuTask::kStaffCredits, 0, {kButtonVulcan, kButtonVulcan, kButtonVulcan, kButtonVulcan}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExtraMenuTask* menu = activeMenu(bit(15) | bit(1));
    ASSERT_NE(menu, nullptr);
    pressTimes(kButtonDown, c.downs);
    EXPECT_EQ(menu->menu.cursor, c.item);
    press(kButtonVulcan);
    EXPECT_EQ(menu->phase, ExtraMenuTask::kToSubScreen);
    frames(40);
    EXPECT_EQ(menu->phase, ExtraMenuTask::kCovered);
    for (std::size_t i = 0; i + 1 < c.toLeave.size(); ++i) press(c.toLeave[i]);
    EXPECT_EQ(menu->phase, ExtraMenuTask::kCovered);
    hold({c.toLeave.back()});
    frames(1);
    EXPECT_EQ(menu->phase, ExtraMenuTask::kFadeBackIn);
    EXPECT_EQ(menu->counter, 0);
    auto* sound = find<SoundTestTask>();
    auto* credits = find<StaffCreditsTask>();
    auto subAlpha = [&] { return sound ? sound->alpha() : credits->alpha(); };
    ASSERT_TRUE(sound || credits);
    EXPECT_EQ(subAlpha(), 255);
    hold({});
    frames(1);
    EXPECT_EQ(menu->menuAlpha() + subAlpha(), 255);
    frames(30);
    EXPECT_EQ(taskNames().size(), 2u);
    EXPECT_EQ(menu->phase, ExtraMenuTask::kFadeBackIn);
    frames(1);
    EXPECT_EQ(taskNames(), std::vector<std::string>{"ExtraMenuTask"});
    EXPECT_EQ(menu->phase, ExtraMenuTask::kActive);
    taskList().destroyAll();
  }
}

}  // namespace
