// The harness's command line and input script: what they accept and the one-line
// message for what they refuse.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/task_list.h"
#include "main/harness/event_log.h"
#include "main/harness/input_script.h"
#include "main/harness/options.h"
#include "main/harness/output_file.h"
#include "main/harness/start_kind.h"
#include "main/task_kinds.h"

namespace {

using harness::HeldInputs;
using harness::InputScript;

// Each script line replaces the whole held set from its frame on, and at() answers with the latest
// line whose frame is not past the one asked for. parse() returns an empty string on success and
// the refusal message otherwise.
TEST(InputScript, HeldSetsLastFromTheirFrameUntilTheNextLine) {
  InputScript script;
  ASSERT_EQ(script.parse("# frame  held\n"
                         "1     -\n"
                         "46    VULCAN   # fire once\n"
                         "47    -\n"
                         "\n"
                         "300   RIGHT VULCAN\r\n"
                         "400   STICK=-40000,0 JOY3 ESC F1 SERVICE ABANDON\n"),
            "");
  // This holds for the script as a whole, not for a frame: it is true because the line for frame
  // 400 uses STICK and JOY3, although nothing before that frame touches the joystick.
  EXPECT_TRUE(script.joystickAttached());
  EXPECT_EQ(script.at(0), HeldInputs{});
  // Frames 45, 46 and 47 straddle a press of one frame: the set begins exactly on its own frame
  // and is gone on the frame of the next line.
  EXPECT_EQ(script.at(45), HeldInputs{});
  EXPECT_TRUE(script.at(46).buttons[4]);
  EXPECT_EQ(script.at(47), HeldInputs{});
  // Frame 350 has no line of its own, so the set of frame 300 still holds, with RIGHT at index 0
  // and VULCAN at index 4. That line ends in a carriage return, which must not stick to the token:
  // "VULCAN\r" would be refused as unknown.
  const HeldInputs fire = script.at(350);
  EXPECT_TRUE(fire.buttons[0] && fire.buttons[4]);
  EXPECT_FALSE(fire.buttons[1] || fire.buttons[2] || fire.buttons[3] || fire.buttons[7]);
  // The last line has no successor, so its set is held however far the run goes.
  const HeldInputs last = script.at(100000);
  EXPECT_EQ(last.stickX, -40000);
  EXPECT_EQ(last.stickY, 0);
  EXPECT_TRUE(last.joy[3]);
  EXPECT_FALSE(last.joy[0]);
  EXPECT_TRUE(last.escape && last.f1);
  // SERVICE and ABANDON are read back as one number, 3 when both are held.
  EXPECT_EQ(last.boardButtons(), 3);
  // RIGHT was held from frame 300, but the line for 400 doesn't repeat it, so it is released.
  EXPECT_FALSE(last.buttons[0]);
}

TEST(InputScript, EveryButtonTokenNamesItsButton) {
  // The position in this table is the index in HeldInputs::buttons that the token must set, so the
  // order matters.
  const char* tokens[8] = {"RIGHT", "DOWN", "LEFT", "UP", "VULCAN", "MISSILE", "BOOST", "START"};
  for (int b = 0; b < 8; ++b) {
    InputScript script;
    ASSERT_EQ(script.parse(std::string("1 ") + tokens[b]), "");
    // All eight flags are compared, so a token that also sets a neighbour's button fails as surely
    // as one that sets none.
    for (int other = 0; other < 8; ++other) EXPECT_EQ(script.at(1).buttons[static_cast<std::size_t>(other)], other == b) << tokens[b];
    EXPECT_FALSE(script.joystickAttached());
  }
}

TEST(InputScript, RefusesWhatIsNotInTheTokenListOrOutOfOrder) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"1 JUMP", "1: unknown input token 'JUMP'"},
      {"1 vulcan", "1: unknown input token 'vulcan'"},
      {"1 JOY16", "1: unknown input token 'JOY16'"},
      {"1 JOY03", "1: unknown input token 'JOY03'"},
      {"1 STICK=70000,0", "1: unknown input token 'STICK=70000,0'"},
      {"1 STICK=5", "1: unknown input token 'STICK=5'"},
      {"10 -\n5 VULCAN", "2: frame 5 comes after frame 10; lines must come in increasing frame order"},
      {"10 -\n10 VULCAN", "2: frame 10 comes after frame 10; lines must come in increasing frame order"},
      {"# start\nVULCAN 10", "2: a line starts with its frame number, not 'VULCAN'"},
      {"-3 VULCAN", "1: a line starts with its frame number, not '-3'"},
      {"7", "1: frame 7 lists no inputs (write - for none)"},
  };
  for (const Case& c : cases) {
    InputScript script;
    EXPECT_EQ(script.parse(c.text), c.message) << c.text;
  }
}

TEST(Options, ReadsEveryOption) {
  harness::Options o;
  // A value may follow as the next argument or after an equals sign, as the two screenshots show.
  // A repeated --screenshot adds to the list in the order given instead of replacing the earlier
  // one.
  ASSERT_EQ(harness::parseOptions({"--root", "/data", "--frames", "120", "--input", "in.txt", "--events", "ev.txt",
                                   "--dump", "d.json", "--dump-at", "10,20", "--start", "4,1,0", "--board",
                                   "fail-start", "--render", "gl", "--screenshot", "5:a.png", "--screenshot=9:b.png",
                                   "--invincible", "--difficulty", "3", "--autopilot", "--end-after-stage", "6"},
                                  o),
            "");
  EXPECT_EQ(o.root, "/data");
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.inputPath, "in.txt");
  EXPECT_EQ(o.eventsPath, "ev.txt");
  EXPECT_EQ(o.dumpPath, "d.json");
  EXPECT_EQ(o.dumpAt, (std::vector<int>{10, 20}));
  EXPECT_TRUE(o.customStart);
  EXPECT_EQ(o.startKind, 4);
  EXPECT_EQ(o.startA, 1);
  EXPECT_EQ(o.startB, 0);
  EXPECT_EQ(o.board, harness::BoardMode::FailStart);
  EXPECT_EQ(o.render, harness::RenderMode::Gl);
  EXPECT_EQ(o.screenshots, (std::vector<std::pair<int, std::string>>{{5, "a.png"}, {9, "b.png"}}));
  EXPECT_TRUE(o.invincible);
  EXPECT_EQ(o.difficulty, 3);
  EXPECT_TRUE(o.autopilot);
  EXPECT_EQ(o.endAfterStage, 6);

  harness::Options defaults;
  // With K alone, both A and B read 0xFFFF. No other option is given here, so the checks below
  // also pin the defaults.
  ASSERT_EQ(harness::parseOptions({"--start", "3"}, defaults), "");
  EXPECT_EQ(defaults.frames, 600);
  EXPECT_EQ(defaults.startA, 0xFFFF);
  EXPECT_EQ(defaults.startB, 0xFFFF);
  EXPECT_EQ(defaults.board, harness::BoardMode::Absent);
  EXPECT_EQ(defaults.render, harness::RenderMode::Null);
  EXPECT_FALSE(defaults.invincible);
  // The value -1 stands for no difficulty given. It can't be mistaken for a choice, because the
  // command line refuses -1; the 0 of endAfterStage works the same way.
  EXPECT_EQ(defaults.difficulty, -1);
  EXPECT_FALSE(defaults.autopilot);
  EXPECT_EQ(defaults.endAfterStage, 0);

  // A replay is played undrawn unless a render mode is asked for.
  harness::Options replay;
  ASSERT_EQ(harness::parseOptions({"--replay", "r.vtr"}, replay), "");
  EXPECT_EQ(replay.render, harness::RenderMode::None);
  harness::Options drawnReplay;
  // Null is also the default without a replay, so the parser has to tell a mode that was asked for
  // from one that was merely left alone.
  ASSERT_EQ(harness::parseOptions({"--replay", "r.vtr", "--render", "null"}, drawnReplay), "");
  EXPECT_EQ(drawnReplay.render, harness::RenderMode::Null);
}

TEST(Options, RefusesWithAMessageNamingTheFault) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // The two --screenshot rows fail for different reasons: "shot.png" lacks its frame number even
  // with gl chosen, while "5:a.png" is well formed but needs a render mode that isn't the default.
  // In "5,,6" the empty item spoils the whole list.
  const Case cases[] = {
      {{"--fast"}, "unknown option '--fast'"},
      {{"frames"}, "unexpected argument 'frames'"},
      {{"--frames"}, "option --frames needs a value"},
      {{"--frames", "ten"}, "--frames needs a frame count, not 'ten'"},
      {{"--dump-at", "5,,6"}, "--dump-at needs frame numbers from 1, not '5,,6'"},
      {{"--start", "4,1"}, "--start needs K or K,A,B, not '4,1'"},
      {{"--board", "maybe"}, "--board is absent, present or fail-start, not 'maybe'"},
      {{"--render", "vulkan"}, "--render is null, gl or none, not 'vulkan'"},
      {{"--render", "gl", "--screenshot", "shot.png"}, "--screenshot needs FRAME:FILE.png, not 'shot.png'"},
      {{"--screenshot", "5:a.png"}, "--screenshot needs --render gl"},
      {{"--difficulty", "4"}, "--difficulty is 0 (EASY) to 3 (VERY HARD), not '4'"},
      {{"--difficulty", "-1"}, "--difficulty is 0 (EASY) to 3 (VERY HARD), not '-1'"},
      {{"--end-after-stage", "0"}, "--end-after-stage needs a stage number from 1, not '0'"},
  };
  for (const Case& c : cases) {
    harness::Options o;
    EXPECT_EQ(harness::parseOptions(c.args, o), c.message) << c.args[0];
  }
}

TEST(EventLog, LeavesOutWhatDiffersBetweenMachines) {
  struct Case {
    const char* line;
    bool driver;
  };
  // Only a video line that describes the working driver counts. Failures that mention an OpenGL
  // version stay in the log, and so does the texture line, although its file name contains ", 4.5"
  // much like a driver's version.
  const Case lines[] = {
      {"video: llvmpipe (LLVM 15.0.6, 256 bits), 4.5 (Core Profile) Mesa 22.3.6", true},
      {"video: NVIDIA GeForce GTX 1080/PCIe/SSE2, 4.6.0 NVIDIA 535.54", true},
      {"video: OpenGL 3.3 is needed, the driver offers 2.1", false},
      {"video: no OpenGL 3.3 core context (x11): Could not create GL context", false},
      {"video: the 640x480 frame buffer cannot be made", false},
      {"texture: cannot load img/a, 4.5.png", false},
  };
  for (const Case& c : lines) EXPECT_EQ(harness::namesTheGraphicsDriver(c.line), c.driver) << c.line;

  struct Path {
    const char* text;
    const char* relative;
  };
  // The root is cut only where it ends a path or is followed by a slash, and at each place it
  // occurs. The bare root becomes a dot, while /data/root2 and /data/root.old merely share its
  // first letters and stay whole.
  const Path paths[] = {
      {"settings: /data/root/qx.cfg holds 5 of 17 bytes", "settings: qx.cfg holds 5 of 17 bytes"},
      {"settings: /data/root is not writable; using /home/a/.config/vortelan/qx.cfg",
       "settings: . is not writable; using /home/a/.config/vortelan/qx.cfg"},
      {"files: /data/root/x and /data/root/y", "files: x and y"},
      {"files: /data/root2/x and /data/root.old", "files: /data/root2/x and /data/root.old"},
  };
  for (const Path& p : paths) EXPECT_EQ(harness::relativeToRoot(p.text, "/data/root"), p.relative) << p.text;
  // With "/" as the root the text is left alone; cutting it would take the leading slash off
  // absolute paths.
  EXPECT_EQ(harness::relativeToRoot("files: /x/qx.cfg", "/"), "files: /x/qx.cfg");
}

TEST(EventLog, TextFieldsKeepOneEventPerLine) {
  // The backslash is doubled as well, so a real newline, written as backslash and n, can't be
  // confused with those two characters in the original text. Spaces stay as they are.
  EXPECT_EQ(harness::escapeField("a\\b\nc\td e"), "a\\\\b\\nc\\td e");
  // In a caption the space itself is replaced, which keeps the caption a single word in a line
  // split at spaces.
  EXPECT_EQ(harness::captionField("VORTELAN Error"), "VORTELAN_Error");
}

// --start takes only a kind that some screen registers; the refusal names those that do,
// whatever the program registers now or later.
TEST(StartKind, AKindWithoutAScreenIsRefusedNamingTheKindsThatExist) {
  registerTaskKinds();
  // This is taken before the test adds kinds of its own: the expected list is built from it, and
  // the end of the test compares the registry with it.
  const std::vector<int> programKinds = registeredTaskKinds();
  harness::Options options;
  EXPECT_EQ(harness::startKindError(options), "");  // the boot screen, as the game starts
  options.customStart = true;
  options.startKind = 63;
  // The wording for an empty registry can be checked only while the program registers nothing, so
  // this check depends on what registerTaskKinds() did.
  if (programKinds.empty()) {
    EXPECT_EQ(harness::startKindError(options), "--start 63: no screen has that kind (no kinds are registered yet)");
  }

  // A factory that makes no Task is enough, since the test only asks which kinds are registered
  // and starts no screen.
  auto screen = [](int, int) -> std::unique_ptr<Task> { return nullptr; };
  registerTaskFactory(61, screen);
  registerTaskFactory(62, screen);
  std::string expected;
  // The program's kinds are expected ahead of 61 and 62, each followed by a comma. With kinds 3
  // and 4, for example, the list would read "3, 4, 61, 62".
  for (int kind : programKinds) expected += std::to_string(kind) + ", ";
  EXPECT_EQ(harness::startKindError(options), "--start 63: no screen has that kind (the kinds are " + expected + "61, 62)");
  options.startKind = 61;
  EXPECT_EQ(harness::startKindError(options), "");
  options.startKind = -1;
  EXPECT_NE(harness::startKindError(options).find("--start -1: no screen has that kind"), std::string::npos);
  // Registering a null factory takes the kind out again. The registry outlives this test, so the
  // two kinds must not be left behind for others.
  registerTaskFactory(61, nullptr);
  registerTaskFactory(62, nullptr);
  EXPECT_EQ(registeredTaskKinds(), programKinds);
}

// Every write of an output file counts: a full device is a failure, not a short file.
TEST(OutputFile, AFullDeviceIsAFailureWithItsReason) {
  harness::OutputFile full;
  // Opening /dev/full succeeds; it is the writing that fails for lack of space. The failure
  // therefore shows only once bytes reach the device, which the flush forces here.
  ASSERT_TRUE(full.open("/dev/full"));
  full.write("a line\n");
  full.flush();
  EXPECT_TRUE(full.failed());
  // An earlier failure sticks: the close still reports it, even though the flush already met it.
  EXPECT_FALSE(full.close());
  EXPECT_EQ(full.error(), "No space left on device");

  // Buffered bytes that only the close hands over count too.
  harness::OutputFile closing;
  ASSERT_TRUE(closing.open("/dev/full"));
  closing.write("a line\n");
  EXPECT_FALSE(closing.close());

  harness::OutputFile fine;
  // The same steps on a device that accepts everything show that success leaves the error text
  // empty.
  ASSERT_TRUE(fine.open("/dev/null"));
  fine.write("a line\n");
  fine.flush();
  EXPECT_TRUE(fine.close());
  EXPECT_EQ(fine.error(), "");
}

}  // namespace
