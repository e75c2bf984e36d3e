// The message dialog: its opening and closing counts, the answers, input focus and what it
// draws.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/resource_bank.h"
#include "app/task_list.h"
#include "frontend/menu/dialog_result.h"
#include "frontend/menu/message_dialog.h"
#include "frontend/support/frontend_fixture.h"

namespace {

using fronttest::StandInTask;

// The fixture drives a dialog through the task list a frame at a time, so tests count updates
// exactly. The dialog's fields are read through a raw pointer that is valid only while its task is
// listed.
class Dialog : public fronttest::FrontendFrame {
 protected:
  // The task list owns the dialog; the pointer is taken before the move and dangles once the
  // dialog has closed.
  MessageDialog* open(int mode) {
    auto dialog = std::make_unique<MessageDialog>(MessageDialog::kWholeWindow, "テスト", mode);
    MessageDialog* raw = dialog.get();
    taskList().append(std::move(dialog));
    return raw;
  }
  // Looks only at the last task, by name, so it never touches a dialog that may be gone. The empty
  // check must come first, as back() needs an element.
  bool alive() const { return !taskList().tasks().empty() && taskList().tasks().back()->name() == std::string("MessageDialog"); }
};

TEST_F(Dialog, OpensOnThe17thUpdateAndIgnoresInputWhileOpening) {
  // A leftover answer, to show that opening a dialog resets the result before any frame runs.
  setDialogResult(kDialogNo);
  MessageDialog* d = open(MessageDialog::kModeYesNo);
  EXPECT_EQ(dialogResult(), kDialogPending);
  std::vector<int> counters;
  // VULCAN held down and pressed anew during the opening: nothing.
  for (int i = 0; i < 16; ++i) {
    // Even frames hold and odd frames release, which makes eight fresh presses in the 16 updates.
    hold(i % 2 ? std::vector<LogicalButton>{} : std::vector<LogicalButton>{kButtonVulcan, kButtonRight});
    frames(1);
    counters.push_back(d->counter);
  }
  // Two counts per update and 8 alpha per count: 16 updates give 32, and the next one switches to
  // kOpen and clears the counter.
  EXPECT_EQ(counters, (std::vector<int>{2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32}));
  EXPECT_EQ(d->phase, MessageDialog::kOpening);
  EXPECT_EQ(d->alpha(), 255);  // 256, clamped
  hold({});
  frames(1);
  EXPECT_EQ(d->phase, MessageDialog::kOpen);
  EXPECT_EQ(d->counter, 0);
  EXPECT_EQ(d->selection, 0);
  EXPECT_EQ(dialogResult(), kDialogPending);
}

TEST_F(Dialog, TheAnswerFollowsTheSelection) {
  struct Case {
    int mode;
    // Each inner list is held together for one frame, then released for one.
    std::vector<std::vector<LogicalButton>> presses;
    int answer;
  };
  const Case cases[] = {
      {MessageDialog::kModeYesNo, {{kButtonVulcan}}, kDialogYes},
      {MessageDialog::kModeYesNo, {{kButtonRight}, {kButtonVulcan}}, kDialogNo},
      {MessageDialog::kModeYesNo, {{kButtonRight}, {kButtonLeft}, {kButtonVulcan}}, kDialogYes},
      {MessageDialog::kModeYesNo, {{kButtonRight, kButtonLeft}, {kButtonVulcan}}, kDialogYes},  // both: YES
      {0, {{kButtonRight}, {kButtonVulcan}}, kDialogYes},  // a message closes with VULCAN
      // START (Enter) answers as VULCAN does, in the same frame as a selection too.
      {MessageDialog::kModeYesNo, {{kButtonStart}}, kDialogYes},
      {MessageDialog::kModeYesNo, {{kButtonRight, kButtonStart}}, kDialogNo},
      {0, {{kButtonStart}}, kDialogYes},
  };
  for (const Case& c : cases) {
    MessageDialog* d = open(c.mode);
    frames(17);
    for (const auto& p : c.presses) {
      hold(p);
      frames(1);
      hold({});
      frames(1);
    }
    EXPECT_EQ(dialogResult(), c.answer);
    // Read d before the frames below: they outlast the closing and the dialog is destroyed in
    // them. The next case needs it gone too, as the list is not cleared between cases.
    EXPECT_EQ(d->phase, MessageDialog::kClosing);
    frames(40);
    EXPECT_FALSE(alive());
  }
}

TEST_F(Dialog, ClosesOverThirtyThreeUpdatesWithTheAlphaClamped) {
  MessageDialog* d = open(0);
  frames(17);
  hold({kButtonVulcan});
  frames(1);
  hold({});
  ASSERT_EQ(d->phase, MessageDialog::kClosing);
  std::vector<int> alphas{d->alpha()};
  // Entry i is 255 - 8 * i: 247 after one update, 7 after 31, and -1 after 32.
  for (int i = 0; i < 32; ++i) {
    frames(1);
    alphas.push_back(d->alpha());
  }
  EXPECT_EQ(alphas.front(), 255);
  EXPECT_EQ(alphas[1], 247);
  EXPECT_EQ(alphas.back(), 0);  // -1, clamped
  // Fully transparent, yet still listed: removal takes one more update.
  EXPECT_TRUE(alive());
  frames(1);  // the 33rd update
  EXPECT_FALSE(alive());
  EXPECT_EQ(dialogResult(), kDialogYes);  // stays after the dialog is gone
}

TEST_F(Dialog, UnderAnotherScreenItDoesNotAnswer) {
  MessageDialog* d = open(MessageDialog::kModeYesNo);
  frames(17);
  taskList().append(std::make_unique<StandInTask>("Cover"));
  hold({kButtonVulcan});
  frames(1);
  EXPECT_EQ(d->phase, MessageDialog::kOpen);
  EXPECT_EQ(dialogResult(), kDialogPending);
  // An overlay above takes no focus away.
  taskList().destroyAll();
  // destroyAll freed the first dialog, so d must be set again.
  d = open(MessageDialog::kModeYesNo);
  taskList().append(std::make_unique<StandInTask>("Banner", true));
  // VULCAN is still held from the first half; releasing it makes the later hold a new press.
  hold({});
  frames(17);
  hold({kButtonVulcan});
  frames(1);
  EXPECT_EQ(dialogResult(), kDialogYes);
}

TEST_F(Dialog, YesAndNoAreDrawnOnlyAtFullAlpha) {
  open(MessageDialog::kModeYesNo);
  const int batch = resourceBank().mainFont.batch;
  // recordFrame also advances one update. After the 15th the counter is 30 and the alpha 240, so
  // neither answer is drawn yet.
  for (int i = 0; i < 15; ++i) {
    EXPECT_TRUE(textsOf(recordFrame(), batch).empty()) << "update " << i + 1;
  }
  // The 16th update: the counter is 32, the alpha 255.
  auto texts = textsOf(recordFrame(), batch);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "YES");
  EXPECT_EQ(texts[0].x, 108);
  EXPECT_EQ(texts[0].y, 156);
  // The top byte is alpha: the selected answer is opaque, the other white at 0xC0.
  EXPECT_EQ(texts[0].colour, 0xFFFFC000u);
  EXPECT_EQ(texts[1].text, "NO");
  EXPECT_EQ(texts[1].x, 192);
  EXPECT_EQ(texts[1].colour, 0xC0FFFFFFu);
  // The 17th update ends the opening; without it RIGHT would be ignored.
  frames(1);
  hold({kButtonRight});
  texts = textsOf(recordFrame(), batch);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].colour, 0xC0FFFFFFu);
  EXPECT_EQ(texts[1].colour, 0xFFFFC000u);
  // The window and the text follow the alpha too.
  const auto calls = recordFrame();
  bool window = false, text = false;
  for (const auto& c : calls) {
    if (c.kind == engine::record::Kind::ImmediateQuad) {
      window = true;
      EXPECT_EQ(c.quads.at(0).dst.x, 160 - 128);
      EXPECT_EQ(c.quads.at(0).colour, 0xFFFFFFFFu);
    }
    // A font call may carry no quads, and front() needs one.
    if (c.kind == engine::record::Kind::FontRender && !c.quads.empty()) {
      text = true;
      EXPECT_EQ(c.quads.front().colour, 0xFFFFFFFFu);
    }
  }
  // The checks in the loop run only for calls that were found, so these flags fail the test if
  // nothing was drawn.
  EXPECT_TRUE(window);
  EXPECT_TRUE(text);
}

}  // namespace
