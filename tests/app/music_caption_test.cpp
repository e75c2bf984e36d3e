// The MusicCaption: starting tracks through the MusicPlayer and the 299 visible frames.
#include <gtest/gtest.h>

#include "app/application.h"
#include "app/bitmap_font.h"
#include "app/image_table.h"
#include "app/music_caption.h"
#include "app/resource_bank.h"
#include "app/support/app_fixture.h"
#include "app/task_list.h"
#include "audio/music_player.h"
#include "engine/recorder.h"
#include "engine/texture.h"

namespace {

using apptest::ScriptedTask;

class Caption : public apptest::AppFrame {};

TEST_F(Caption, PlayBuildsTheTwoFileNamesAndTheCaptionText) {
  MusicCaption& caption = *taskList().musicCaption();
  clearEvents();
  caption.play(3, true);
  EXPECT_EQ(caption.track, 3);
  EXPECT_EQ(caption.captionTimer, 300);
  // play goes through stop and setLevel(masterVolume), so the log shows both.
  EXPECT_EQ(eventsOf("music"), (std::vector<std::string>{"music play mus/bgm3in.ogg mus/bgm3lp.ogg", "music stop",
                                                       "music level 0.8000"}));
  const std::string& text = caption.captions[3];
  EXPECT_EQ(text.substr(0, 2), "\xB1 ");
  EXPECT_EQ(text, std::string("\xB1 ") + kMusicTrackTitles[3] + " / VORTELAN SOUND TEAM");
}

// Drawn from x = 8 in 8-pixel glyphs, a caption has room for 39 of them on the 320-pixel row.
TEST_F(Caption, EveryCaptionFitsOnItsRow) {
  for (const std::string& text : taskList().musicCaption()->captions) {
    EXPECT_LE(8 + 8 * static_cast<int>(text.size()), 320) << text;
  }
}

TEST_F(Caption, PlayOfTheCurrentTrackChangesNothingUntilReset) {
  MusicCaption& caption = *taskList().musicCaption();
  caption.play(2, true);
  caption.captionTimer = 10;
  clearEvents();
  caption.play(2, true);
  EXPECT_EQ(caption.captionTimer, 10);
  EXPECT_TRUE(eventsOf("music").empty());

  // After reset the same number starts the music again; without showCaption the timer is left.
  EXPECT_FALSE(caption.reset());
  EXPECT_EQ(caption.track, -1);
  caption.play(2, false);
  EXPECT_EQ(caption.track, 2);
  EXPECT_EQ(caption.captionTimer, 10);
  EXPECT_EQ(eventsOf("music"), (std::vector<std::string>{"music play mus/bgm2in.ogg mus/bgm2lp.ogg", "music stop",
                                                       "music level 0.8000"}));
}

TEST_F(Caption, StartedDuringAnUpdateItIsVisibleFor299Frames) {
  // The console font from an in-memory 128x128 image, so that the caption really draws.
  std::vector<std::uint8_t> white(128 * 128 * 4, 0xFF);
  const engine::Handle texture = engine::texture::createFromPixels(128, 128, white.data());
  BitmapFont& font = resourceBank().consoleFont;
  font.loadFontFromImage(imageTable().createFromTexture(texture), 8, 8);
  ASSERT_NE(font.batch, engine::kNone);

  bool started = false;
  taskList().append(std::make_unique<ScriptedTask>("Starter", [&started] {
    if (!started) taskList().musicCaption()->play(5, true);
    started = true;
    return false;
  }));
  int visibleFrames = 0;
  int lastVisibleFrame = 0;
  engine::record::setRecording(true);
  for (int frame = 1; frame <= 400; ++frame) {
    engine::record::clear();
    application::runFrame();
    for (const auto& call : engine::record::calls()) {
      if (call.kind != engine::record::Kind::SpriteRender || call.handle != font.batch || call.quads.empty()) continue;
      ++visibleFrames;
      lastVisibleFrame = frame;
      EXPECT_FLOAT_EQ(call.quads[0].dst.x, 8.0f);
      EXPECT_FLOAT_EQ(call.quads[0].dst.y, 232.0f);
      EXPECT_EQ(call.quads[0].colour, 0xFFE0FFF0u);
      EXPECT_EQ(call.quads.size(), taskList().musicCaption()->captions[5].size());
    }
  }
  EXPECT_EQ(visibleFrames, 299);
  EXPECT_EQ(lastVisibleFrame, 299);
}

TEST_F(Caption, ATrackOutsideTheSevenPlaysWithoutACaption) {
  MusicCaption& caption = *taskList().musicCaption();
  clearEvents();
  caption.play(9, true);
  EXPECT_EQ(eventsOf("music"), (std::vector<std::string>{"music play mus/bgm9in.ogg mus/bgm9lp.ogg", "music stop",
                                                       "music level 0.8000"}));
  // The timer runs, but draw shows nothing for track 9: no batch is even opened.
  caption.draw();
  EXPECT_FALSE(resourceBank().consoleFont.batchOpen);
}

}  // namespace
