/*
 * Plays a fixed sequence driven by one phase number and one counter, which restarts at each change
 * of phase until the fade out. All four sheets are loaded up front, and draw picks one of them and
 * its opacity from the phase and counter alone. The object enters itself in the TaskList for as
 * long as it lives.
 */
#include "frontend/staff_credits_task.h"

#include <algorithm>

#include "app/resource_bank.h"
#include "app/task_list.h"
#include "engine/scene.h"
#include "engine/sheet.h"
#include "formats/shipped_files.h"
#include "frontend/extra_menu_task.h"
#include "frontend/menu/fade.h"
#include "frontend/menu/menu.h"
#include "input/input_manager.h"

namespace {

// The 320x240 pages are drawn in real pixels with their top left at (160, 120), twice their
// size about the middle of the 640x480 screen: they fill it.
constexpr float kPageX = 160, kPageY = 120, kPageScale = 2, kPivotX = 320, kPivotY = 240;

}  // namespace

StaffCreditsTask::StaffCreditsTask() {
  // Read once, so a later change of the unlocks does not swap the page. With newUnlocks at 0x800,
  // shifting by 11 leaves 1 and selects staff4b.
  const bool specialEnding = (resourceBank().play.newUnlocks >> kSpecialEndingBit) & 1u;
  pageFiles = {formats::shipped("img/staff1.png"), formats::shipped("img/staff2.png"),
               formats::shipped("img/staff3.png"),
               specialEnding ? formats::shipped("img/staff4b.png") : formats::shipped("img/staff4.png")};
  for (std::size_t i = 0; i < pageFiles.size(); ++i) sheets_[i] = engine::sheet::createFromFile(pageFiles[i]);
  taskList().staffCredits = this;
}

StaffCreditsTask::~StaffCreditsTask() {
  TaskList& list = taskList();
  if (list.staffCredits == this) list.staffCredits = nullptr;
  for (engine::Handle sheet : sheets_) engine::sheet::release(sheet);
}

bool StaffCreditsTask::update() {
  // Used by the page phases only; a press during either fade is ignored.
  const bool vulcan = decisionPressed(inputManager().state().holdCount);
  switch (phase) {
    case kFadeIn:
      if (counter < kFadeLast) {
        ++counter;
      } else {
        phase = kFirstPage;
        counter = 0;
      }
      break;
    case kFadeOut:
      if (counter >= kFadeLast) return true;
      ++counter;
      break;
    default:  // a page
      if (vulcan || counter > kPageFrames) {
        // The extra menu fades in while the last page fades out.
        if (phase == kLastPage) returnToExtraMenu();
        // Relies on the Phase values being consecutive: 4, the last page, steps to 5, which is
        // kFadeOut.
        ++phase;
        counter = 0;
      } else {
        ++counter;
      }
      break;
  }
  return false;
}

// The fades have no page of their own, so they borrow the nearest: phase 0 gives page 0 and phase
// 5 gives page 3.
int StaffCreditsTask::page() const { return std::clamp(phase, static_cast<int>(kFirstPage), static_cast<int>(kLastPage)) - kFirstPage; }

int StaffCreditsTask::alpha() const { return screenAlpha(phase, kFadeIn, kFadeOut, counter); }

void StaffCreditsTask::draw() {
  engine::scene::setBlend(engine::scene::kBlendAlpha);
  // Alpha goes in the top byte over white, so 128 gives 0x80FFFFFF and the picture keeps its own
  // colours.
  const engine::Argb colour = (static_cast<engine::Argb>(alpha()) << 24) | 0xFFFFFFu;
  engine::sheet::draw(sheets_[static_cast<std::size_t>(page())], kPageX, kPageY, kPageScale, kPivotX, kPivotY, 0,
                      colour);
}
