/*
 * Drives a recording or playback through a single session object that holds the mode, the frame
 * count and both replays. gameStarted picks the mode and installs onFrame as the input hook;
 * before an update onFrame checks the values reached so far and then stores or replaces the input,
 * and gameFrame counts the update. gameEnded removes the hook and either hands the recording to
 * the sink or completes the report and restores what startPlayback saved. The order matters:
 * startPlayback comes before the game is created, and gameEnded must follow, or the replay's
 * settings stay in place.
 */
#include "game/replay_session.h"

#include <utility>

#include "app/resource_bank.h"
#include "app/settings.h"
#include "input/input_manager.h"

namespace replay_session {
namespace {

using formats::replay::Change;
using formats::replay::Held;
using formats::replay::Replay;
using formats::replay::Values;
using formats::replay::kCheckInterval;

// Room for a long game without growing: an hour of a change every third frame, and a
// check point for every 60 frames of three hours.
constexpr std::size_t kReservedChanges = 60 * 60 * 60 / 3;
constexpr std::size_t kReservedChecks = formats::replay::kMaxFrames / kCheckInterval + 1;

// PlaybackPending lasts from startPlayback until gameStarted; a game that ends while it still
// holds never started.
enum class Mode { Idle, Recording, PlaybackPending, Playing };

struct Saved {
  Settings settings;
  PlayState play;
  int gameMode = 0;
  int playerCharacter = 0;
};

struct Session {
  std::string gameVersion, dataDigest;
  Sink sink;
  Mode mode = Mode::Idle;
  Kind kind = Kind::Watch;
  Replay recording;  // its buffers are kept from game to game
  Replay playback;
  std::uint32_t frame = 0;  // the game's updates so far
  // The last frame handled by checkPoint, so that a second call before another update adds no
  // duplicate check.
  std::uint32_t checkedFrame = 0;
  bool frameRead = false;   // the hook has seen the input of the coming update
  std::size_t cursor = 0;
  // over: the replay has no more frames; stopped: an early end was asked for.
  bool over = false, stopped = false;
  Saved saved;
  Report report;
};

Session& session() {
  static Session s;
  return s;
}

// Button i becomes bit i: buttons 0 and 2 down give 5.
std::uint8_t buttonsOf(const RawFrame& frame) {
  std::uint8_t bits = 0;
  for (std::size_t i = 0; i < frame.down.size(); ++i) {
    if (frame.down[i]) bits = static_cast<std::uint8_t>(bits | (1u << i));
  }
  return bits;
}

void noteDifference(Session& s, const char* field, std::uint32_t frame, std::int64_t recorded, std::int64_t reached) {
  // Only the first difference is kept, since later ones may just follow from it; compare tests the
  // score first, so it is named when several values differ at once.
  if (!s.report.firstDifference.empty()) return;
  s.report.firstDifference = std::string(field) + " at frame " + std::to_string(frame) + ": recorded " +
                             std::to_string(recorded) + ", reached " + std::to_string(reached);
}

void compare(Session& s, const Values& recorded, const Values& reached, std::uint32_t frame) {
  if (recorded.score != reached.score) noteDifference(s, "score", frame, recorded.score, reached.score);
  if (recorded.stage != reached.stage) noteDifference(s, "stage", frame, recorded.stage, reached.stage);
  if (recorded.hitCount != reached.hitCount) noteDifference(s, "hit count", frame, recorded.hitCount, reached.hitCount);
  if (recorded.lives != reached.lives) noteDifference(s, "lives", frame, recorded.lives, reached.lives);
}

// The state now is the state after frame `s.frame`.
void checkPoint(Session& s) {
  if (s.frame == 0 || s.frame % kCheckInterval != 0 || s.frame == s.checkedFrame) return;
  s.checkedFrame = s.frame;
  const Values now = currentValues();
  if (s.mode == Mode::Recording) {
    s.recording.checks.push_back(now);
  } else if (s.mode == Mode::Playing) {
    // The first check is the one after frame kCheckInterval, at index 0; frame 2 * kCheckInterval
    // has index 1.
    const std::size_t index = s.frame / kCheckInterval - 1;
    if (index < s.playback.checks.size()) compare(s, s.playback.checks[index], now, s.frame);
  }
}

void record(Session& s, std::uint32_t frame, Held held) {
  // With analogMove off the stick is zeroed, so its movement makes no changes.
  if (!s.recording.start.analogMove) held.stickX = held.stickY = 0;
  // Only a change of input is stored; one held for 100 frames takes a single entry.
  if (s.recording.changes.empty() || !(s.recording.changes.back().held == held)) {
    s.recording.changes.push_back(Change{frame, held});
  }
  s.frameRead = true;
}

// Before the game's next update (frame s.frame + 1) reads its input.
void onFrame(RawFrame& raw) {
  Session& s = session();
  // Must come first: the play state is still that of the finished frame.
  checkPoint(s);
  const std::uint32_t frame = s.frame + 1;
  if (s.mode == Mode::Recording) {
    record(s, frame, Held{buttonsOf(raw), raw.stickX, raw.stickY});
    return;
  }
  if (s.mode != Mode::Playing) return;
  // The player's own buttons are read here, before the replay's overwrite them below.
  if (s.kind == Kind::Demo && buttonsOf(raw) != 0) s.stopped = true;
  // With 100 recorded frames this is set ahead of update 101.
  if (frame > s.playback.frameCount) s.over = true;
  // Once the replay is over or stopped the game gets an empty Held rather than the player's input.
  Held held = s.over || s.stopped ? Held{} : formats::replay::heldAt(s.playback, frame, s.cursor);
  for (std::size_t i = 0; i < raw.down.size(); ++i) raw.down[i] = (held.buttons >> i) & 1u;
  raw.stickX = held.stickX;
  raw.stickY = held.stickY;
}

void applyStart(const formats::replay::Start& start) {
  ResourceBank& bank = resourceBank();
  bank.settings.difficulty = start.difficulty;
  bank.settings.numberOfLives = start.numberOfLives;
  bank.settings.extendSetting = start.extendSetting;
  bank.settings.missileReload = start.missileReload;
  bank.settings.analogMove = start.analogMove;
  bank.settings.upDownReverse = start.upDownReverse;
  bank.gameMode = start.gameMode;
  bank.playerCharacter = start.character;
}

}  // namespace

void setIdentity(const std::string& version, const std::string& digest) {
  session().gameVersion = version;
  session().dataDigest = digest;
}
const std::string& gameVersion() { return session().gameVersion; }
const std::string& dataDigest() { return session().dataDigest; }

void setRecordSink(Sink sink) { session().sink = std::move(sink); }

std::string refusal(const Replay& replay) {
  const Session& s = session();
  if (replay.gameVersion != s.gameVersion) {
    return "the replay was recorded by version " + replay.gameVersion + ", this is version " + s.gameVersion;
  }
  if (replay.dataDigest != s.dataDigest) {
    return "the replay was recorded with data " + replay.dataDigest + ", this game's data is " + s.dataDigest;
  }
  return {};
}

void startPlayback(const Replay& replay, Kind kind) {
  Session& s = session();
  ResourceBank& bank = resourceBank();
  // Taken before applyStart, which overwrites the settings, game mode and character.
  s.saved = Saved{bank.settings, bank.play, bank.gameMode, bank.playerCharacter};
  s.playback = replay;
  s.kind = kind;
  s.mode = Mode::PlaybackPending;
  s.over = s.stopped = false;
  // A difference left from the last playback would keep noteDifference from writing a new one.
  s.report = Report{};
  applyStart(replay.start);
  holdSettingsWrites(true);
}

bool playing() { return session().mode == Mode::Playing || session().mode == Mode::PlaybackPending; }
bool demo() { return playing() && session().kind == Kind::Demo; }
void stopPlayback() {
  // Only a flag: the game sees it through playbackOver, and one set while pending still holds once
  // the game starts.
  if (playing()) session().stopped = true;
}
bool playbackOver() {
  const Session& s = session();
  return s.mode == Mode::Playing && (s.over || s.stopped);
}
const Report& lastReport() { return session().report; }

Values currentValues() {
  const PlayState& play = resourceBank().play;
  return Values{play.score, play.stage, play.hitCount, play.lives};
}

void gameStarted(int startStage, int character) {
  Session& s = session();
  s.frame = 0;
  s.checkedFrame = 0;
  s.cursor = 0;
  s.frameRead = false;
  if (s.mode == Mode::PlaybackPending) {
    s.mode = Mode::Playing;
    // A game made in the middle of a frame has its first update in that frame, after the
    // input was read: it gets the replay's first stick here.
    const Held first = formats::replay::heldAt(s.playback, 1, s.cursor);
    inputManager().setStick(first.stickX, first.stickY);
    inputManager().setRawHook(onFrame);
    return;
  }
  // Without a sink no hook is installed, and gameEnded finds Idle and does nothing more.
  if (!s.sink) {
    s.mode = Mode::Idle;
    return;
  }
  const ResourceBank& bank = resourceBank();
  Replay& r = s.recording;
  r.gameVersion = s.gameVersion;
  r.dataDigest = s.dataDigest;
  r.start = formats::replay::Start{startStage,
                                   character,
                                   bank.gameMode,
                                   bank.settings.difficulty,
                                   bank.settings.numberOfLives,
                                   bank.settings.extendSetting,
                                   bank.settings.missileReload,
                                   bank.settings.analogMove,
                                   bank.settings.upDownReverse};
  // clear keeps the capacity, so the reserves below need to allocate only the first time.
  r.changes.clear();
  r.checks.clear();
  r.changes.reserve(kReservedChanges);
  r.checks.reserve(kReservedChecks);
  s.mode = Mode::Recording;
  inputManager().setRawHook(onFrame);
}

void gameFrame() {
  Session& s = session();
  if (s.mode == Mode::Recording && !s.frameRead) {
    // Made in the middle of a frame: this update reads what the frame read, cleared.
    const InputState& state = inputManager().state();
    Held held;
    for (std::size_t i = 0; i < state.holdCount.size(); ++i) {
      if (state.holdCount[i] > 0) held.buttons = static_cast<std::uint8_t>(held.buttons | (1u << i));
    }
    held.stickX = state.stickX;
    held.stickY = state.stickY;
    // The frame count has not been raised yet, so this update is s.frame + 1, as in onFrame.
    record(s, s.frame + 1, held);
  }
  // Cleared for the next update, whose input the hook must see again.
  s.frameRead = false;
  s.frame += 1;
}

void gameEnded() {
  Session& s = session();
  inputManager().setRawHook(nullptr);
  if (s.mode == Mode::Recording) {
    // Runs while the mode is still Recording, which checkPoint tests; no further onFrame will come
    // for the last frame.
    checkPoint(s);
    s.mode = Mode::Idle;
    s.recording.frameCount = s.frame;
    s.recording.outcome = currentValues();
    const std::uint32_t frames = s.recording.frameCount;
    // An empty or overlong game is dropped.
    if (s.sink && frames >= 1 && frames <= formats::replay::kMaxFrames) s.sink(s.recording);
    return;
  }
  if (s.mode == Mode::Idle) return;
  Report& report = s.report;
  report.ran = true;
  report.recorded = s.playback.outcome;
  report.recordedFrames = s.playback.frameCount;
  report.reached = currentValues();
  if (s.mode == Mode::PlaybackPending) {
    report.firstDifference = "the game could not start";
  } else {
    // A replay that ran out ends after its last frame, not in the one that found it out.
    const std::uint32_t reachedFrames = s.over ? s.playback.frameCount : s.frame;
    // When the replay is over, onFrame has already checked its last frame.
    if (!s.over) checkPoint(s);
    report.reachedFrames = reachedFrames;
    // A stop after the replay ran out does not count: the end was reached, so the values are still
    // compared.
    report.stopped = s.stopped && !s.over;
    if (!report.stopped) {
      // A replay of 900 frames whose game ends after 850 is reported here, unless a check point
      // differed earlier.
      if (reachedFrames != s.playback.frameCount && report.firstDifference.empty()) {
        report.firstDifference = "frame count: the game ended after frame " + std::to_string(reachedFrames) +
                                 ", recorded after frame " + std::to_string(s.playback.frameCount);
      }
      compare(s, report.recorded, report.reached, reachedFrames);
    }
  }
  ResourceBank& bank = resourceBank();
  // The camera handle is kept across the restore, as the saved one dates from before this game.
  const engine::Handle camera = bank.play.cameraHandle;
  bank.settings = s.saved.settings;
  bank.play = s.saved.play;
  bank.play.cameraHandle = camera;
  bank.gameMode = s.saved.gameMode;
  bank.playerCharacter = s.saved.playerCharacter;
  holdSettingsWrites(false);
  s.mode = Mode::Idle;
}

}  // namespace replay_session
