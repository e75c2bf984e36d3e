// One frame of the FrameLoop: the order of updates, destruction and drawing, appends
// during the pass, the active Task, and the music fade step.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/application.h"
#include "app/sound_bank.h"
#include "app/support/app_fixture.h"
#include "app/task_list.h"
#include "audio/music_player.h"
#include "engine/recorder.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "input/input_manager.h"

namespace {

using apptest::ScriptedTask;

class FrameLoop : public apptest::AppFrame {
 public:
  // What the Tasks did, in order: "A.update", "B.draw".
  std::vector<std::string> journal;

  std::unique_ptr<Task> task(const std::string& name, std::function<bool()> then = {}, bool overlay = false) {
    return std::make_unique<ScriptedTask>(
        name,
        [this, name, then] {
          journal.push_back(name + ".update");
          return then ? then() : false;
        },
        [this, name] { journal.push_back(name + ".draw"); }, overlay);
  }
};

struct FrameCase {
  const char* what;
  // Builds the list before frame 1 (the fixture's `task` maker is passed in).
  std::function<void(FrameLoop*)> build;
  std::vector<std::string> journal;  // of frame 1
  std::vector<std::string> listAfter;
};

TEST_F(FrameLoop, OrderOfWorkInOneFrame) {
  // Each case runs one frame from a fresh list.
  const std::vector<FrameCase> cases = {
      {"a Task finished by its first update is never drawn",
       [](FrameLoop* f) {
         taskList().append(f->task("A", [] { return true; }));
         taskList().append(f->task("B"));
       },
       {"A.update", "B.update", "B.draw"},
       {"B"}},
      {"a Task appended during the pass is updated and drawn in the same frame",
       [](FrameLoop* f) {
         taskList().append(f->task("A", [f] {
           taskList().append(f->task("B"));
           return false;
         }));
       },
       {"A.update", "B.update", "A.draw", "B.draw"},
       {"A", "B"}},
      {"a screen that hands over and finishes in one update: only the new one is drawn",
       [](FrameLoop* f) {
         taskList().append(f->task("A", [f] {
           taskList().append(f->task("B"));
           return true;
         }));
         taskList().append(f->task("C"));
       },
       {"A.update", "C.update", "B.update", "C.draw", "B.draw"},
       {"C", "B"}},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.what);
    taskList().destroyAll();
    journal.clear();
    c.build(this);
    application::runFrame();
    EXPECT_EQ(journal, c.journal);
    std::vector<std::string> names;
    for (const auto& t : taskList().tasks()) names.push_back(t->name());
    EXPECT_EQ(names, c.listAfter);
  }
}

TEST_F(FrameLoop, AppendAndDestructionAreLoggedInTheOrderTheyHappen) {
  taskList().append(task("A", [this] {
    taskList().append(task("B", [] { return true; }));
    return true;
  }));
  application::runFrame();
  EXPECT_EQ(eventsOf("task"), (std::vector<std::string>{"task+ A", "task+ B", "task- A", "task- B"}));
  EXPECT_TRUE(taskList().tasks().empty());
}

TEST_F(FrameLoop, ActiveTaskIsTheLastThatIsNotAnOverlay) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, bool>> tasks;  // name, overlay
    const char* active;                                // null: none
  };
  const std::vector<Case> cases = {
      {"a banner over the play leaves the play active", {{"GameTask", false}, {"TextBanner", true}}, "GameTask"},
      {"a pause screen over the play takes the focus", {{"GameTask", false}, {"PauseTask", false}}, "PauseTask"},
      {"several overlays are all skipped",
       {{"TitleTask", false}, {"OptionsTask", false}, {"CutinTask", true}, {"ReloadBanner", true}},
       "OptionsTask"},
      {"only overlays: nobody is active", {{"TextBanner", true}}, nullptr},
      {"an empty list: nobody is active", {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    taskList().destroyAll();
    for (const auto& [name, overlay] : c.tasks) taskList().append(task(name, {}, overlay));
    const Task* active = taskList().activeTask();
    if (!c.active) {
      EXPECT_EQ(active, nullptr);
    } else {
      ASSERT_NE(active, nullptr);
      EXPECT_STREQ(active->name(), c.active);
    }
    for (const auto& t : taskList().tasks()) EXPECT_EQ(taskList().isActive(t.get()), t.get() == active) << t->name();
  }
}

TEST_F(FrameLoop, CreateTaskClearsTheInputEvenWhenItBuildsNothing) {
  static int builtWith[2];
  registerTaskFactory(50, [](int a, int b) -> std::unique_ptr<Task> {
    builtWith[0] = a;
    builtWith[1] = b;
    return std::make_unique<ScriptedTask>("FiftyTask", nullptr);
  });

  // VULCAN (Z) held for a frame: its holdCount is 1 until the reset.
  InputManager::DeviceReader held;
  held.refresh = [] {};
  held.keyDown = [](int scanCode) { return scanCode == engine::input::kScanZ; };
  inputManager().setDeviceReader(held);
  inputManager().update();
  ASSERT_EQ(inputManager().state().holdCount[kButtonVulcan], 1);
  taskList().createTask(51, kNoTaskArgument, kNoTaskArgument);  // no such screen
  EXPECT_EQ(inputManager().state().holdCount[kButtonVulcan], 0);
  EXPECT_TRUE(taskList().tasks().empty());

  inputManager().update();
  taskList().createTask(50, 4, 1);
  inputManager().setDeviceReader(InputManager::DeviceReader{});
  registerTaskFactory(50, nullptr);
  EXPECT_EQ(inputManager().state().holdCount[kButtonVulcan], 0);
  ASSERT_EQ(taskList().tasks().size(), 1u);
  EXPECT_STREQ(taskList().tasks().front()->name(), "FiftyTask");
  EXPECT_EQ(builtWith[0], 4);
  EXPECT_EQ(builtWith[1], 1);
}

// Steps 4 to 6 and the clear of step 9, seen from inside a Task: the played-this-frame
// flags are already cleared, the input is already this frame's and the fade has already
// stepped when the Tasks update; the back buffer is cleared after they update and before
// they draw.
TEST_F(FrameLoop, EveryTaskSeesThisFramesFlagsInputAndFadeAndDrawsOnACleanBuffer) {
  SoundBank& sounds = soundBank();
  const engine::Handle savedSlot = sounds.slot[4];
  sounds.slot[4] = 4;  // stands for a loaded sound
  InputManager::DeviceReader held;
  held.refresh = [] {};
  held.keyDown = [](int scanCode) { return scanCode == engine::input::kScanZ; };
  inputManager().setDeviceReader(held);
  musicPlayer().level = 1.0f;
  musicPlayer().fadeOut(0.25f);

  struct Seen {
    bool flagAtUpdate = true;
    int holdCount = 0;
    float level = 0;
    int clearsAtUpdate = -1;
    int clearsAtDraw = -1;
    engine::Argb clearColour = 0;
    int clearFlags = 0;
  };
  std::vector<Seen> seen;
  auto clears = [](Seen& s, bool atDraw) {
    int n = 0;
    for (const auto& call : engine::record::calls()) {
      if (call.kind != engine::record::Kind::Clear) continue;
      ++n;
      s.clearColour = call.colour;
      s.clearFlags = call.value;
    }
    (atDraw ? s.clearsAtDraw : s.clearsAtUpdate) = n;
  };
  taskList().append(std::make_unique<ScriptedTask>(
      "Observer",
      [&] {
        Seen s;
        s.flagAtUpdate = soundBank().playedThisFrame[4];
        s.holdCount = inputManager().state().holdCount[kButtonVulcan];
        s.level = musicPlayer().level;
        clears(s, false);
        seen.push_back(s);
        soundBank().playSound(4);  // sets the flag for the rest of the frame
        return false;
      },
      [&] { clears(seen.back(), true); }));

  sounds.playSound(4);  // before frame 1: the flag must not survive into the frame
  engine::record::setRecording(true);
  for (int frame = 1; frame <= 2; ++frame) {
    engine::record::clear();
    application::runFrame();
  }
  inputManager().setDeviceReader(InputManager::DeviceReader{});
  sounds.slot[4] = savedSlot;

  ASSERT_EQ(seen.size(), 2u);
  for (std::size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_FALSE(seen[i].flagAtUpdate);
    EXPECT_EQ(seen[i].holdCount, static_cast<int>(i) + 1);
    EXPECT_FLOAT_EQ(seen[i].level, 0.75f - 0.25f * static_cast<float>(i));
    EXPECT_EQ(seen[i].clearsAtUpdate, 0);
    EXPECT_EQ(seen[i].clearsAtDraw, 1);
    EXPECT_EQ(seen[i].clearColour, 0xFF000000u);
    EXPECT_EQ(seen[i].clearFlags, engine::scene::kClearTarget | engine::scene::kClearDepth | engine::scene::kClearStencil);
  }
}

TEST_F(FrameLoop, ShutdownDestroysTheRemainingTasksInListOrder) {
  taskList().append(task("A"));
  taskList().append(task("B"));
  clearEvents();
  taskList().destroyAll();
  EXPECT_EQ(events(), (std::vector<std::string>{"task- A", "task- B"}));
}

// Appends two Tasks, runs the shutdown and exits 0 when they went in list order while the
// MusicCaption and the engine's resources were still there, and everything is gone after it.
[[noreturn]] void shutDownAndReport() {
  std::vector<std::uint8_t> pixels(4 * 4 * 4, 0xFF);
  static engine::Handle texture = engine::texture::createFromPixels(4, 4, pixels.data());
  static std::vector<std::string> seen;
  struct Witness : Task {
    explicit Witness(std::string n) : label(std::move(n)) {}
    ~Witness() override {
      const bool captionAlive = taskList().musicCaption() != nullptr;
      const bool engineAlive = engine::texture::width(texture) == 4;
      seen.push_back(label + (captionAlive && engineAlive ? " ok" : " late"));
    }
    bool update() override { return false; }
    void draw() override {}
    const char* name() const override { return "Witness"; }
    std::string label;
  };
  taskList().append(std::make_unique<Witness>("A"));
  taskList().append(std::make_unique<Witness>("B"));
  application::shutDown();
  const bool inOrder = seen == std::vector<std::string>{"A ok", "B ok"};
  const bool allGone =
      taskList().tasks().empty() && taskList().musicCaption() == nullptr && engine::texture::width(texture) == 0;
  std::_Exit(inOrder && allGone ? 0 : 1);
}

// The shutdown runs in a child process, so that this one keeps its MusicCaption and engine.
TEST_F(FrameLoop, ShutdownDestroysTheTasksThenTheCaptionThenTheEngine) {
  EXPECT_EXIT(shutDownAndReport(), ::testing::ExitedWithCode(0), "");
}

// The fade step of the loop, with the buffer's volume calls recorded.
std::vector<std::pair<engine::Handle, int>> volumeCalls;
void recordVolume(engine::Handle buffer, int hundredthsDb) { volumeCalls.emplace_back(buffer, hundredthsDb); }

TEST_F(FrameLoop, FadeThatReachesZeroEndsInOneFrameWithoutAVolumeCall) {
  MusicPlayer player;
  player.buffer = 7;  // stands for a playing buffer; only compared, never used
  player.level = 0.5f;
  player.fadeOut(0.5f);
  volumeCalls.clear();
  clearEvents();
  application::musicFadeStep(player, recordVolume);
  EXPECT_TRUE(volumeCalls.empty());
  EXPECT_FALSE(player.fading);
  EXPECT_EQ(player.buffer, engine::kNone);
  EXPECT_EQ(events(), std::vector<std::string>{"music stop"});
  // Nothing more happens once the fade has ended.
  application::musicFadeStep(player, recordVolume);
  EXPECT_TRUE(volumeCalls.empty());
}

TEST_F(FrameLoop, FadeStepLowersTheLevelAndSetsTheTruncatedVolume) {
  MusicPlayer player;
  player.level = 1.0f;
  player.fadeOut(0.5f);
  volumeCalls.clear();
  application::musicFadeStep(player, recordVolume);  // no buffer yet: no call
  EXPECT_TRUE(volumeCalls.empty());
  EXPECT_FLOAT_EQ(player.level, 0.5f);

  player.buffer = 7;
  player.fadeOut(0.25f);
  application::musicFadeStep(player, recordVolume);
  ASSERT_EQ(volumeCalls.size(), 1u);
  EXPECT_EQ(volumeCalls[0], (std::pair<engine::Handle, int>{7, -1204}));
  EXPECT_TRUE(player.fading);
  player.buffer = engine::kNone;
}

TEST(MusicVolume, TwoThousandLogTenOfTheLevelTruncatedTowardZero) {
  const std::pair<float, int> cases[] = {{1.0f, 0}, {0.5f, -602}, {0.8f, -193}, {0.25f, -1204},
                                         {0.0f, -10000}, {-0.1f, -10000}};
  for (const auto& [level, expected] : cases) EXPECT_EQ(musicVolumeHundredthsDb(level), expected) << level;
}

}  // namespace

namespace {

TEST_F(FrameLoop, MessageHookQuitsOnEscapeAndTogglesOnEveryF1KeyDown) {
  const bool windowedAtStart = engine::app::windowed();
  // Three key-downs of F1, as a held key's auto-repeat delivers them.
  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(application::messageHook(engine::kMsgKeyDown, engine::kVkF1, 0));
    EXPECT_EQ(engine::app::windowed(), (i % 2 == 1) ? !windowedAtStart : windowedAtStart) << i;
  }
  // Other keys and other messages leave everything alone, and are passed on.
  EXPECT_TRUE(application::messageHook(engine::kMsgKeyDown, 0x41, 0));
  EXPECT_TRUE(application::messageHook(engine::kMsgKeyDown + 1, engine::kVkEscape, 0));
  EXPECT_FALSE(engine::app::quitRequested());
  EXPECT_TRUE(application::messageHook(engine::kMsgKeyDown, engine::kVkEscape, 0));
  EXPECT_TRUE(engine::app::quitRequested());
  clearEvents();
  EXPECT_FALSE(application::pumpMessages());
  EXPECT_FALSE(application::pumpMessages());
  EXPECT_EQ(events(), std::vector<std::string>{"quit"});  // reported once
}

}  // namespace
