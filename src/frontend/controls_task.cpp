/*
 * Builds a menu of button, stick and up/down settings from the live values, lets the player edit
 * it between a fade in and a fade out, and stores the result on SAVE AND RETURN. Edits stay in the
 * menu items until then, so RESET TO DEFAULT too changes nothing outside the menu. The phase picks
 * what update does, and the one counter times both fades, so each change of phase sets it back to
 * 0.
 */
#include "frontend/controls_task.h"

#include <cassert>
#include <memory>

#include "app/bitmap_font.h"
#include "app/language.h"
#include "app/resource_bank.h"
#include "app/settings.h"
#include "app/task_list.h"
#include "engine/scene.h"
#include "frontend/menu/fade.h"
#include "frontend/menu/japanese_text.h"
#include "frontend/options_task.h"
#include "input/input_manager.h"

namespace {

constexpr int kLabelX = 48;
// Value columns are offsets from the label: 144 - 48 = 96 for buttons, 112 for lists.
constexpr int kButtonDx = 144 - kLabelX;
constexpr int kListDx = 160 - kLabelX;
constexpr float kHelpX = 16, kHelpY = 210;

// The joystick buttons of VULCAN, MISSILE, BOOST and START&PAUSE, in item order.
constexpr LogicalButton kAssigned[4] = {kButtonVulcan, kButtonMissile, kButtonBoost, kButtonStart};
constexpr int kDefaultButtons[4] = {0, 1, 2, 3};

// The menu takes ownership of the item; the reference lets the caller set its value and options.
MenuItem& add(Menu& menu, int y, int kind, const char* label, int dx, const char* help) {
  MenuItem& item = menu.append(std::make_unique<MenuItem>(y, kLabelX, kind, label, dx, 0));
  item.help = help;
  return item;
}

}  // namespace

// Items must be appended in the order of the Item enum, because update finds them by those
// indices. The four button rows stand at y = 48, 64, 80 and 96, and the rest go on in steps of 16.
ControlsTask::ControlsTask() {
  const auto& joy = inputManager().joyButton();
  const Settings& s = resourceBank().settings;
  const char* labels[4] = {"VULCAN", "MISSILE", "BOOST", "START&PAUSE"};
  const char* helps[4] = {
      localized("バルカン砲のボタンを設定します", "Sets the joystick button of the vulcan"),
      localized("ミサイルのボタンを設定します", "Sets the joystick button of the missile"),
      localized("ブーストのボタンを設定します", "Sets the joystick button of the boost"),
      localized("スタート/ポーズボタンを設定します", "Sets the joystick button of start and pause")};
  for (int i = 0; i < 4; ++i) {
    add(menu, 48 + 16 * i, MenuItem::kJoystickButton, labels[i], kButtonDx, helps[i]).value =
        joy[static_cast<std::size_t>(kAssigned[i])];
  }
  MenuItem& move = add(menu, 112, MenuItem::kList, "MOVE METHOD", kListDx,
                       localized("方向入力の設定です\n使用するデバイスに合わせて設定してください",
                   "How the stick steers the craft\nChoose what suits your device"));
  move.addOption("DIGITAL");
  move.addOption("ANALOG");
  move.value = s.analogMove ? 1 : 0;
  MenuItem& upDown = add(menu, 128, MenuItem::kList, "UPDOWN INPUT", kListDx,
                         localized("上下方向入力の設定です\nREVERSEにすると上入力で上に、下入力で下に移動します",
                   "The up and down input\nREVERSE: up moves the craft up, down moves it down"));
  upDown.addOption("NORMAL");
  upDown.addOption("REVERSE");
  upDown.value = s.upDownReverse ? 1 : 0;
  add(menu, 144, MenuItem::kPlain, "RESET TO DEFAULT", 0, localized("操作系の設定を初期設定に戻します",
                   "Puts back the default controls"));
  add(menu, 160, MenuItem::kPlain, "SAVE AND RETURN", 0, localized("この設定を保存して前の画面に戻ります",
                   "Saves these settings and goes back"));
  assert(menu.wellFormed());
}

// A fade counts up to kFadeLast and changes phase on the following call, so it lasts kFadeLast + 1
// updates. Returns true once the fade out is over.
bool ControlsTask::update() {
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
      // Both must agree: the menu reports a decision and the index taken is not negative.
      if (result != Menu::kDecided || decided < 0) {
        ++counter;
        break;
      }
      if (decided == kReset) {
        for (int i = 0; i < 4; ++i) menu.item(kVulcan + i).value = kDefaultButtons[i];
        menu.item(kMoveMethod).value = 0;
        menu.item(kUpDown).value = 0;
      } else if (decided == kSaveAndReturn) {
        phase = kFadeOut;
        counter = 0;
        auto& joy = inputManager().joyButton();
        // Relies on kVulcan to kStart running in the order of kAssigned.
        for (int i = 0; i < 4; ++i) joy[static_cast<std::size_t>(kAssigned[i])] = menu.item(kVulcan + i).value;
        Settings& s = resourceBank().settings;
        s.analogMove = menu.item(kMoveMethod).value == 1;
        s.upDownReverse = menu.item(kUpDown).value == 1;
        // Comes after the buttons and both flags are stored, so that the new values are the ones
        // written.
        writeSettings(s, joy);
        // The options menu fades in over the same frames as this one fades out.
        if (auto* options = static_cast<OptionsTask*>(taskList().options)) options->returnFromControls();
      }
      break;
    }
    default:
      if (counter > kFadeLast - 1) return true;
      ++counter;
      break;
  }
  return false;
}

// Outside the fades the counter runs on freely, so it must not reach the fade functions.
int ControlsTask::alpha() const {
  if (phase == kFadeIn) return fadeInAlpha(counter);
  if (phase == kFadeOut) return fadeOutAlpha(counter);
  return 255;
}

void ControlsTask::draw() {
  engine::scene::setBlend(engine::scene::kBlendAlpha);
  const int a = alpha();
  BitmapFont& font = resourceBank().mainFont;
  menu.draw(font, a, false);
  font.closeBatch();
  drawJapaneseText(menu.current().help, kHelpX, kHelpY, a);
}
