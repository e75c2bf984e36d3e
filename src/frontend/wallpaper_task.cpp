/*
 * Shows one wallpaper full screen and runs its export as a state machine over phase and counter.
 * Dialogs are appended to the task list, and their outcome comes back through the shared
 * dialogResult() rather than through a pointer to the dialog. The export runs whole within one
 * update, so that frame lasts as long as the disk takes. draw gets its alpha from the same phase
 * and counter that update moves.
 */
#include "frontend/wallpaper_task.h"

#include <memory>
#include <utility>

#include "app/language.h"
#include "app/task_list.h"
#include "engine/scene.h"
#include "engine/sheet.h"
#include "frontend/gallery_task.h"
#include "frontend/menu/dialog_result.h"
#include "frontend/menu/fade.h"
#include "frontend/menu/japanese_text.h"
#include "frontend/menu/menu.h"
#include "frontend/menu/message_dialog.h"
#include "frontend/wallpaper_export.h"
#include "input/input_manager.h"

const char* const kWallpaperQuestion = "この画像をディスクに出力します。\nよろしいですか?";
const char* const kWallpaperHelp = "バルカン…壁紙書き出し ミサイル…選択へ戻る\nブースト…説明文消去";
const char* const kWallpaperQuestionEnglish = "This picture will be written to the disk.\nIs that all right?";
const char* const kWallpaperHelpEnglish = "VULCAN … export the wallpaper  MISSILE … back\nBOOST … hide this text";

namespace {

constexpr float kHelpX = 16, kHelpY = 210;

// Tests for exactly 1, not for above 0, so a button whose count has risen further is not taken as
// a new press; otherwise a held BOOST would flip the help text again and again.
bool pressed(LogicalButton button) { return inputManager().state().holdCount[button] == 1; }

}  // namespace

// pictureFile is built from the member id, since the parameter has been moved from by then.
// Members are initialised in the order of their declaration, so id must stay declared before
// pictureFile.
WallpaperTask::WallpaperTask(std::string wallpaperId)
    : id(std::move(wallpaperId)), pictureFile("img/wp/" + id + "_640.png") {
  picture_ = engine::sheet::createFromFile(pictureFile);
}

// The class cannot be copied, so no second task releases the same handle.
WallpaperTask::~WallpaperTask() { engine::sheet::release(picture_); }

bool WallpaperTask::update() {
  TaskList& list = taskList();
  switch (phase) {
    case kFadeIn:
      // The phase changes on the update after counter has reached kFadeLast, so the last step of
      // the fade keeps an update of its own.
      if (counter < kFadeLast) {
        ++counter;
      } else {
        phase = kActive;
        counter = 0;
      }
      break;
    case kActive:
      // VULCAN wins over MISSILE when both are pressed in one frame, and either one leaves BOOST
      // and START unread.
      if (pressed(kButtonVulcan)) {
        phase = kAsk;
        counter = 0;
      } else if (pressed(kButtonMissile)) {
        phase = kFadeOut;
        counter = 0;
      } else {
        // BOOST does not shut out START: pressed together, they flip the help text and ask the
        // question.
        if (pressed(kButtonBoost)) showHelp = !showHelp;
        if (pressed(kButtonStart)) {
          phase = kAsk;
          counter = 0;
        } else {
          ++counter;
        }
      }
      break;
    case kFadeOut:
      if (counter < kFadeLast) {
        ++counter;
        break;
      }
      // The gallery comes back at once, at full alpha.
      if (auto* gallery = static_cast<GalleryTask*>(list.gallery)) gallery->returnFromViewer();
      return true;
    case kAsk:
      list.append(std::make_unique<MessageDialog>(MessageDialog::kWholeWindow,
                                                  localized(kWallpaperQuestion, kWallpaperQuestionEnglish),
                                                  MessageDialog::kModeYesNo));
      phase = kAwaitAnswer;
      [[fallthrough]];  // the answer is looked at in the same frame
    case kAwaitAnswer:
      // Read in the very frame the dialog is appended, so an answer from an earlier dialog must be
      // gone by then, or it would count for this one.
      if (dialogResult() == kDialogYes) {
        phase = kExport;
      } else if (dialogResult() == kDialogNo) {
        phase = kActive;
        counter = 0;
      } else {
        ++counter;
      }
      break;
    case kExport: {
      // Success and failure take the same way: exportCompletionText puts either into words, and
      // the dialog shows them.
      lastCompletion = exportCompletionText(exportWallpaper(id));
      phase = kAwaitCompletion;
      counter = 0;
      list.append(std::make_unique<MessageDialog>(MessageDialog::kWholeWindow, lastCompletion, 0));
      break;
    }
    default:  // kAwaitCompletion
      if (dialogResult() == kDialogPending) {
        ++counter;
      } else {
        phase = kActive;
        counter = 0;
      }
      break;
  }
  return false;
}

int WallpaperTask::alpha() const { return screenAlpha(phase, kFadeIn, kFadeOut, counter); }

void WallpaperTask::draw() {
  const int a = alpha();
  engine::scene::setBlend(engine::scene::kBlendAlpha);
  engine::sheet::draw(picture_, 0, 0, 1, 0, 0, 0, withAlpha(0xFFFFFFu, a));
  if (showHelp) drawJapaneseText(localized(kWallpaperHelp, kWallpaperHelpEnglish), kHelpX, kHelpY, a);
}
