// The audio backend chosen at start, and the calls of engine/sound.h that go to it.
#include "engine/audio/audio_backend.h"

#include <thread>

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

// The device opens on a thread of its own (drivers that find no sound card take a tenth of
// a second to say so), while the start goes on to the first frame. Until it is done only
// that thread touches current(): every other way to the backend waits for it first.
std::thread& opening() {
  static std::thread t;
  return t;
}

void finishOpening() {
  if (opening().joinable()) opening().join();
}

}  // namespace

Backend& backend() {
  finishOpening();
  return *current();
}

bool deviceOpen() { return backend().audible(); }

void pull(std::int16_t* out, int frames) {
  if (out == nullptr || frames <= 0) return;
  backend().pull(out, frames);
}

}  // namespace audio

namespace detail {

bool startAudio(AudioBackend kind, bool inBackground) {
  audio::finishOpening();
  // The previous device stops before the next opens: there is one consumer of the mix.
  audio::current()->close();
  if (kind != AudioBackend::Device) {
    audio::current() = audio::makeManualBackend();
    return true;
  }
  const auto open = [inBackground] {
    std::unique_ptr<audio::Backend> chosen = audio::makeSdlBackend();
    const bool opened = chosen->open();
    if (inBackground) chosen->openingThreadEnds();
    // Without a device the game still runs, silent: nobody pulls the manual backend.
    if (!opened) chosen = audio::makeManualBackend(chosen->logLine());
    audio::current() = std::move(chosen);
  };
  if (inBackground) {
    audio::opening() = std::thread(open);
  } else {
    open();
  }
  return true;
}

void stopAudio() {
  audio::finishOpening();
  audio::current()->close();
  audio::current() = audio::makeManualBackend();
  mixer::releaseAll();
}

}  // namespace detail
}  // namespace engine
