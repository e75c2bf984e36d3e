// The sound test (the fade on entry, tracks without a caption, a current track left alone,
// STOP MUSIC, the title music on the way back, the help per item) and the staff credits
// (four pages at twice their size over the screen, 901 frames each or VULCAN, the special
// last page after stage 17, the staffCredits pointer).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/music_caption.h"
#include "app/resource_bank.h"
#include "app/sound_test_texts.h"
#include "app/task_list.h"
#include "audio/music_player.h"
#include "frontend/sound_test_task.h"
#include "frontend/staff_credits_task.h"
#include "frontend/support/frontend_fixture.h"

namespace {

class SoundTest : public fronttest::FrontendFrame {
 protected:
  SoundTestTask* activeSoundTest() {
    auto task = std::make_unique<SoundTestTask>();
    SoundTestTask* raw = task.get();
    taskList().append(std::move(task));
    frames(31);
    EXPECT_EQ(raw->phase, SoundTestTask::kFadeIn);
    frames(1);
    EXPECT_EQ(raw->phase, SoundTestTask::kActive);
    return raw;
  }
  MusicCaption& caption() { return *taskList().musicCaption(); }
  void pressTimes(LogicalButton button, int times) {
    for (int i = 0; i < times; ++i) press(button);
  }
};

TEST_F(SoundTest, EnteringFadesTheMusicAndForgetsTheTrack) {
  caption().play(0, true);
  musicPlayer().level = 0.6f;
  clearEvents();
  activeSoundTest();
  EXPECT_EQ(eventsOf("music fade"), std::vector<std::string>{"music fade 0.0040"});
  EXPECT_FLOAT_EQ(musicPlayer().fadeStep, 0.6f * 0.006666667f);
  EXPECT_EQ(caption().track, -1);
  // Track 1 (item 0) starts again from its intro, without a caption.
  caption().captionTimer = 0;
  press(kButtonVulcan);
  EXPECT_EQ(eventsOf("music play"), std::vector<std::string>{"music play mus/bgm0in.ogg mus/bgm0lp.ogg"});
  EXPECT_EQ(caption().track, 0);
  EXPECT_EQ(caption().captionTimer, 0);
  EXPECT_FALSE(musicPlayer().fading);
}

TEST_F(SoundTest, TracksStopAndTheWayBack) {
  SoundTestTask* sound = activeSoundTest();
  struct Step {
    int downs;  // from the item before
    std::vector<std::string> music;  // the music events of the decision
    int track;
  };
  const Step steps[] = {
      {2, {"music play mus/bgm2in.ogg mus/bgm2lp.ogg"}, 2},
      {0, {}, 2},  // the current track keeps playing
      {4, {"music play mus/bgm6in.ogg mus/bgm6lp.ogg"}, 6},
      {1, {"music fade 0.0053"}, -1},  // STOP MUSIC, from the default level 0.8
      {1, {"music play mus/bgm0in.ogg mus/bgm0lp.ogg"}, 0},  // BACK TO EXTRA MENU
  };
  for (const Step& s : steps) {
    pressTimes(kButtonDown, s.downs);
    clearEvents();
    press(kButtonVulcan);
    std::vector<std::string> music = eventsOf("music play");
    for (const auto& e : eventsOf("music fade")) music.push_back(e);
    EXPECT_EQ(music, s.music) << sound->menu.cursor;
    EXPECT_EQ(caption().track, s.track);
    EXPECT_EQ(caption().captionTimer, 0);
  }
  EXPECT_EQ(sound->phase, SoundTestTask::kFadeOut);
  frames(30);
  EXPECT_EQ(taskNames(), std::vector<std::string>{"SoundTestTask"});
  frames(1);
  EXPECT_TRUE(taskNames().empty());
}

TEST_F(SoundTest, NineItemsInPlaceWithTheirHelp) {
  SoundTestTask* sound = activeSoundTest();
  ASSERT_EQ(sound->menu.size(), 9);
  const auto texts = textsOf(recordFrame(), resourceBank().mainFont.batch);
  for (int i = 0; i < 9; ++i) {
    const SoundTestItem& item = kSoundTestItems[static_cast<std::size_t>(i)];
    bool found = false;
    for (const auto& t : texts) found |= t.x == 48 && t.y == 48 + 16 * i && t.text == item.label;
    EXPECT_TRUE(found) << item.label;
    EXPECT_EQ(sound->menu.current().help, item.help);
    press(kButtonDown);
  }
  EXPECT_EQ(std::string(kSoundTestItems[8].label), "BACK TO EXTRA MENU");
}

class StaffCredits : public fronttest::FrontendFrame {
 protected:
  StaffCreditsTask* startCredits() {
    auto task = std::make_unique<StaffCreditsTask>();
    StaffCreditsTask* raw = task.get();
    taskList().append(std::move(task));
    return raw;
  }
};

TEST_F(StaffCredits, EachPageStaysItsFramesThenTheCreditsFadeOut) {
  StaffCreditsTask* credits = startCredits();
  EXPECT_EQ(taskList().staffCredits, credits);
  // The update of each phase change, left alone: the fade in takes 32 updates; each page
  // counts 901 frames after the one it appears in and turns on the next.
  std::vector<int> changes;
  int phase = credits->phase;
  for (int update = 1; update <= 4000 && !taskNames().empty(); ++update) {
    frames(1);
    if (taskNames().empty()) {
      changes.push_back(update);
      break;
    }
    if (credits->phase != phase) {
      phase = credits->phase;
      changes.push_back(update);
    }
  }
  EXPECT_EQ(changes, (std::vector<int>{32, 934, 1836, 2738, 3640, 3672}));
  EXPECT_EQ(taskList().staffCredits, nullptr);
}

TEST_F(StaffCredits, PagesFillTheScreenAndTheLastFollowsBit11) {
  struct Case {
    std::uint32_t newUnlocks;
    const char* lastPage;
  };
  for (const Case& c : {Case{0, "img/staff4.png"}, Case{1u << 10, "img/staff4.png"},
                        Case{(1u << 11) | (1u << 15), "img/staff4b.png"}}) {
    SCOPED_TRACE(c.lastPage);
    resourceBank().play.newUnlocks = c.newUnlocks;
    StaffCreditsTask* credits = startCredits();
    EXPECT_EQ(std::string(credits->pageFiles[0]), "img/staff1.png");
    EXPECT_EQ(std::string(credits->pageFiles[3]), c.lastPage);
    // VULCAN turns each page at once; the fade in does not listen.
    press(kButtonVulcan);
    EXPECT_EQ(credits->phase, StaffCreditsTask::kFadeIn);
    frames(30);
    std::vector<engine::Handle> sheets;
    for (int page = 0; page < 4; ++page) {
      const auto calls = recordFrame();
      EXPECT_EQ(credits->page(), page);
      int drawn = 0;
      for (const auto& call : calls) {
        if (call.kind != engine::record::Kind::SheetDraw) continue;
        ++drawn;
        const auto& q = call.quads.front();
        EXPECT_EQ(q.dst.x, 0);
        EXPECT_EQ(q.dst.y, 0);
        EXPECT_EQ(q.dst.w, 640);
        EXPECT_EQ(q.dst.h, 480);
        EXPECT_EQ(call.colour, 0xFFFFFFFFu);
        sheets.push_back(call.handle);
      }
      EXPECT_EQ(drawn, 1);
      press(kButtonVulcan);
    }
    EXPECT_EQ(credits->phase, StaffCreditsTask::kFadeOut);
    ASSERT_EQ(sheets.size(), 4u);
    for (std::size_t i = 1; i < sheets.size(); ++i) EXPECT_NE(sheets[i], sheets[i - 1]);
    taskList().destroyAll();
  }
}

}  // namespace
