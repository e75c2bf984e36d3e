/*
 * Runs the start-up self test as a text screen: data check, memory report, I/O board start, then
 * the title. update() advances a state machine by at most one state a call, and the slow jobs go
 * to the engine's worker, which is polled so that the spinner keeps turning. frameCounter_ drives
 * the spinner and, reset at the end of the board step, times the pause before the title. A failed
 * data check stops the sequence; a missing or failing board does not.
 */
#include "frontend/boot_task.h"

#include <cstdio>
#include <memory>

#include "app/language.h"
#include "app/resource_bank.h"
#include "app/task_list.h"
#include "engine/file.h"
#include "engine/scene.h"
#include "engine/thread.h"
#include "frontend/data_verification.h"
#include "frontend/menu/message_dialog.h"
#include "input/io_board.h"

namespace {

constexpr const char* kTitleLine = "VORTELAN VER.KRV27";
constexpr int kRomRow = 4, kRamRow = 6, kBoardRow = 8;
// The results start right after their labels, which begin in column 1: "ROM: " is 5 characters
// long and "VELKOR: " is 8.
constexpr int kResultColumnRom = 6, kResultColumnBoard = 9;
constexpr char kSpinner[4] = {'-', '/', '|', '\\'};
constexpr const char* kCheckFailedText =
    "ファイル照合に失敗しました。\nデータファイルが壊れているかもしれません。";
constexpr const char* kCheckFailedTextEnglish = "The data check failed.\nThe data files may be damaged.";

// Wraps the member call in a plain function that tryStart() can take as a job.
bool startBoardJob() { return ioBoard().startBoard(); }

}  // namespace

const char* checkFailedText() { return localized(kCheckFailedText, kCheckFailedTextEnglish); }

BootTask::BootTask() : BootTask(verifyShippedData) {}

// Takes the data check as a parameter, so a caller can run the sequence with another one. The
// title line is written here, before the first update().
BootTask::BootTask(Job verification)
    : console_(std::make_unique<TextConsole>(resourceBank().consoleFont)), verification_(verification) {
  // Loads the plug-in when the program has not made the board yet.
  ioBoard();
  console_->setColour(kCyan);
  console_->setCursor(1, 1);
  console_->write(kTitleLine);
}

// Overwrites the marked cell. Each sign stays for four updates, so a turn takes 16: at
// frameCounter_ 9 the index is 2, the upright bar.
void BootTask::spin() {
  console_->toMark();
  console_->put(static_cast<unsigned char>(kSpinner[(frameCounter_ / 4) % 4]));
}

// Clears from `column` to the end of the row first; otherwise "OK" over "CHECKING..." would leave
// "OKECKING...".
void BootTask::report(int column, int row, const char* text, engine::Argb colour) {
  console_->fill(column, console_->columns() - 1, row, row, 0, kWhite);
  console_->setCursor(column, row);
  console_->setColour(colour);
  console_->write(text);
}

// The worker may refuse a job. It then stays in pendingJob_ and update() offers it again on each
// call; until it is accepted, the worker's finished() and result() are not taken as its outcome.
void BootTask::tryStart(Job job) {
  pendingJob_ = job;
  if (engine::worker::start(job)) pendingJob_ = nullptr;
}

// Returns true once, after the title task has been created. While another task is active it
// returns early, so frameCounter_ stands still too.
bool BootTask::update() {
  // Under another screen the self test holds still.
  if (!taskList().isActive(this)) return false;
  TextConsole& out = *console_;
  switch (state_) {
    case kStartCheck:
      out.setCursor(1, kRomRow);
      out.setColour(kWhite);
      out.write("ROM: CHECKING...");
      out.put(TextConsole::kSetMark);
      tryStart(verification_);
      state_ = kChecking;
      break;
    case kChecking:
      if (pendingJob_) tryStart(pendingJob_);
      if (pendingJob_ || !engine::worker::finished()) {
        spin();
      } else if (engine::worker::result()) {
        report(kResultColumnRom, kRomRow, "OK", kGreen);
        state_ = kReportMemory;
      } else {
        // The state changes before the dialog is added, so when this task is active again it does
        // not repeat the check or go on to the title.
        report(kResultColumnRom, kRomRow, "NG", kRed);
        state_ = kCheckFailed;
        // The large window: its halves are the top and bottom of it, not windows of their own.
        taskList().append(std::make_unique<MessageDialog>(MessageDialog::kWholeWindow, checkFailedText(), 0));
      }
      break;
    case kReportMemory: {
      out.setCursor(1, kRamRow);
      out.setColour(kWhite);
      out.write("RAM: ");
      out.setColour(kGreen);
      char text[32];
      // Whole kilobytes, with the remainder dropped; the cast matches the %d.
      std::snprintf(text, sizeof text, "%dKB OK", static_cast<int>(engine::file::workAreaFree() / 1024));
      out.write(text);
      state_ = kStartBoard;
      break;
    }
    case kStartBoard:
      out.setCursor(1, kBoardRow);
      out.setColour(kWhite);
      if (ioBoard().present()) {
        out.write("VELKOR: INIT...");
        out.put(TextConsole::kSetMark);
        // The slash falls on the marked cell, so spin() turns it while the text in brackets stays.
        out.write("/(MAY TAKE A SECONDS)");
        tryStart(startBoardJob);
        state_ = kStartingBoard;
      } else {
        out.write("VELKOR: ");
        out.setColour(kRed);
        out.put(TextConsole::kSetMark);
        out.write("No Plugin Found.");
        out.put(TextConsole::kMarkNextRow);
        out.write("  Running in Stand-Alone mode.");
        state_ = kHandOver;
        // The increment at the end of this same call makes it 1, so the title follows
        // kHandOverFrames + 1 active updates later.
        frameCounter_ = 0;
      }
      break;
    case kStartingBoard:
      if (pendingJob_) tryStart(pendingJob_);
      if (pendingJob_ || !engine::worker::finished()) {
        spin();
      } else {
        if (engine::worker::result()) {
          report(kResultColumnBoard, kBoardRow, "OK", kGreen);
          // Started, then every lamp on.
          ioBoard().sendLamp(kLampAfterStart);
          ioBoard().sendLamp(kLampAllOn);
        } else {
          report(kResultColumnBoard, kBoardRow, "NG", kRed);
        }
        // Reached after "NG" as well: the game goes on without a started board.
        state_ = kHandOver;
        frameCounter_ = 0;
      }
      break;
    case kHandOver:
      if (frameCounter_ > kHandOverFrames) {
        // createTask clears the input first.
        taskList().createTask(kTaskTitle, kNoTaskArgument, kNoTaskArgument);
        return true;
      }
      break;
    default:  // kCheckFailed: the screen stands until the player quits.
      break;
  }
  ++frameCounter_;
  return false;
}

// Sets the blend mode itself, so the text does not depend on what was drawn before.
void BootTask::draw() {
  engine::scene::setBlend(engine::scene::kBlendAlpha);
  console_->draw();
}
