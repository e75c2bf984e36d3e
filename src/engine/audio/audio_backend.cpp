// The audio backend chosen at start, and the calls of engine/sound.h that go to it.
#include "engine/audio/audio_backend.h"

#include "engine/core/internal.h"
#include "engine/audio/mixer.h"
#include "engine/sound.h"

namespace engine {
namespace audio {
namespace {

// Never empty: the manual backend stands in before start and after stop.
std::unique_ptr<Backend>& current() {
  static std::unique_ptr<Backend> chosen = makeManualBackend();
  return chosen;
}

}  // namespace

Backend& backend() { return *current(); }

bool deviceOpen() { return backend().audible(); }

void pull(std::int16_t* out, int frames) {
  if (out == nullptr || frames <= 0) return;
  backend().pull(out, frames);
}

}  // namespace audio

namespace detail {

bool startAudio(AudioBackend kind) {
  // The previous device stops before the next opens: there is one consumer of the mix.
  audio::current()->close();
  std::unique_ptr<audio::Backend> chosen = kind == AudioBackend::Device ? audio::makeSdlBackend() : nullptr;
  // Without a device the game still runs, silent: nobody pulls the manual backend.
  if (chosen == nullptr || !chosen->open()) chosen = audio::makeManualBackend(chosen ? chosen->logLine() : "");
  audio::current() = std::move(chosen);
  return true;
}

void stopAudio() {
  audio::current()->close();
  audio::current() = audio::makeManualBackend();
  mixer::releaseAll();
}

}  // namespace detail
}  // namespace engine
