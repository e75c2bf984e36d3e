// The unlock notices after a game: one dialog per newly earned bit, lowest first, with its
// text; the bits that unlock nothing taken silently; qx.cfg written once after the last;
// the game's bits emptied; the title's EXTRA MENU opened by the first game.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/resource_bank.h"
#include "app/task_list.h"
#include "frontend/menu/message_dialog.h"
#include "frontend/support/frontend_fixture.h"
#include "frontend/title_task.h"
#include "frontend/unlock_notice_task.h"
#include "game/game_task.h"

namespace {

constexpr std::uint32_t bit(int n) { return 1u << n; }

class UnlockNotices : public fronttest::FrontendFrame {
 protected:
  template <class T>
  T* find() const {
    for (const auto& t : taskList().tasks()) {
      if (auto* found = dynamic_cast<T*>(t.get())) return found;
    }
    return nullptr;
  }
  // A game of the shipped data that ends at once with `score`, the bits `earned` already set
  // by its scripts.
  void endAGame(int score, std::uint32_t earned) {
    taskList().createTask(kTaskGame, 1, 0);
    GameTask* game = find<GameTask>();
    ASSERT_NE(game, nullptr);
    frames(1);
    resourceBank().play.score = score;
    resourceBank().play.newUnlocks = earned;
    game->gameOverTimer = 1;
  }
  struct Shown {
    std::vector<std::string> texts;
    std::vector<int> writesBeforeEachClose;
  };
  // Closes each notice with VULCAN once it is open, until the notices are over.
  Shown closeNotices() {
    Shown shown;
    bool started = false;
    for (int frame = 0; frame < 5000; ++frame) {
      const bool running = find<UnlockNoticeTask>() != nullptr;
      if (started && !running) break;
      started |= running;
      MessageDialog* dialog = find<MessageDialog>();
      if (dialog && dialog->phase == MessageDialog::kOpen && taskList().isActive(dialog)) {
        shown.texts.push_back(dialog->text);
        shown.writesBeforeEachClose.push_back(static_cast<int>(eventsOf("settings write").size()));
        press(kButtonVulcan);
      } else {
        frames(1);
      }
    }
    EXPECT_TRUE(started);
    return shown;
  }
};

TEST_F(UnlockNotices, EachNewBitInTurnThenOneWrite) {
  struct Case {
    const char* what;
    int score;
    std::uint32_t earned, before;
    std::vector<int> notices;
    std::uint32_t after;
  };
  const Case cases[] = {
      {"the first game ever", 0, 0, 0, {15}, bit(15)},
      {"16,000,000 on the first play", 16000000, 0, 0, {0, 5, 6, 7, 15}, bit(0) | bit(5) | bit(6) | bit(7) | bit(15)},
      // Bits earned before are not announced again; bit 4 is taken without a notice; bits
      // above 15 are no notices and are not taken, but those in the file stay there.
      {"a later game", 5000000, bit(4) | bit(8) | bit(21), bit(15) | bit(5) | bit(20), {0, 8},
       bit(15) | bit(5) | bit(20) | bit(0) | bit(4) | bit(8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    resourceBank().settings.unlockFlags = c.before;
    endAGame(c.score, c.earned);
    clearEvents();
    const Shown shown = closeNotices();
    std::vector<std::string> expected;
    for (int n : c.notices) expected.emplace_back(kUnlockNotices[static_cast<std::size_t>(n)]);
    EXPECT_EQ(shown.texts, expected);
    // The file is written once, after the last notice has been closed.
    EXPECT_EQ(shown.writesBeforeEachClose, std::vector<int>(c.notices.size(), 0));
    EXPECT_EQ(eventsOf("settings write"), std::vector<std::string>{"settings write OK"});
    EXPECT_EQ(resourceBank().settings.unlockFlags, c.after);
    const std::string cfg = readRootFile("qx.cfg");
    ASSERT_EQ(cfg.size(), 17u);
    const std::uint32_t stored = static_cast<std::uint8_t>(cfg[12]) | static_cast<std::uint8_t>(cfg[13]) << 8 |
                                 static_cast<std::uint8_t>(cfg[14]) << 16 |
                                 static_cast<std::uint32_t>(static_cast<std::uint8_t>(cfg[15])) << 24;
    EXPECT_EQ(stored, c.after);
    EXPECT_EQ(resourceBank().play.newUnlocks, 0u);
    // The game goes on to the title, whose EXTRA MENU is now open.
    frames(60);
    TitleTask* title = find<TitleTask>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(find<GameTask>(), nullptr);
    EXPECT_TRUE(title->menu.item(TitleTask::kExtraMenu).enabled);
    taskList().destroyAll();
  }
}

TEST_F(UnlockNotices, TheTextsKeepTheirFixedWordsAndEveryWallpaperNamesItsMakers) {
  EXPECT_EQ(kUnlockNotices[15], "EXTRA MENUが開放されました。\nゲームの進度に応じて中の項目も\n開放されていきます。");
  EXPECT_EQ(kUnlockNotices[1], "EXTRA MENUの\"SOUND TEST\"が\n有効になりました。\nゲーム中の楽曲が聴けます。");
  const std::string ending = "さんの画像が\n閲覧できるようになりました。";
  for (int n = 5; n <= 11; ++n) {
    const std::string_view text = kUnlockNotices[static_cast<std::size_t>(n)];
    ASSERT_GT(text.size(), ending.size()) << n;
    EXPECT_EQ(text.substr(text.size() - ending.size()), ending) << n;
  }
  for (int n : {4, 12, 13, 14}) EXPECT_TRUE(kUnlockNotices[static_cast<std::size_t>(n)].empty()) << n;
  EXPECT_EQ(nextUnlockNotice(bit(3) | bit(1) | bit(16), bit(1)), 3);
  EXPECT_EQ(nextUnlockNotice(bit(16) | bit(31), 0), -1);
}

}  // namespace
