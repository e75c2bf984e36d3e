/*
 * Turns the argument list into an Options in one pass from left to right, then checks the
 * combinations that involve more than one option. An accepted argument is a bare flag or a name
 * with a value, which stands after '=' or is the next argument. The branch for the name converts
 * and range-checks the value, and the first fault ends the parse with its message. Whether a file
 * can be read or a start kind is valid is left to run().
 */
#include "main/harness/options.h"

#include <charconv>
#include <string_view>

namespace harness {
namespace {

// A whole decimal number and nothing else.
bool parseInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // Both tests are needed: "12x" converts without an error but stops at the x, so ptr falls short
  // of end. `out` already holds 12 by then, so a caller must not use it after false.
  return ec == std::errc() && ptr == end;
}

// Empty parts are kept, so n separators give n + 1 parts: "4,,1" gives "4", "" and "1", and an
// empty text gives one empty part. The parts are views into `text`, whose characters must outlive
// them.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    // After a trailing separator `start` equals the size, which substr allows: "60," ends with an
    // empty part, and parseInt then refuses it.
    start = at + 1;
  }
}

}  // namespace

const char* usage() {
  return "usage: vortelan-headless [--root DIR] [--frames N] [--input FILE] [--events FILE]\n"
         "                         [--dump FILE] [--dump-at F1,F2,...] [--start K[,A,B]]\n"
         "                         [--board absent|present|fail-start] [--render null|gl|none]\n"
         "                         [--screenshot F:PNG]... [--invincible] [--difficulty N]\n"
         "                         [--autopilot] [--end-after-stage N]\n"
         "\n"
         "Runs the game without a window, as fast as the machine allows, with scripted input,\n"
         "and writes what happened (docs/harness.md). Options take their value as the next\n"
         "argument or after '=' (--frames=120).\n"
         "\n"
         "  --root DIR           the data root (default: the program's directory); qx.cfg and\n"
         "                       the lock are kept in a root given here, else where the game\n"
         "                       keeps them\n"
         "  --frames N           run N frames, then end as Escape would (default 600)\n"
         "  --input FILE         the input script: a frame number and the inputs held from\n"
         "                       then on, one line a change (at most 16 MiB)\n"
         "  --events FILE        write the event log, one event a line\n"
         "  --dump FILE          write state dumps, one JSON object a line\n"
         "  --dump-at F1,F2,...  frames after which a dump is written (always after the last)\n"
         "  --start K[,A,B]      the first screen is createTask(K, A, B) instead of the boot\n"
         "                       screen (4,STAGE,CHARACTER starts a game)\n"
         "  --board MODE         the I/O board stand-in: absent (default), present or\n"
         "                       fail-start\n"
         "  --render MODE        null (default: draw calls only counted) or gl (OpenGL off\n"
         "                       screen) or none (no draw pass: play only; the default\n"
         "                       with --replay)\n"
         "  --screenshot F:PNG   with --render gl, save frame F as a PNG (may be repeated)\n"
         "  --invincible         a cheat for testing: nothing ever hits the craft\n"
         "  --difficulty N       set DIFFICULTY (0 EASY .. 3 VERY HARD) in the root's qx.cfg\n"
         "                       before the start; the file keeps it\n"
         "  --autopilot          the built-in player holds the buttons: it dodges, fires and\n"
         "                       launches missiles, and starts a game from the title\n"
         "  --end-after-stage N  end the run once stage N's results have closed, or when the\n"
         "                       game ends\n"
         "  --game-mode N        play in game mode N (0 NORMAL, 1 FULLPOWER, 2 VULCAN ONLY)\n"
         "  --record FILE        write the run's first game as a replay\n"
         "  --replay FILE        play a replay and compare its outcome (exit 1 on a desync)\n"
         "  --help               print this text and exit\n"
         "\n"
         "Exit status: 0 after a run, 2 when it cannot run, 3 when the event log or the dump\n"
         "could not be written whole; with --replay 0 on a match, 1 on a desync, 2 for a\n"
         "replay it refuses.\n";
}

// After a non-empty return `o` keeps whatever was stored before the fault. A repeated option
// overwrites its earlier value, except --dump-at and --screenshot, which append.
std::string parseOptions(const std::vector<std::string>& args, Options& o) {
  // Tells an explicit --render null from the default, since o.render is Null in both cases.
  bool renderGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::string value;
    bool hasValue = false;
    // The three flags are compared before the split at '=', so --autopilot=1 matches none of them
    // and ends as an unknown option. Parsing goes on after --help, and a later fault is still
    // returned.
    if (name == "--help" || name == "-h") {
      o.help = true;
      continue;
    }
    if (name == "--invincible") {
      o.invincible = true;
      continue;
    }
    if (name == "--autopilot") {
      o.autopilot = true;
      continue;
    }
    if (name.rfind("--", 0) != 0) return "unexpected argument '" + name + "'";
    // Only the first '=' splits: --root=a=b gives the value "a=b". The value is copied out before
    // `name` is cut, as both come from the same string.
    if (const auto eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      // Set even for an empty value, so that --input= does not take the next argument as its
      // value.
      hasValue = true;
    }
    // Must agree with the branches below: a name with no entry here never reaches its branch, and
    // an entry with no branch would be accepted and ignored. The check precedes the fetch of the
    // value, so an unknown last argument is reported as unknown, not as lacking a value.
    static const char* const known[] = {"--root",  "--frames", "--input", "--events", "--dump",
                                        "--dump-at", "--start", "--board", "--render", "--screenshot",
                                        "--difficulty", "--end-after-stage", "--replay", "--record", "--game-mode"};
    bool isKnown = false;
    for (const char* k : known) isKnown = isKnown || name == k;
    if (!isKnown) return "unknown option '" + name + "'";
    if (!hasValue) {
      if (i + 1 >= args.size()) return "option " + name + " needs a value";
      // The extra step keeps the loop from reading the value as an option. It is taken whatever it
      // looks like, so --frames -5 gets as far as the range check.
      value = args[++i];
    }

    if (name == "--root") {
      if (value.empty()) return "--root needs a directory";
      o.root = value;
    } else if (name == "--frames") {
      if (!parseInt(value, o.frames) || o.frames < 0) return "--frames needs a frame count, not '" + value + "'";
    } else if (name == "--input") {
      o.inputPath = value;
    } else if (name == "--game-mode") {
      if (!parseInt(value, o.gameMode) || o.gameMode < 0 || o.gameMode > 2) {
        return "--game-mode needs 0 (NORMAL), 1 (FULLPOWER) or 2 (VULCAN ONLY), not '" + value + "'";
      }
    } else if (name == "--replay") {
      if (value.empty()) return "--replay needs a file";
      o.replayPath = value;
    } else if (name == "--record") {
      if (value.empty()) return "--record needs a file";
      o.recordPath = value;
    } else if (name == "--events") {
      o.eventsPath = value;
    } else if (name == "--dump") {
      o.dumpPath = value;
    } else if (name == "--dump-at") {
      // One bad part refuses the whole list. Order and duplicates don't matter, as run() puts the
      // frames into a set.
      for (std::string_view part : split(value, ',')) {
        int frame = 0;
        if (!parseInt(part, frame) || frame < 1) return "--dump-at needs frame numbers from 1, not '" + value + "'";
        o.dumpAt.push_back(frame);
      }
    } else if (name == "--start") {
      const auto parts = split(value, ',');
      // A and B keep 0xFFFF when only K is given: "4" gives 4, 65535, 65535, while "4,1,0"
      // replaces all three. Two parts are refused.
      int numbers[3] = {0, 0xFFFF, 0xFFFF};
      bool ok = parts.size() == 1 || parts.size() == 3;
      // `ok` is tested first, so a list of more than three parts never indexes past numbers[2].
      for (std::size_t p = 0; ok && p < parts.size(); ++p) ok = parseInt(parts[p], numbers[p]);
      if (!ok) return "--start needs K or K,A,B, not '" + value + "'";
      o.customStart = true;
      o.startKind = numbers[0];
      o.startA = numbers[1];
      o.startB = numbers[2];
    } else if (name == "--board") {
      if (value == "absent") {
        o.board = BoardMode::Absent;
      } else if (value == "present") {
        o.board = BoardMode::Present;
      } else if (value == "fail-start") {
        o.board = BoardMode::FailStart;
      } else {
        return "--board is absent, present or fail-start, not '" + value + "'";
      }
    } else if (name == "--render") {
      renderGiven = true;
      if (value == "none") {
        o.render = RenderMode::None;
      } else if (value == "null") {
        o.render = RenderMode::Null;
      } else if (value == "gl") {
        o.render = RenderMode::Gl;
      } else {
        return "--render is null, gl or none, not '" + value + "'";
      }
    } else if (name == "--difficulty") {
      // A negative number is refused, which leaves -1 to mean that the option was not given.
      if (!parseInt(value, o.difficulty) || o.difficulty < 0 || o.difficulty > 3) {
        return "--difficulty is 0 (EASY) to 3 (VERY HARD), not '" + value + "'";
      }
    } else if (name == "--end-after-stage") {
      // 0 is refused because in Options it stands for never.
      if (!parseInt(value, o.endAfterStage) || o.endAfterStage < 1) {
        return "--end-after-stage needs a stage number from 1, not '" + value + "'";
      }
    } else if (name == "--screenshot") {
      // The first colon ends the frame number, so "120:a:b.png" is frame 120 and the path
      // "a:b.png". An empty path is refused.
      const auto colon = value.find(':');
      int frame = 0;
      if (colon == std::string::npos || !parseInt(std::string_view(value).substr(0, colon), frame) || frame < 1 ||
          colon + 1 == value.size()) {
        return "--screenshot needs FRAME:FILE.png, not '" + value + "'";
      }
      o.screenshots.emplace_back(frame, value.substr(colon + 1));
    }
  }
  // Checked after the loop, so --screenshot may come before --render gl.
  if (!o.screenshots.empty() && o.render != RenderMode::Gl) return "--screenshot needs --render gl";
  // A replay brings its own start, settings and input.
  if (!o.replayPath.empty() && (o.customStart || !o.inputPath.empty() || o.autopilot || !o.recordPath.empty() ||
                                o.difficulty >= 0 || o.gameMode >= 0)) {
    return "--replay takes none of --start, --input, --autopilot, --record, --difficulty and --game-mode";
  }
  // A replay is played for its outcome, which the picture never changes.
  if (!o.replayPath.empty() && !renderGiven) o.render = RenderMode::None;
  // The empty string means success.
  return {};
}

}  // namespace harness
