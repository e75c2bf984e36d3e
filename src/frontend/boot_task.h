#pragma once
// The power-on self test: a console that prints the title line, checks the scripts and maps
// against their digests on the worker thread, reports the free work area, starts the
// optional I/O board and hands over to the title. A failed check stops here for good, with
// an error dialog.
#include <memory>

#include "app/task.h"
#include "frontend/text_console.h"

class BootTask : public Task {
 public:
  enum State : int {
    kStartCheck = 0,
    kChecking = 1,
    kReportMemory = 2,
    kStartBoard = 3,
    kStartingBoard = 4,
    kHandOver = 999,
    kCheckFailed = 1001,
  };
  static constexpr int kHandOverFrames = 40;
  static constexpr engine::Argb kWhite = 0xFFFFFFFFu;
  static constexpr engine::Argb kCyan = 0xFF00FFFFu;
  static constexpr engine::Argb kGreen = 0xFF00FF00u;
  static constexpr engine::Argb kRed = 0xFFFF0000u;

  // The job the check runs on the worker; the shipped data check unless a test gives another.
  using Job = bool (*)();

  BootTask();
  explicit BootTask(Job verification);
  bool update() override;
  void draw() override;
  const char* name() const override { return "BootTask"; }

  const TextConsole& console() const { return *console_; }
  int state() const { return state_; }
  int frameCounter() const { return frameCounter_; }

 private:
  // The spinner at the mark: "-", "/", "|", "\" for four frames each.
  void spin();
  // Blanks a row of the console from `column` on and writes `text` there in `colour`.
  void report(int column, int row, const char* text, engine::Argb colour);
  // Starts `job` on the worker unless it is busy with another job (then tried again on the
  // next frame); a job that was never started is never asked for its result.
  void tryStart(Job job);

  std::unique_ptr<TextConsole> console_;
  int state_ = kStartCheck;
  int frameCounter_ = 0;
  Job verification_;
  Job pendingJob_ = nullptr;
};

// The failed check's dialog text in the language the player reads (app/language.h).
const char* checkFailedText();
