// Every text the game shows in a dialog window or on a help line, in both languages, is
// measured as the game draws it: the glyphs of the Japanese font must stand on the glass of
// the window (inside its frame, above the prompt) or on the screen above its bottom, and
// every character must have a glyph in the shipped font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/language.h"
#include "app/resource_bank.h"
#include "app/task_list.h"
#include "engine/font.h"
#include "engine/recorder.h"
#include "frontend/boot_task.h"
#include "frontend/controls_task.h"
#include "frontend/extra_menu_task.h"
#include "frontend/gallery_wallpapers.h"
#include "frontend/menu/message_dialog.h"
#include "frontend/options_task.h"
#include "frontend/sound_test_task.h"
#include "frontend/support/frontend_fixture.h"
#include "frontend/unlock_notice_task.h"
#include "frontend/wallpaper_export.h"
#include "frontend/wallpaper_task.h"

namespace {

// img/window.png drawn whole, centred on (160, 120): columns 32 to 287 of the screen, its rims
// 2 pixels wide with the corner ticks of the right side up to x 286; the prompt's glyphs
// start at y 156.
constexpr float kGlassLeft = 34, kGlassRight = 284, kGlassTop = 4, kAbovePrompt = 154;
// Help lines and captions start at (16, 210): two lines reach the bottom of the screen.
constexpr int kHelpWidth = 320 - 16 - 2, kHelpLines = 2;

struct Box {
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
  int glyphs = 0;
};

// Codepoints other than spaces and newlines: each of them must be drawn.
int drawableCharacters(const std::string& text) {
  int n = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80 && c != ' ' && c != '\n') ++n;
  }
  return n;
}

int lineCount(const std::string& text) { return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

class TextsFit : public fronttest::FrontendFrame, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    FrontendFrame::SetUp();
    ::setenv("VORTELAN_LANG", GetParam(), 1);
  }
  void TearDown() override {
    ::setenv("VORTELAN_LANG", "ja", 1);
    FrontendFrame::TearDown();
  }

  // The glyphs of the Japanese font in one frame of an open dialog showing `text`.
  Box drawnInDialog(const std::string& text, int mode) {
    taskList().append(std::make_unique<MessageDialog>(MessageDialog::kWholeWindow, text, mode));
    frames(17);
    Box box;
    for (const auto& call : recordFrame()) {
      if (call.kind != engine::record::Kind::FontRender || call.handle != resourceBank().japaneseFont) continue;
      for (const auto& q : call.quads) {
        box.left = std::min(box.left, q.dst.x);
        box.top = std::min(box.top, q.dst.y);
        box.right = std::max(box.right, q.dst.x + q.dst.w);
        box.bottom = std::max(box.bottom, q.dst.y + q.dst.h);
        ++box.glyphs;
      }
    }
    taskList().destroyAll();
    return box;
  }

  void expectFitsTheWindow(const std::string& text, int mode) {
    SCOPED_TRACE(text);
    const Box box = drawnInDialog(text, mode);
    EXPECT_EQ(box.glyphs, drawableCharacters(text)) << "a character has no glyph in the shipped font";
    EXPECT_GE(box.left, kGlassLeft);
    EXPECT_LE(box.right, kGlassRight) << "runs into the right frame";
    EXPECT_GE(box.top, kGlassTop);
    EXPECT_LE(box.bottom, kAbovePrompt) << "runs into the prompt";
  }

  void expectFitsAHelpLine(const std::string& text) {
    SCOPED_TRACE(text);
    EXPECT_LE(engine::font::textWidth(resourceBank().japaneseFont, -3, text), kHelpWidth);
    EXPECT_LE(lineCount(text), kHelpLines);
  }
};

TEST_P(TextsFit, EveryDialogTextStandsOnTheGlassOfItsWindow) {
  std::vector<std::string> messages = {checkFailedText()};
  for (int bit = 0; bit < UnlockNoticeTask::kNoticeBits; ++bit) {
    if (!unlockNotice(bit).empty()) messages.emplace_back(unlockNotice(bit));
  }
  // The export's completion: beside the program, in the pictures directory, and a failure
  // of both files (the longest of its texts).
  WallpaperExportResult beside;
  beside.directory = WallpaperDirectory{"Wallpaper", true};
  messages.push_back(exportCompletionText(beside));
  const std::string pictures = std::string(std::getenv("HOME") ? std::getenv("HOME") : "/home/player") +
                               "/Pictures/VORTELAN";
  WallpaperExportResult fallback;
  fallback.directory = WallpaperDirectory{pictures, false};
  messages.push_back(exportCompletionText(fallback));
  messages.push_back(exportCompletionText(
      exportWallpaper("qxwp_a", fallback.directory, [](const std::string&, std::vector<std::uint8_t>&) { return false; })));
  for (const std::string& text : messages) expectFitsTheWindow(text, 0);
  expectFitsTheWindow(localized(kWallpaperQuestion, kWallpaperQuestionEnglish), MessageDialog::kModeYesNo);
}

TEST_P(TextsFit, EveryHelpLineAndCaptionFitsTheBottomOfTheScreen) {
  std::vector<std::string> helps = {localized(kWallpaperHelp, kWallpaperHelpEnglish)};
  for (const GalleryWallpaper& w : kGalleryWallpapers) {
    helps.emplace_back(w.lockedCaption());
    helps.emplace_back(w.openCaption());
  }
  auto collect = [&](const Menu& menu) {
    for (int i = 0; i < menu.size(); ++i) helps.push_back(menu.item(i).help);
  };
  {
    OptionsTask options;
    collect(options.menu);
  }
  {
    ControlsTask controls;
    collect(controls.menu);
  }
  {
    ExtraMenuTask extras;
    collect(extras.menu);
  }
  {
    SoundTestTask sound;
    collect(sound.menu);
  }
  for (const std::string& help : helps) expectFitsAHelpLine(help);
}

// The language picks the texts: the game's own under a Japanese locale, English otherwise.
TEST_P(TextsFit, TheLanguageChoosesTheTexts) {
  const bool japanese = std::string(GetParam()) == "ja";
  EXPECT_EQ(std::string(checkFailedText()).find("The data check failed") == 0, !japanese);
  EXPECT_EQ(unlockNotice(1), japanese ? kUnlockNotices[1] : kUnlockNoticesEnglish[1]);
  OptionsTask options;
  EXPECT_EQ(options.menu.item(0).help, japanese ? "ゲームの難易度を設定します" : "Sets how hard the game is");
}

INSTANTIATE_TEST_SUITE_P(Languages, TextsFit, ::testing::Values("ja", "en"));

TEST(Language, TheOverrideThenTheFirstLocaleVariableDecide) {
  struct Case {
    const char *override, *languageList, *lcAll, *lcMessages, *lang;
    Language expected;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, nullptr, nullptr, Language::English},                // no locale at all
      {nullptr, nullptr, nullptr, nullptr, "ja_JP.UTF-8", Language::Japanese},
      {nullptr, nullptr, nullptr, nullptr, "C.UTF-8", Language::English},
      {nullptr, nullptr, "ja_JP.eucJP", nullptr, "en_GB.UTF-8", Language::Japanese},   // LC_ALL before LANG
      {nullptr, nullptr, nullptr, "en_US.UTF-8", "ja_JP.UTF-8", Language::English},    // LC_MESSAGES before LANG
      {nullptr, "ja:en_US", "C", nullptr, nullptr, Language::Japanese},                // LANGUAGE first, its first entry
      {nullptr, "en_US:ja", nullptr, nullptr, "ja_JP.UTF-8", Language::English},
      {nullptr, "", "", "", "ja", Language::Japanese},                                 // empty counts as unset
      {nullptr, nullptr, nullptr, nullptr, "jam", Language::English},                  // not "ja"
      {"en", nullptr, nullptr, nullptr, "ja_JP.UTF-8", Language::English},             // the override wins
      {"ja", nullptr, nullptr, nullptr, "de_DE.UTF-8", Language::Japanese},
      {"fr", nullptr, nullptr, nullptr, "ja_JP.UTF-8", Language::Japanese},            // an unknown one is no override
  };
  for (const Case& c : cases) {
    EXPECT_EQ(languageFrom(c.override, c.languageList, c.lcAll, c.lcMessages, c.lang), c.expected)
        << (c.override ? c.override : "-") << " " << (c.languageList ? c.languageList : "-") << " "
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
  }
}

}  // namespace
