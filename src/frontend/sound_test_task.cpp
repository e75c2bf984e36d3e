#include "frontend/sound_test_task.h"

#include <cassert>
#include <memory>

#include "app/bitmap_font.h"
#include "app/music_caption.h"
#include "app/resource_bank.h"
#include "app/sound_test_texts.h"
#include "app/task_list.h"
#include "audio/music_player.h"
#include "engine/scene.h"
#include "frontend/extra_menu_task.h"
#include "frontend/menu/fade.h"
#include "frontend/menu/japanese_text.h"
#include "input/input_manager.h"

namespace {

constexpr int kLabelX = 48;
constexpr int kFirstY = 48, kRowHeight = 16;
constexpr float kHelpX = 16, kHelpY = 210;
// One 150th of the present level a frame: silent after 150 frames.
constexpr float kFadeStepPerLevel = 0.006666667f;
constexpr int kTitleTrack = 0;

// Fades the music out over 150 frames from its present level and forgets the current
// track, so the next play of any track starts it afresh.
void fadeOutMusicForSoundTest() {
  MusicPlayer& music = musicPlayer();
  music.fadeOut(music.level * kFadeStepPerLevel);
  if (MusicCaption* caption = taskList().musicCaption()) caption->reset();
}

}  // namespace

SoundTestTask::SoundTestTask() {
  fadeOutMusicForSoundTest();
  for (int i = 0; i < static_cast<int>(kSoundTestItems.size()); ++i) {
    const SoundTestItem& text = kSoundTestItems[static_cast<std::size_t>(i)];
    MenuItem& item = menu.append(
        std::make_unique<MenuItem>(kFirstY + kRowHeight * i, kLabelX, MenuItem::kPlain, text.label, 0, 0));
    item.help = text.helpText();
  }
  assert(menu.wellFormed());
}

void SoundTestTask::act(int item) {
  MusicCaption* caption = taskList().musicCaption();
  if (item < kTrackItems) {
    // A track that is already current keeps playing.
    if (caption) caption->play(item, false);
  } else if (item == kStopMusic) {
    fadeOutMusicForSoundTest();
  } else if (item == kBack) {
    // The menu fades in while this screen fades out.
    returnToExtraMenu();
    if (caption) caption->play(kTitleTrack, false);
    phase = kFadeOut;
    counter = 0;
  }
}

bool SoundTestTask::update() {
  switch (phase) {
    case kFadeIn:
      if (counter > kFadeLast - 1) {
        phase = kActive;
        counter = 0;
      } else {
        ++counter;
      }
      break;
    case kActive: {
      const int result = menu.update(inputManager().state().holdCount);
      const int decided = menu.takeDecision();
      if (result == Menu::kDecided && decided >= 0) {
        act(decided);
      } else {
        ++counter;
      }
      break;
    }
    default:  // kFadeOut
      if (counter > kFadeLast - 1) return true;
      ++counter;
      break;
  }
  return false;
}

int SoundTestTask::alpha() const {
  switch (phase) {
    case kFadeIn:
      return fadeInAlpha(counter);
    case kActive:
      return 255;
    default:
      return fadeOutAlpha(counter);
  }
}

void SoundTestTask::draw() {
  engine::scene::setBlend(engine::scene::kBlendAlpha);
  const int a = alpha();
  BitmapFont& font = resourceBank().mainFont;
  menu.draw(font, a, false);
  font.closeBatch();
  drawJapaneseText(menu.current().help, kHelpX, kHelpY, a);
}
