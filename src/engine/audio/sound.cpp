// Sound effects: WAV files decoded once and mixed by the engine's mixer.
#include "engine/sound.h"

#include <algorithm>
#include <memory>

#include "engine/log.h"
#include "engine/file.h"
#include "engine/audio/mixer.h"
#include "formats/wav.h"

namespace engine {
namespace sound {

namespace {

// Decodes a WAV and adds it as a stopped sound at full volume; one log line on failure.
Handle addWav(const std::uint8_t* data, std::size_t size, const char* name) {
  // Decoding runs before the mutex is taken, so a long file does not hold up mix(), which needs
  // the same mutex.
  formats::wav::Decoded decoded = formats::wav::decode(data, size);
  if (!decoded.ok) {
    log("sound: %s refused: %s", name, decoded.error);
    return kNone;
  }
  auto sound = std::make_unique<mixer::Sound>();
  // Two interleaved samples make one frame, so 88,200 samples are 44,100 frames, one second. The
  // count must be read before the move on the next line empties the vector.
  sound->frames = static_cast<std::int64_t>(decoded.samples.size() / 2);
  sound->samples = std::move(decoded.samples);
  mixer::State& s = mixer::state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return mixer::addSound(s, std::move(sound));
}

}  // namespace

Handle createFromMemory(const std::uint8_t* data, std::size_t size) { return addWav(data, size, "WAV in memory"); }

Handle createFromFile(const std::string& path) {
  file::Blob blob = file::load(path);
  if (!blob) {
    log("sound: cannot load %s", path.c_str());
    return kNone;
  }
  return addWav(blob.data(), blob.size(), path.c_str());
}

// The new gain takes effect at the next mix(), even while the sound plays. The curve is squared,
// so 50 percent gives a quarter of unity gain, 16384. A handle that names no sound is ignored.
void setVolume(Handle sound, int percent) {
  mixer::State& s = mixer::state();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (mixer::Sound* snd = mixer::findSound(s, sound)) snd->gain = mixer::gainForPercent(percent);
}

// Each sound has a single cursor, so playing one that is already running restarts it from frame 0
// instead of layering a second copy over the first.
void play(Handle sound) {
  mixer::State& s = mixer::state();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (mixer::Sound* snd = mixer::findSound(s, sound)) {
    snd->cursor = 0;
    snd->playing = true;
  }
}

void stop(Handle sound) {
  mixer::State& s = mixer::state();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (mixer::Sound* snd = mixer::findSound(s, sound)) snd->playing = false;
}

bool playing(Handle sound) {
  mixer::State& s = mixer::state();
  std::lock_guard<std::mutex> lock(s.mutex);
  mixer::Sound* snd = mixer::findSound(s, sound);
  return snd != nullptr && snd->playing;
}

void release(Handle sound) {
  mixer::State& s = mixer::state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Only the slot is emptied; erasing it would shift the index that every later handle stands for.
  // addSound() reuses free slots, so a handle kept after release may come to name another sound.
  if (sound >= 0 && static_cast<std::size_t>(sound) < s.sounds.size()) s.sounds[static_cast<std::size_t>(sound)].reset();
}

}  // namespace sound

}  // namespace engine
