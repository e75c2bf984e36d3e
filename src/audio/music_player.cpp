#include "audio/music_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/trace.h"
#include "engine/log.h"
#include "engine/file.h"
#include "engine/stream.h"

namespace {

constexpr int kSilenceHundredthsDb = -10000;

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

MusicPlayer::~MusicPlayer() { release(); }

bool MusicPlayer::play(const std::string& intro, const std::string& loop) {
  if (trace::enabled()) trace::emit("music", "play " + intro + " " + loop);
  release();
  fading = false;
  level = std::clamp(masterVolume, 0.0f, 1.0f);
  if (!engine::file::exists(intro)) {
    engine::log("Music File Not Found:%s", intro.c_str());
    return true;
  }
  if (!engine::file::exists(loop)) {
    engine::log("Music File Not Found:\n   %s", loop.c_str());
    return true;
  }
  introFile = intro;
  loopFile = loop;
  return false;
}

void MusicPlayer::stop() {
  trace::emit("music", "stop");
  release();
}

void MusicPlayer::release() {
  if (buffer != engine::kNone) {
    engine::stream::stop(buffer);
    engine::stream::release(buffer);
    buffer = engine::kNone;
  }
  introFile.clear();
  loopFile.clear();
}

void MusicPlayer::setLevel(float value) {
  value = std::clamp(value, 0.0f, 1.0f);
  if (trace::enabled()) trace::emit("music", "level " + fourDecimals(value));
  fading = false;
  level = value;
  if (buffer != engine::kNone) engine::stream::setVolume(buffer, musicVolumeHundredthsDb(level));
}

void MusicPlayer::fadeOut(float step) {
  if (trace::enabled()) trace::emit("music", "fade " + fourDecimals(step));
  fadeStep = step;
  fading = true;
}

void MusicPlayer::setMasterVolume(float volume) { masterVolume = std::clamp(volume, 0.0f, 1.0f); }

MusicPlayer& musicPlayer() {
  static MusicPlayer player;
  return player;
}
