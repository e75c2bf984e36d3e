#include "audio/music_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>

#include "base/trace.h"
#include "engine/app.h"
#include "engine/file.h"
#include "engine/log.h"

namespace {

constexpr int kSilenceHundredthsDb = -10000;

std::atomic<int> liveWorkers{0};

std::string fourDecimals(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", static_cast<double>(value));
  return text;
}

}  // namespace

int musicVolumeHundredthsDb(float level) {
  if (!(level > 0.0f)) return kSilenceHundredthsDb;
  return static_cast<int>(2000.0 * std::log10(static_cast<double>(level)));
}

bool musicLevelSilent(float level) { return musicVolumeHundredthsDb(level) <= kSilenceHundredthsDb; }

MusicPlayer::MusicPlayer() {
  // The mixer's state is made now if it does not exist yet, so that it is destroyed after
  // this player, whose destructor still stops a buffer at program exit.
  engine::stream::playing(engine::kNone);
}

MusicPlayer::~MusicPlayer() { release(); }

int MusicPlayer::liveWorkerThreads() { return liveWorkers.load(); }

bool MusicPlayer::handDriven() const {
  if (workerMode != WorkerMode::Engine) return workerMode == WorkerMode::ByHand;
  return engine::app::settings().deterministicWorkers;
}

bool MusicPlayer::play(const std::string& intro, const std::string& loop) {
  if (trace::enabled()) trace::emit("music", "play " + intro + " " + loop);
  stop();
  setLevel(masterVolume);

  auto state = std::make_unique<StreamState>();
  if (!engine::file::exists(intro)) {
    engine::log("Music File Not Found:%s", intro.c_str());
    return true;
  }
  int error = 0;
  state->intro = OggStream::create(intro, &error);
  if (!state->intro) {
    engine::log("music: the intro %s cannot be played (%d); no music", intro.c_str(), error);
    return true;
  }
  if (!engine::file::exists(loop)) {
    engine::log("Music File Not Found:\n   %s", loop.c_str());
    return true;
  }
  state->loop = OggStream::create(loop, &error);
  if (!state->loop) {
    engine::log("music: the loop %s cannot be played (%d); no music", loop.c_str(), error);
    return true;
  }
  state->block.assign(kHalfBytes, 0);

  stream = std::move(state);
  introFile = intro;
  loopFile = loop;
  if (handDriven()) {
    if (!workerStart()) workerEnd();
    return false;
  }
  // Counted here, not in the thread, so that a thread not yet scheduled is counted too.
  liveWorkers.fetch_add(1);
  try {
    thread = std::thread([this] { workerThread(); });
    threadId = thread.get_id();
  } catch (const std::exception& e) {
    liveWorkers.fetch_sub(1);
    engine::log("music: no worker thread can be started (%s); no music", e.what());
    release();
    return true;
  }
  return false;
}

void MusicPlayer::stop() {
  trace::emit("music", "stop");
  release();
}

void MusicPlayer::release() {
  if (!stream && buffer.load() == engine::kNone && !thread.joinable()) return;
  if (const engine::Handle h = buffer.load(); h != engine::kNone) engine::stream::stop(h);
  if (stream) {
    stream->command.store(kCommandStop);
    // Wakes a waiting worker at once rather than at the end of its 10 ms wait.
    stream->event.signal();
  }
  if (thread.joinable()) {
    thread.join();
    threadId = {};
  } else if (stream && !stream->workerEnded.load()) {
    // A worker on the game thread ends in its next pass, woken by the signal above.
    while (workerPass(0)) {
    }
    workerEnd();
  }
  if (stream) {
    stream->intro.reset();
    stream->loop.reset();
  }
  // The buffer goes before the StreamState, whose event it signals.
  if (const engine::Handle h = buffer.exchange(engine::kNone); h != engine::kNone) engine::stream::release(h);
  stream.reset();
  introFile.clear();
  loopFile.clear();
}

void MusicPlayer::setLevel(float value) {
  value = std::clamp(value, 0.0f, 1.0f);
  if (trace::enabled()) trace::emit("music", "level " + fourDecimals(value));
  fading = false;
  level = value;
  const int volume = musicVolumeHundredthsDb(level);
  levelVolume_.store(volume);
  if (const engine::Handle h = buffer.load(); h != engine::kNone) engine::stream::setVolume(h, volume);
}

void MusicPlayer::fadeOut(float step) {
  if (trace::enabled()) trace::emit("music", "fade " + fourDecimals(step));
  fadeStep = step;
  fading = true;
}

void MusicPlayer::setMasterVolume(float volume) { masterVolume = std::clamp(volume, 0.0f, 1.0f); }

void MusicPlayer::serviceWorker() {
  if (!stream || thread.joinable() || stream->workerEnded.load()) return;
  if (!workerPass(0)) workerEnd();
}

void MusicPlayer::workerThread() {
  if (workerStart()) {
    while (workerPass(kWaitMs)) {
    }
  }
  workerEnd();
  liveWorkers.fetch_sub(1);
}

bool MusicPlayer::workerStart() {
  StreamState& s = *stream;
  s.loop->getFormat(&format);
  const engine::Handle h = engine::stream::create(format, kBufferBytes);
  if (h == engine::kNone) {
    engine::log("music: no stream buffer for %s; no music", loopFile.c_str());
    return false;
  }
  // The volume is set before the buffer is published, and again until setLevel on the
  // game thread (which skips the volume call while it sees no buffer) has not moved it
  // in between: after the last check, any later setLevel sees the buffer itself.
  int volume = levelVolume_.load();
  engine::stream::setVolume(h, volume);
  buffer.store(h);
  for (int now = levelVolume_.load(); now != volume; now = levelVolume_.load()) {
    volume = now;
    engine::stream::setVolume(h, volume);
  }
  engine::stream::setNotifications(h, {0, kHalfBytes}, &s.event);
  if (!fillHalf(0)) return false;
  s.fills = 1;
  engine::stream::play(h);
  return true;
}

bool MusicPlayer::workerPass(int waitMs) {
  StreamState& s = *stream;
  // The notification at byte 0 says the first half is playing, so the second one is
  // refilled, and the other way round: the halves are filled in turn.
  if (s.event.wait(waitMs)) {
    // A stop request's own signal asks for no fill.
    if (s.command.load() == kCommandStop) return false;
    if (!fillHalf(s.fills % 2)) return false;
    ++s.fills;
  }
  return s.command.load() != kCommandStop;
}

void MusicPlayer::workerEnd() {
  if (const engine::Handle h = buffer.load(); h != engine::kNone) engine::stream::stop(h);
  stream->workerEnded.store(true);
}

bool MusicPlayer::fillHalf(int half) {
  if (!stream) return false;
  StreamState& s = *stream;
  std::uint8_t* block = s.block.data();
  std::memset(block, 0, kHalfBytes);
  if (!decodeInto(block, kHalfBytes)) {
    engine::log("music: decoding %s failed; the music stops", s.intro ? introFile.c_str() : loopFile.c_str());
    return false;
  }
  void* part1 = nullptr;
  void* part2 = nullptr;
  int bytes1 = 0, bytes2 = 0;
  const engine::Handle h = buffer.load();
  if (!engine::stream::lock(h, half * kHalfBytes, kHalfBytes, &part1, &bytes1, &part2, &bytes2)) return false;
  std::memcpy(part1, block, static_cast<std::size_t>(bytes1));
  if (bytes2 > 0) std::memcpy(part2, block + bytes1, static_cast<std::size_t>(bytes2));
  engine::stream::unlock(h);
  return true;
}

bool MusicPlayer::decodeInto(std::uint8_t* block, int bytes) {
  StreamState& s = *stream;
  int done = 0;
  if (s.intro) {
    const int n = s.intro->read(block, bytes);
    if (n < 0) return false;
    done = n;
    // The intro is used up: the loop starts seamlessly inside this same half.
    if (done < bytes) s.intro.reset();
  }
  bool fromTheStart = false;  // the loop has just been sought back to its first sample
  while (done < bytes && s.loop) {
    const int n = s.loop->read(block + done, bytes - done);
    if (n < 0) return false;
    done += n;
    if (done == bytes) break;
    if (!s.repeat) {
      s.loop.reset();  // the rest of this half and every later one stay silent
      break;
    }
    if (n == 0 && fromTheStart) break;  // a loop with no samples: the rest stays silent
    s.loop->seek(0);
    fromTheStart = true;
  }
  return true;
}

MusicPlayer& musicPlayer() {
  static MusicPlayer player;
  return player;
}
