/*
 * Fades a message window in, waits for an answer and fades it out again. The answer goes into the
 * shared dialog result, where the creator polls for it, and the update returns true once the
 * window has faded. Input counts only in the open phase and only while the dialog is the active
 * task.
 */
#include "frontend/menu/message_dialog.h"

#include <algorithm>

#include "app/bitmap_font.h"
#include "app/image_drawing.h"
#include "app/resource_bank.h"
#include "app/task_list.h"
#include "engine/scene.h"
#include "frontend/menu/dialog_result.h"
#include "frontend/menu/japanese_text.h"
#include "frontend/menu/menu.h"
#include "input/input_manager.h"

namespace {

constexpr float kCentreX = 160, kCentreY = 120;
constexpr float kTextX = 36, kTextY = 67;
constexpr float kPromptY = 160;
constexpr unsigned kSelectedColour = 0xFFFFC000u;
constexpr unsigned kOtherColour = 0xC0FFFFFFu;

int windowImage(int window) {
  const ResourceBank& bank = resourceBank();
  switch (window) {
    case MessageDialog::kUpperPanel:
      return bank.windowPanel[0];
    case MessageDialog::kLowerPanel:
      return bank.windowPanel[1];
    default:
      return bank.windowImage;
  }
}

}  // namespace

// Resets the shared answer, so that one left by an earlier dialog is not taken for this one's.
MessageDialog::MessageDialog(int windowIndex, std::string message, int dialogMode)
    : text(std::move(message)), mode(dialogMode), window(windowIndex), image_(windowImage(windowIndex)) {
  setDialogResult(kDialogPending);
}

bool MessageDialog::update() {
  switch (phase) {
    case kOpening:
      // The counter runs 2, 4, ..., 32: open on the 17th update.
      if (++counter > 31) {
        counter = 0;
        phase = kOpen;
      } else {
        ++counter;
      }
      return false;
    case kOpen: {
      // While another task is active the dialog ignores input and its counter stands still.
      if (!taskList().isActive(this)) return false;
      const auto& hold = inputManager().state().holdCount;
      if (mode == kModeYesNo) {
        if (hold[kButtonRight] == 1) selection = 1;
        if (hold[kButtonLeft] == 1) selection = 0;  // both at once: YES
        if (decisionPressed(hold)) {
          // The answer is set as the closing starts, so a polling creator can see it while the
          // window is still fading.
          setDialogResult(selection == 0 ? kDialogYes : kDialogNo);
          phase = kClosing;
          counter = 0;
          return false;
        }
      } else if (decisionPressed(hold)) {
        setDialogResult(kDialogYes);
        phase = kClosing;
        counter = 0;
        return false;
      }
      ++counter;
      return false;
    }
    default:
      // The counter runs to 32, where the clamped alpha is 0, and the 33rd update of the phase
      // returns true.
      if (counter > 31) return true;
      ++counter;
      return false;
  }
}

int MessageDialog::alpha() const {
  int a = 255;
  if (phase == kOpening) a = counter * 8;
  if (phase == kClosing) a = 255 - counter * 8;
  return std::clamp(a, 0, 255);
}

void MessageDialog::draw() {
  const int a = alpha();
  engine::scene::setBlend(engine::scene::kBlendAlpha);
  drawImage(image_, kCentreX, kCentreY, withAlpha(0xFFFFFFu, a));
  drawJapaneseText(text, kTextX, kTextY, a);
  // The prompt colours carry their own fixed alpha and cannot fade with the window, so the prompt
  // is shown only at full alpha.
  if (a != 255) return;
  BitmapFont& font = resourceBank().mainFont;
  font.openBatch();
  if (mode == kModeYesNo) {
    drawTextCentred(font, "YES", 120, kPromptY, selection == 0 ? kSelectedColour : kOtherColour);
    drawTextCentred(font, "NO", 200, kPromptY, selection == 1 ? kSelectedColour : kOtherColour);
  } else {
    drawTextCentred(font, "VULCAN TO CLOSE", kCentreX, kPromptY, kSelectedColour);
  }
  font.closeBatch();
}
