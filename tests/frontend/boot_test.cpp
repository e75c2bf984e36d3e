// The boot screen: the text console, the data check against the build's digests, the states
// with their texts and colours, the spinner, the hand-over and the failure that stays.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "app/bitmap_font.h"
#include "app/resource_bank.h"
#include "app/task_list.h"
#include "engine/log.h"
#include "engine/thread.h"
#include "frontend/boot_task.h"
#include "frontend/data_verification.h"
#include "frontend/menu/dialog_result.h"
#include "frontend/menu/message_dialog.h"
#include "frontend/support/frontend_fixture.h"
#include "frontend/text_console.h"

namespace {

using fronttest::StandInTask;

// Each table row runs on a fresh console, so no mark, colour or cursor carries over between cases.
// The second half keeps one console and looks at the cells themselves, since a right cursor alone
// does not show where the glyphs landed.
TEST(TextConsoleTest, ControlBytesWrappingAndTheLastRow) {
  BitmapFont font;  // 8x8 cells: 40 by 30
  struct Case {
    const char* name;
    int column, row;      // the cursor before
    std::string bytes;
    int endColumn, endRow;  // the cursor after
  };
  // Tab stops lie at multiples of 4 and a tab always advances: 5 goes to 8, 8 to 12, and 37
  // reaches 40, which wraps to column 0 of the next row. In the mark case 0x11 remembers column 9,
  // ABC moves the cursor to 12, and 0x08 returns it to 9 one row down. The mark is a string of its
  // own because "\x11ABC" would be read as one long hex escape.
  const Case cases[] = {
      {"return", 5, 3, "\x0D", 0, 4},
      {"tab", 5, 3, "\x09", 8, 3},
      {"tab on a multiple", 8, 3, "\x09", 12, 3},
      {"tab past the last column wraps", 37, 3, "\x09", 0, 4},
      {"tab on the last cell of the last row", 39, 29, "\x09", 0, 29},
      {"mark then 0x08", 9, 2, std::string("\x11") + "ABC" + "\x08", 9, 3},
      {"past column 39", 38, 5, "ABC", 1, 6},
      {"below row 29", 39, 29, "AB", 1, 29},
      {"return on the last row", 3, 29, "\x0D", 0, 29},
      {"0x0A is a glyph", 0, 0, "\x0A", 1, 0},
  };
  for (const Case& c : cases) {
    TextConsole console(font);
    console.setCursor(c.column, c.row);
    console.write(c.bytes);
    EXPECT_EQ(console.cursorColumn(), c.endColumn) << c.name;
    EXPECT_EQ(console.cursorRow(), c.endRow) << c.name;
  }
  TextConsole console(font);
  EXPECT_EQ(console.columns(), 40);
  EXPECT_EQ(console.rows(), 30);
  console.setCursor(38, 29);
  console.setColour(0xFF00FF00u);
  console.write("XYZ");
  // Row 29 wraps onto itself: Z lands at column 0 of the same row.
  EXPECT_EQ(console.character(38, 29), 'X');
  EXPECT_EQ(console.character(39, 29), 'Y');
  EXPECT_EQ(console.character(0, 29), 'Z');
  EXPECT_EQ(console.colour(0, 29), 0xFF00FF00u);
  // Column 1 was never written, so it is still white: setColour applies to glyphs written later,
  // not to cells already there.
  EXPECT_EQ(console.colour(1, 29), 0xFFFFFFFFu);
  console.setCursor(0, 0);
  console.write("\x0A");
  EXPECT_EQ(console.character(0, 0), 0x0A);
  // The mark is not printed.
  console.setCursor(4, 4);
  // The mark only records the cursor's column; its cell stays 0, the value of an empty cell.
  console.put(TextConsole::kSetMark);
  EXPECT_EQ(console.character(4, 4), 0);
  EXPECT_EQ(console.markColumn(), 4);
}

TEST(TextConsoleTest, FillTakesItsBoundsInEitherOrderAndStaysInside) {
  BitmapFont font;
  TextConsole console(font);
  // The arguments are two columns, then two rows, both ends included: this covers columns 2 to 10
  // and rows 3 to 5, so column 11 stays empty.
  console.fill(10, 2, 5, 3, 'A', 0xFF0000FFu);
  EXPECT_EQ(console.character(2, 3), 'A');
  EXPECT_EQ(console.character(10, 5), 'A');
  EXPECT_EQ(console.character(11, 5), 0);
  EXPECT_EQ(console.colour(6, 4), 0xFF0000FFu);
  // Bounds outside the grid are cut to it: columns -5 to 100 become 0 to 39 and rows 28 to 40
  // become 28 to 29.
  console.fill(-5, 100, 28, 40, 'B', 0xFFFFFFFFu);
  EXPECT_EQ(console.rowText(29), std::string(40, 'B'));
}

// Every file of the table is read even after a failure, so that the log names each file
// that is missing or differs.
TEST(Verification, ReadsEveryFileAndLogsEachOneMissingOrDifferent) {
  const VerifiedFile table[] = {
      {"a", "0cc175b9c0f1b6a831c399e269772661"},  // MD5 of "a"
      {"b", "92eb5ffee6ae2fec3ad71c777531578f"},  // MD5 of "b"
      {"c", "4a8a08f09d37b73795649038408b5f33"},  // MD5 of "c"
  };
  struct Case {
    const char* name;
    std::vector<std::string> present;
    std::string changed;
    bool ok;
    std::vector<std::string> logged;
  };
  const std::string missingA = "verify: a is missing or cannot be read";
  const std::string missingC = "verify: c is missing or cannot be read";
  // The digest found is computed here, while the expected one is the table's entry for b; the log
  // line must carry both.
  const std::string changedB =
      "verify: b differs from the shipped file (MD5 " +
      md5Hex(reinterpret_cast<const std::uint8_t*>("b!"), 2) + ", expected 92eb5ffee6ae2fec3ad71c777531578f)";
  const Case cases[] = {
      {"all match", {"a", "b", "c"}, "", true, {}},
      {"the first is missing", {"b", "c"}, "", false, {missingA}},
      {"the second differs", {"a", "b", "c"}, "b", false, {changedB}},
      {"the first and last are missing, the second differs", {"b"}, "b", false, {missingA, changedB, missingC}},
  };
  for (const Case& c : cases) {
    int reads = 0;
    std::vector<std::string> logged;
    // The observer holds a reference to this iteration's vector, so it has to be removed before
    // the vector goes out of scope.
    engine::setLogObserver([&logged](const std::string& line) { logged.push_back(line); });
    // This reader stands in for the disk: an absent name returns false without setting a digest,
    // and the changed file has "!" added to its contents, which are otherwise just its name.
    const bool ok = verifyFiles(table, [&](std::string_view name, std::string& md5) {
      ++reads;
      bool found = false;
      for (const auto& p : c.present) found |= p == name;
      if (!found) return false;
      const std::string bytes = name == c.changed ? std::string(name) + "!" : std::string(name);
      md5 = md5Hex(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
      return true;
    });
    engine::setLogObserver(nullptr);
    EXPECT_EQ(ok, c.ok) << c.name;
    EXPECT_EQ(reads, 3) << c.name;
    EXPECT_EQ(logged, c.logged) << c.name;
  }
  // Digits in lowercase only: an uppercase table entry is a mismatch.
  const VerifiedFile upper[] = {{"a", "0CC175B9C0F1B6A831C399E269772661"}};
  // The reader returns the right digest of "a", so the letter case is the only difference that can
  // make this fail.
  EXPECT_FALSE(verifyFiles(upper, [](std::string_view, std::string& md5) {
    md5 = md5Hex(reinterpret_cast<const std::uint8_t*>("a"), 1);
    return true;
  }));
  // Empty input with a null pointer is accepted and gives the MD5 of no bytes.
  EXPECT_EQ(md5Hex(nullptr, 0), "d41d8cd98f00b204e9800998ecf8427e");
}

class Boot : public fronttest::FrontendFrame {
 protected:
  // The task list owns the boot task. The returned pointer is only for looking at it and dangles
  // once the list destroys the task.
  BootTask* startBoot() {
    auto boot = std::make_unique<BootTask>();
    BootTask* raw = boot.get();
    taskList().append(std::move(boot));
    return raw;
  }
};

TEST_F(Boot, WithNoBoardTheShippedDataPassesAndTheTitleComesOnUpdate45) {
  BootTask* boot = startBoot();
  const TextConsole& console = boot->console();
  EXPECT_EQ(console.rowText(1), " VORTELAN VER.KRV27");
  EXPECT_EQ(console.colour(1, 1), BootTask::kCyan);
  for (int update = 1; update <= 44; ++update) {
    frames(1);
    ASSERT_EQ(taskNames(), std::vector<std::string>{"BootTask"}) << "update " << update;
  }
  // The label " ROM: " fills columns 0 to 5, so column 1 shows the label's colour and column 6 the
  // result's.
  EXPECT_EQ(console.rowText(4), " ROM: OK");
  EXPECT_EQ(console.colour(1, 4), BootTask::kWhite);
  EXPECT_EQ(console.colour(6, 4), BootTask::kGreen);
  EXPECT_EQ(console.character(8, 4), 0);  // CHECKING... is gone
  // Only the label and the ending are compared, so the amount of memory between them may be
  // anything.
  EXPECT_EQ(console.rowText(6).substr(0, 6), " RAM: ");
  EXPECT_EQ(console.rowText(6).substr(console.rowText(6).size() - 5), "KB OK");
  EXPECT_EQ(console.colour(6, 6), BootTask::kGreen);
  EXPECT_EQ(console.rowText(8), " VELKOR: No Plugin Found.");
  EXPECT_EQ(console.rowText(9), "           Running in Stand-Alone mode.");
  EXPECT_EQ(console.colour(1, 8), BootTask::kWhite);
  EXPECT_EQ(console.colour(9, 8), BootTask::kRed);
  // The second line is indented by 11 spaces, so column 9 is a blank here; it still carries the
  // message's red.
  EXPECT_EQ(console.colour(9, 9), BootTask::kRed);
  EXPECT_EQ(boot->state(), BootTask::kHandOver);
  // This update destroys the boot task, so neither boot nor console may be used after it.
  frames(1);
  EXPECT_EQ(taskNames(), std::vector<std::string>{"TitleTask"});
  EXPECT_EQ(eventsOf("task"), (std::vector<std::string>{"task+ BootTask", "task+ TitleTask", "task- BootTask"}));
}

TEST_F(Boot, TheConsoleIsDrawnGlyphByGlyphInItsColours) {
  startBoot();
  frames(3);
  // Texts are placed in pixels, 8 to a cell: column 6 of row 4 is at (48, 32). A change of colour
  // starts a new text, which is why "ROM: " and "OK" are separate entries.
  const auto texts = textsOf(recordFrame(), resourceBank().consoleFont.batch);
  struct Expect {
    float x, y;
    unsigned colour;
    const char* text;
  };
  const Expect expected[] = {
      {8, 8, BootTask::kCyan, "VORTELAN VER.KRV27"},
      {8, 32, BootTask::kWhite, "ROM: "},
      {48, 32, BootTask::kGreen, "OK"},
      {8, 48, BootTask::kWhite, "RAM: "},
  };
  for (const Expect& e : expected) {
    bool found = false;
    for (const auto& t : texts) found |= t.x == e.x && t.y == e.y && t.colour == e.colour && t.text == e.text;
    EXPECT_TRUE(found) << e.text;
  }
}

class BootData : public Boot {
 protected:
  void prepareRoot() override {
    Boot::prepareRoot();
    // A loose file wins over the pack: one changed byte of stage 17's map.
    writeRootFile("map/st17.map", std::string(8960, '\x01'));
  }
};

TEST_F(BootData, AChangedMapFailsForGoodWithTheDialog) {
  BootTask* boot = startBoot();
  frames(2);
  EXPECT_EQ(boot->state(), BootTask::kCheckFailed);
  EXPECT_EQ(boot->console().rowText(4), " ROM: NG");
  EXPECT_EQ(boot->console().colour(6, 4), BootTask::kRed);
  ASSERT_EQ(taskNames(), (std::vector<std::string>{"BootTask", "MessageDialog"}));
  // The cast is unchecked and relies on the assertion above that the last task is a MessageDialog.
  const auto* dialog = static_cast<const MessageDialog*>(taskList().tasks().back().get());
  EXPECT_EQ(dialog->window, MessageDialog::kWholeWindow);
  EXPECT_NE(dialog->mode, MessageDialog::kModeYesNo);
  EXPECT_EQ(dialog->text, "ファイル照合に失敗しました。\nデータファイルが壊れているかもしれません。");
  frames(20);
  hold({kButtonVulcan});
  frames(1);
  hold({});
  // A boot that passes hands over on update 45, so 100 frames are enough to show that the title is
  // not merely late.
  frames(100);
  // Closed: the boot screen stands, and no title ever comes.
  EXPECT_EQ(dialogResult(), kDialogYes);
  EXPECT_EQ(taskNames(), std::vector<std::string>{"BootTask"});
  EXPECT_EQ(boot->state(), BootTask::kCheckFailed);
}

TEST_F(Boot, AScreenAboveFreezesTheBoot) {
  BootTask* boot = startBoot();
  frames(1);
  taskList().append(std::make_unique<StandInTask>("Cover"));
  // Uncovered, the boot would have reached the title within these 60 frames; instead its counter
  // stays at the one update it had.
  frames(60);
  EXPECT_EQ(boot->state(), BootTask::kChecking);
  EXPECT_EQ(boot->frameCounter(), 1);
  // An overlay does not.
  taskList().destroyAll();
  // destroyAll has freed the first boot task, so the pointer must be taken anew.
  boot = startBoot();
  taskList().append(std::make_unique<StandInTask>("Banner", true));
  frames(3);
  EXPECT_EQ(boot->state(), BootTask::kStartBoard);
}

// A check that runs until the test lets it end.
std::atomic<bool> releaseCheck{false};
// Runs on the worker while the test thread sets the flag, hence the atomic; the sleep keeps the
// wait from spinning.
bool heldCheck() {
  while (!releaseCheck.load()) engine::sleepMs(1);
  return true;
}

class BootThreaded : public Boot {
 protected:
  // The check must run beside the frames: run inside an update, heldCheck would wait for a release
  // that the blocked test could never give.
  bool deterministicWorkers() const override { return false; }
  void TearDown() override {
    // Released before the base class tears down, so that a test which stopped early does not leave
    // the worker waiting forever.
    releaseCheck = true;
    Boot::TearDown();
  }
};

TEST_F(BootThreaded, TheSpinnerTurnsAtColumn17EveryFourFramesWhileTheCheckRuns) {
  // The flag is shared and TearDown leaves it true, so it is cleared before the task that will
  // read it exists.
  releaseCheck = false;
  auto owned = std::make_unique<BootTask>(heldCheck);
  BootTask* boot = owned.get();
  taskList().append(std::move(owned));
  frames(1);
  // " ROM: " takes 6 columns and "CHECKING..." 11, which puts the spinner at column 17.
  EXPECT_EQ(boot->console().markColumn(), 17);
  std::string seen;
  // The glyph changes whenever the counter reaches a multiple of 4: 1 to 3 show '-', 4 to 7 '/', 8
  // to 11 '|', 12 to 15 the backslash, and 16 starts over with '-'.
  for (int i = 0; i < 17; ++i) {
    frames(1);
    seen.push_back(static_cast<char>(boot->console().character(17, 4)));
  }
  // frameCounter 1..17 during these updates.
  EXPECT_EQ(seen, "---////||||\\\\\\\\--");
  EXPECT_EQ(boot->console().rowText(4), " ROM: CHECKING...-");
  releaseCheck = true;
  // Without this wait the next update could still find the check running and turn the spinner
  // instead of reporting.
  engine::worker::wait();
  frames(1);
  EXPECT_EQ(boot->state(), BootTask::kReportMemory);
  EXPECT_EQ(boot->console().rowText(4), " ROM: OK");
}

}  // namespace
