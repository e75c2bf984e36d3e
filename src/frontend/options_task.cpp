/*
 * Edits the game's settings through a menu that holds its own copy of the values: the constructor
 * fills the rows from the Settings, and act writes them back when the save row is decided. While
 * the phase is active, update passes the held buttons to the menu and hands a decided row to act.
 * In any other phase stepPhase decides what happens and whether the task ends. The row numbers in
 * the Item enum tie these parts together, so the constructor must append the rows in that order.
 */
#include "frontend/options_task.h"

#include <cassert>
#include <memory>

#include "app/bitmap_font.h"
#include "app/image_drawing.h"
#include "app/image_table.h"
#include "app/language.h"
#include "app/resource_bank.h"
#include "app/settings.h"
#include "app/sound_bank.h"
#include "app/task_list.h"
#include "audio/music_player.h"
#include "engine/scene.h"
#include "formats/shipped_files.h"
#include "frontend/controls_task.h"
#include "frontend/menu/fade.h"
#include "frontend/menu/japanese_text.h"
#include "input/input_manager.h"

namespace {

constexpr int kLabelX = 48;
// An offset from the label, not a screen position: 48 + 128 puts the values at x 176.
constexpr int kValueDx = 176 - kLabelX;
constexpr float kHelpX = 16, kHelpY = 210;
// The options background is the upper half of img/conf_bg.png.
constexpr float kBackgroundWidth = 320, kBackgroundHeight = 240;

// What RESET TO DEFAULT restores (the volumes and the controls are left alone).
constexpr int kDefaultDifficulty = 1, kDefaultReload = 1, kDefaultLives = 0, kDefaultExtend = 1;

// The value is the zero-based index of the chosen option, so the order of the options fixes what a
// stored number means: 2 in the lives row is "5 LIVES". The menu owns the item; the reference is
// only borrowed.
MenuItem& addList(Menu& menu, int y, const char* label, std::initializer_list<const char*> options, const char* help,
                  int value) {
  MenuItem& item = menu.append(std::make_unique<MenuItem>(y, kLabelX, MenuItem::kList, label, kValueDx, 0));
  for (const char* o : options) item.addOption(o);
  item.help = help;
  item.value = value;
  return item;
}

MenuItem& addSlider(Menu& menu, int y, const char* label, const char* help, int value) {
  MenuItem& item =
      menu.append(std::make_unique<MenuItem>(y, kLabelX, MenuItem::kSlider, label, kValueDx, 0, 100, 8, 100, 0));
  item.help = help;
  item.value = value;
  return item;
}

MenuItem& addPlain(Menu& menu, int y, const char* label, const char* help) {
  MenuItem& item = menu.append(std::make_unique<MenuItem>(y, kLabelX, MenuItem::kPlain, label, 0, 0));
  item.help = help;
  return item;
}

// Shared by the difficulty and reload rows, so changing it alters the meaning of both stored
// indexes.
constexpr std::initializer_list<const char*> kLevels = {"EASY", "NORMAL", "HARD", "VERY HARD"};

// The rows and the Settings hold whole percentages, the player takes a fraction: 45 becomes 0.45.
void applyMusicVolume(int percent) { musicPlayer().setLevel(static_cast<float>(percent) * 0.01f); }
void applySoundVolume(int percent) { soundBank().setSoundVolume(static_cast<float>(percent) * 0.01f); }

}  // namespace

OptionsTask::OptionsTask() {
  ImageTable& images = imageTable();
  const int whole = images.createFromFile(formats::shipped("img/conf_bg.png"));
  background_ = images.createSubRegion(whole, 0, 0, kBackgroundWidth, kBackgroundHeight);
  // Only the cut-out region is kept, which leaves the destructor a single region to release.
  images.releaseRegion(whole);

  const Settings& s = resourceBank().settings;
  // The position of each append is the row's Item number, from kDifficulty at 0 to kSaveAndExit at
  // 8. A row added or moved here needs the same change in the enum, or act and update would read
  // the wrong row.
  addList(menu, 48, "DIFFICULTY", kLevels, localized("ゲームの難易度を設定します", "Sets how hard the game is"), s.difficulty);
  addList(menu, 64, "MISSILE RELOAD", kLevels, localized("補給時のミサイル回復量を設定します", "Sets how many missiles a reload gives back"), s.missileReload);
  addList(menu, 80, "NUMBER OF LIVES", {"3 LIVES", "4 LIVES", "5 LIVES"}, localized("自機の初期数を変更します", "Sets how many crafts a game starts with"), s.numberOfLives);
  addList(menu, 96, "EXTEND SETTING", {"NO EXTEND", "5000K ONLY", "5000K 15000K", "8000K 22000K", "8000K EVERY"},
          localized("エクステンドの設定をします 1000K=100万pts", "Sets the scores that give an extra craft\n1000K = 1,000,000 points"), s.extendSetting);
  addSlider(menu, 112, "MUSIC VOLUME", localized("BGMの音量を設定します", "Sets the volume of the music"), s.musicVolume);
  addSlider(menu, 128, "SOUNDFX VOLUME", localized("効果音の音量を設定します", "Sets the volume of the sound effects"), s.soundVolume);
  addPlain(menu, 144, "CONTROL SETTING", localized("操作系の設定画面に移ります", "Opens the control settings"));
  addPlain(menu, 160, "RESET TO DEFAULT", localized("初期設定に戻します(操作系除く)", "Puts back the defaults (not the controls)"));
  addPlain(menu, 176, "SAVE AND EXIT", localized("設定を保存してタイトルに戻ります", "Saves the settings and returns to the title"));
  assert(menu.wellFormed());
  taskList().options = this;
}

OptionsTask::~OptionsTask() {
  TaskList& list = taskList();
  // Cleared only while it still points here, so a screen that registered itself later keeps its
  // entry.
  if (list.options == this) list.options = nullptr;
  imageTable().releaseRegion(background_);
}

// The menu was never rebuilt, so choices not yet saved are still in its rows. The counter restarts
// with the phase because it counts from the start of each fade.
void OptionsTask::returnFromControls() {
  phase = kFadeBackIn;
  counter = 0;
}

void OptionsTask::act(int item) {
  switch (item) {
    case kControls:
      phase = kToControls;
      counter = 0;
      taskList().append(std::make_unique<ControlsTask>());
      break;
    case kReset:
      // Only the rows change. The Settings keep their old values until SAVE AND EXIT, so leaving
      // with MISSILE drops the reset too. The indexes select NORMAL twice, "3 LIVES" and "5000K
      // ONLY".
      menu.item(kDifficulty).value = kDefaultDifficulty;
      menu.item(kMissileReload).value = kDefaultReload;
      menu.item(kLives).value = kDefaultLives;
      menu.item(kExtend).value = kDefaultExtend;
      break;
    case kSaveAndExit: {
      Settings& s = resourceBank().settings;
      s.difficulty = menu.item(kDifficulty).value;
      s.missileReload = menu.item(kMissileReload).value;
      s.numberOfLives = menu.item(kLives).value;
      s.extendSetting = menu.item(kExtend).value;
      s.musicVolume = menu.item(kMusicVolume).value;
      s.soundVolume = menu.item(kSoundVolume).value;
      // New tracks start at the saved volume, and the one playing takes it now.
      musicPlayer().setMasterVolume(static_cast<float>(s.musicVolume) * 0.01f);
      applyMusicVolume(s.musicVolume);
      applySoundVolume(s.soundVolume);
      // A file that cannot be written leaves the Settings changed in memory.
      writeSettings(s, inputManager().joyButton());
      phase = kFadeOut;
      counter = 0;
      break;
    }
    // Deciding on a list or slider row does nothing; those values change through the menu itself.
    default:
      break;
  }
}

bool OptionsTask::update() {
  // Only the active phase takes input; the controls screen covers the others.
  if (phase == kActive && inputManager().state().holdCount[kButtonMissile] == 1) enter(kFadeOut);
  // Tested after the MISSILE check, so a press that starts the fade out also keeps the menu from
  // taking input in that frame.
  if (phase != kActive) return stepPhase();
  const int result = menu.update(inputManager().state().holdCount);
  // Taken in every active frame, whatever the result was, so that a decision arriving together
  // with a change is dropped and not acted on later.
  const int decided = menu.takeDecision();
  if (result == Menu::kChanged) {
    // The sliders are heard while they move, saved or not.
    if (menu.cursor == kMusicVolume) applyMusicVolume(menu.current().value);
    if (menu.cursor == kSoundVolume) applySoundVolume(menu.current().value);
  } else if (result == Menu::kDecided && decided >= 0) {
    act(decided);
  }
  // Even after SAVE AND EXIT the task lives on here; the fade runs through stepPhase from the next
  // update.
  return false;
}

void OptionsTask::draw() { drawScreen(background_, menu, kHelpX, kHelpY); }
