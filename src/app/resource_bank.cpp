#include "app/resource_bank.h"

#include <algorithm>
#include <memory>

#include "app/image_table.h"
#include "app/sound_bank.h"
#include "audio/music_player.h"
#include "engine/font.h"
#include "engine/texture.h"
#include "formats/shipped_files.h"
#include "input/input_manager.h"

namespace {

struct SoundFile {
  int slot;
  const char* path;
};

// Slot 10 and slots 13 to 127 stay empty. The names are checked against the list of shipped
// files at compile time.
constexpr SoundFile kSoundFiles[] = {
    {0, formats::shipped("sfx/vulcan.wav")},
    {1, formats::shipped("sfx/pmissile.wav")},
    {2, formats::shipped("sfx/emissile.wav")},
    {3, formats::shipped("sfx/bomb1.wav")},
    {4, formats::shipped("sfx/bomb2.wav")},
    {5, formats::shipped("sfx/lockon.wav")},
    {6, formats::shipped("sfx/bonus.wav")},
    {7, formats::shipped("sfx/reload.wav")},
    {8, formats::shipped("sfx/warning.wav")},
    {9, formats::shipped("sfx/bomb3.wav")},
    {11, formats::shipped("sfx/msslhit.wav")},
    {12, formats::shipped("sfx/vulcanhit.wav")},
};

constexpr int kWindowPanelWidth = 256, kWindowPanelHeight = 128;
constexpr int kCutinPanelWidth = 320, kCutinPanelHeight = 128;

}  // namespace

void ResourceBank::load() {
  // 1. The play values start cleared; the high score starts at its fixed value every run.
  play = PlayState{};
  play.highScore = kHighScoreAtStart;
  play.cameraHandle = engine::kNone;
  actors = ActorSlots{};

  // 2. The two 8x8 fonts (the first creates the ImageTable).
  consoleFont.loadFont(formats::shipped("img/font0.png"), 8, 8);
  mainFont.loadFont(formats::shipped("img/font1.png"), 8, 8);

  // 3. Defaults, before the file has its say.
  settings = Settings{};
  playerCharacter = 0;
  gameMode = 0;
  settings.highestStage = 1;
  settings.unlockFlags = 0;

  // 4. Sound effects.
  SoundBank& sounds = soundBank();
  for (const SoundFile& f : kSoundFiles) sounds.loadSlot(f.slot, f.path);

  // 5. The InputManager with its keys, joystick buttons and threshold.
  InputManager& input = inputManager();

  // 6. A missing or unreadable qx.cfg is replaced by the defaults.
  if (readSettings(settings, input.joyButton())) writeSettings(settings, input.joyButton());

  // 7. Volumes from the settings.
  musicPlayer().setMasterVolume(std::clamp(static_cast<float>(settings.musicVolume) * 0.01f, 0.0f, 1.0f));
  sounds.setSoundVolume(static_cast<float>(settings.soundVolume) * 0.01f);

  // 8.
  play.newUnlocks = 0;

  // 9. The window image and its two panels.
  ImageTable& images = imageTable();
  windowTexture = engine::texture::createFromFile(formats::shipped("img/window.png"));
  windowImage = images.createFromTexture(windowTexture);
  windowPanel[0] = images.createSubRegion(windowImage, 0, 0, kWindowPanelWidth, kWindowPanelHeight);
  windowPanel[1] = images.createSubRegion(windowImage, 0, kWindowPanelHeight, kWindowPanelWidth, kWindowPanelHeight);

  // 10. The Japanese font sprite.
  japaneseFont = engine::font::createFromFile(formats::shipped("font/qxj.lfd"), formats::shipped("font/qxj_00.lag"),
                                              kJapaneseFontCapacity);

  // 11. The cut-in image and its three panels, stacked.
  cutinImage = images.createFromFile(formats::shipped("img/cutin.png"));
  for (int i = 0; i < 3; ++i) {
    cutinPanel[static_cast<std::size_t>(i)] =
        images.createSubRegion(cutinImage, 0, static_cast<float>(i * kCutinPanelHeight), kCutinPanelWidth, kCutinPanelHeight);
  }
}

namespace {
bool bankForgotten = false;
}  // namespace

ResourceBank& resourceBank() {
  static std::unique_ptr<ResourceBank> bank = [] {
    bankForgotten = false;
    auto b = std::make_unique<ResourceBank>();
    b->load();
    return b;
  }();
  if (bankForgotten) {
    bankForgotten = false;
    imageTable().forgetAll();
    soundBank().forgetAll();
    *bank = ResourceBank{};
    bank->load();
  }
  return *bank;
}

void forgetResourceBank() { bankForgotten = true; }
