/*
 * Runs the menu that leads to the credits, the gallery and the sound test and holds the choice of
 * craft and game mode. Opening a sub-screen appends its task and moves this menu to kToSubScreen;
 * the menu stays alive, registered in the task list, until returnToExtraMenu finds it there and
 * fades it back in. The craft and mode are edited in the menu items and reach the resource bank
 * only through EXIT TO MENU.
 */
#include "frontend/extra_menu_task.h"

#include <cassert>
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "app/bitmap_font.h"
#include "app/image_drawing.h"
#include "app/image_table.h"
#include "app/language.h"
#include "app/resource_bank.h"
#include "app/task_list.h"
#include "engine/scene.h"
#include "formats/shipped_files.h"
#include "frontend/menu/fade.h"
#include "frontend/menu/japanese_text.h"
#include "frontend/sound_test_task.h"
#include "frontend/staff_credits_task.h"
#include "input/input_manager.h"

namespace {

constexpr int kLabelX = 48;
constexpr int kValueDx = 176 - kLabelX;
constexpr float kHelpX = 16, kHelpY = 210;
// The extra menu's background is the lower half of img/conf_bg.png.
constexpr float kBackgroundY = 240, kBackgroundWidth = 320, kBackgroundHeight = 240;

// The unlock bits that open the items after the credits.
constexpr std::uint32_t kGalleryBit = 1u << 0, kSoundTestBit = 1u << 1, kPlayerSelectBit = 1u << 2,
                        kGameModeBit = 1u << 3;

// A locked item is still appended, with enabled false, so the indices of the later items do not
// depend on what is unlocked.
MenuItem& addItem(Menu& menu, int y, int kind, const char* label, const char* help, bool enabled) {
  MenuItem& item = menu.append(std::make_unique<MenuItem>(y, kLabelX, kind, label, kValueDx, 0));
  item.help = help;
  item.enabled = enabled;
  return item;
}

// The value is an index into the options in the order given.
MenuItem& addList(Menu& menu, int y, const char* label, std::initializer_list<const char*> options, const char* help,
                  bool enabled, int value) {
  MenuItem& item = addItem(menu, y, MenuItem::kList, label, help, enabled);
  for (const char* o : options) item.addOption(o);
  item.value = value;
  return item;
}

}  // namespace

ExtraMenuTask::ExtraMenuTask() {
  ImageTable& images = imageTable();
  const int whole = images.createFromFile(formats::shipped("img/conf_bg.png"));
  background_ = images.createSubRegion(whole, 0, kBackgroundY, kBackgroundWidth, kBackgroundHeight);
  // The whole image is needed only to cut the region from; background_ is kept until the
  // destructor releases it.
  images.releaseRegion(whole);

  const ResourceBank& bank = resourceBank();
  // Each item tests its own bit: flags of 5 (bits 0 and 2) open the gallery and the player select
  // but not the sound test or the game mode.
  const std::uint32_t unlocked = bank.settings.unlockFlags;
  addItem(menu, 48, MenuItem::kPlain, "STAFF CREDITS", localized("スタッフクレジットを見ることができます",
                    "Shows the staff credits"), true);
  addItem(menu, 64, MenuItem::kPlain, "GALLERY",
          localized("スタッフおよびゲスト作家のイラストが閲覧できます\nゲーム中に特定条件を満たすと画像が増えます",
                    "Pictures by the staff and guest artists\nMore of them open as you reach goals in play"),
          (unlocked & kGalleryBit) != 0);
  addItem(menu, 80, MenuItem::kPlain, "SOUND TEST", localized("ゲーム中の音楽を聴くことができます",
                    "Plays the music of the game"),
          (unlocked & kSoundTestBit) != 0);
  addList(menu, 96, "PLAYER SELECT", {"TOVALI", "SUNEKA"}, localized("自機を変更できます\n性能がちょっとだけ異なります",
                    "Changes your craft\nEach one handles a little differently"),
          (unlocked & kPlayerSelectBit) != 0, bank.playerCharacter);
  addList(menu, 112, "GAME MODE", {"NORMAL MODE", "FULLPOWER", "VULCAN ONLY"},
          localized("FULLPOWER … ミサイルが無制限に撃てます\nVULCAN ONLY … 射程3倍のバルカンのみで戦います",
                    "FULLPOWER … missiles without limit\nVULCAN ONLY … only a vulcan of triple range"),
          (unlocked & kGameModeBit) != 0, bank.gameMode);
  addItem(menu, 128, MenuItem::kPlain, "EXIT TO MENU",
          localized("タイトル画面に戻ります\n※ここのオプションはプログラム終了でリセットされます",
                    "Returns to the title\n* These options are reset when the program ends"), true);
  assert(menu.wellFormed());
  // Registered last, when the menu is complete.
  taskList().extraMenu = this;
}

ExtraMenuTask::~ExtraMenuTask() {
  TaskList& list = taskList();
  // Clears the entry only if it is still this menu, so that another one registered since is not
  // lost.
  if (list.extraMenu == this) list.extraMenu = nullptr;
  imageTable().releaseRegion(background_);
}

void ExtraMenuTask::returnFromSubScreen() {
  phase = kFadeBackIn;
  counter = 0;
}

// Does nothing when no extra menu is registered or the entry is of another type: the cast gives
// null for both.
void returnToExtraMenu() {
  if (auto* menu = dynamic_cast<ExtraMenuTask*>(taskList().extraMenu)) menu->returnFromSubScreen();
}

// Without a new screen the menu stays active and keeps its counter.
void ExtraMenuTask::openSubScreen(bool opened) {
  if (!opened) return;
  phase = kToSubScreen;
  counter = 0;
}

// The list items fall to the default: deciding on them does nothing here.
void ExtraMenuTask::act(int item) {
  TaskList& list = taskList();
  switch (item) {
    case kStaffCredits:
      list.append(std::make_unique<StaffCreditsTask>());
      openSubScreen(true);
      break;
    case kGallery: {
      // The gallery's builder is registered by main/; without one nothing opens, and a menu
      // covered by nothing would never come back.
      const std::size_t before = list.tasks().size();
      appendTask(AppendedTask::Gallery);
      // A changed task count is the sign that a gallery was really appended.
      openSubScreen(list.tasks().size() != before);
      break;
    }
    case kSoundTest:
      list.append(std::make_unique<SoundTestTask>());
      openSubScreen(true);
      break;
    case kExitToMenu: {
      // The two choices live in memory only, until the program ends.
      ResourceBank& bank = resourceBank();
      // Both start from the bank's values, so a choice left alone is written back unchanged.
      bank.playerCharacter = menu.item(kPlayerSelect).value;
      bank.gameMode = menu.item(kGameMode).value;
      phase = kFadeOut;
      counter = 0;
      break;
    }
    default:
      break;
  }
}

bool ExtraMenuTask::update() {
  // MISSILE leaves without keeping PLAYER SELECT and GAME MODE.
  if (phase == kActive && inputManager().state().holdCount[kButtonMissile] == 1) enter(kFadeOut);
  // Tested after MISSILE, so that leaving takes its first step in the same frame and the menu gets
  // no input.
  if (phase != kActive) return stepPhase();
  const int result = menu.update(inputManager().state().holdCount);
  const int decided = menu.takeDecision();
  if (result == Menu::kDecided && decided >= 0) {
    act(decided);
  } else {
    // Skipped on a decision, so a counter that act has just set to 0 starts the next phase at 0.
    ++counter;
  }
  return false;
}

void ExtraMenuTask::draw() { drawScreen(background_, menu, kHelpX, kHelpY); }
