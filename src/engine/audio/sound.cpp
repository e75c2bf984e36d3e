// Sound effects and the audio family's start and stop.
#include "engine/sound.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/app.h"
#include "engine/log.h"
#include "engine/file.h"
#include "engine/core/internal.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sdl/audio_device.h"
#include "formats/wav.h"

namespace engine {
namespace sound {

namespace {

// Decodes a WAV and adds it as a stopped sound at full volume; one log line on failure.
Handle addWav(const std::uint8_t* data, std::size_t size, const char* name) {
  formats::wav::Decoded decoded = formats::wav::decode(data, size);
  if (!decoded.ok) {
    log("sound: %s refused: %s", name, decoded.error);
    return kNone;
  }
  auto sound = std::make_unique<mixer::Sound>();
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

void setVolume(Handle sound, int percent) {
  mixer::State& s = mixer::state();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (mixer::Sound* snd = mixer::findSound(s, sound)) snd->gain = mixer::gainForPercent(percent);
}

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
  if (sound >= 0 && static_cast<std::size_t>(sound) < s.sounds.size()) s.sounds[static_cast<std::size_t>(sound)].reset();
}

}  // namespace sound

namespace audio {

bool deviceOpen() { return sdl::audioDeviceAudible(); }

void pull(std::int16_t* out, int frames) {
  if (out == nullptr || frames <= 0) return;
  // While a device drives the mixer, a hand pull must not steal its samples.
  if (sdl::audioDeviceRunning()) {
    std::memset(out, 0, sizeof(std::int16_t) * static_cast<std::size_t>(frames) * 2);
    return;
  }
  mixer::mix(out, frames);
}

}  // namespace audio

namespace detail {

bool startAudio(AudioBackend backend) {
  if (backend == AudioBackend::Manual) {
    sdl::closeAudioDevice();  // the hand pull is then the only consumer
    return true;
  }
  sdl::openAudioDevice();
  return true;  // without a device the game still runs, silent
}

void stopAudio() {
  sdl::closeAudioDevice();
  mixer::releaseAll();
}

}  // namespace detail

}  // namespace engine
