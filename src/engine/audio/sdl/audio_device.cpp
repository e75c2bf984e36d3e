// SDL's audio device feeding the mixer: 44,100 Hz, stereo, signed 16-bit. The default
// driver first, else SDL's dummy driver (it consumes audio at the real rate, so streams
// and their notifications keep running); when neither opens, open() fails and the game
// runs silent.
#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/log.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/mixer.h"
#include "engine/sound.h"

namespace engine::audio {
namespace {

void SDLCALL fillFromMixer(void*, Uint8* stream, int len) {
  mixer::mix(reinterpret_cast<std::int16_t*>(stream), len / mixer::kBytesPerFrame);
}

class SdlAudio final : public Backend {
 public:
  ~SdlAudio() override { close(); }

  bool open() override {
    if (device_ != 0) return true;
    if (tryOpen(nullptr)) {
      say(audible_ ? std::string("audio: ") + SDL_GetCurrentAudioDriver() + " driver, 44100 Hz stereo 16-bit"
                   : std::string("audio: running silent on the dummy driver"));
      return true;
    }
    if (tryOpen("dummy")) {
      say("audio: no sound device; running silent on the dummy driver");
      return true;
    }
    say("audio: no sound device could be opened; running silent");
    return false;
  }

  void close() override {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for a callback in progress
    device_ = 0;
    audible_ = false;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void pull(std::int16_t* out, int frames) override {
    std::memset(out, 0, sizeof(std::int16_t) * static_cast<std::size_t>(frames) * 2);
  }

  bool deviceOpen() const override { return device_ != 0; }
  bool audible() const override { return audible_; }
  const std::string& logLine() const override { return logLine_; }
  // SDL's error text lives in storage of each thread, freed for SDL's own threads only.
  void openingThreadEnds() override { SDL_TLSCleanup(); }

 private:
  // Starts SDL's audio subsystem on `driver` (null: SDL's own choice) and opens a device.
  bool tryOpen(const char* driver) {
    // SDL_AUDIODRIVER in the environment wins over a normal hint, so the fallback overrides it;
    // the driver is picked during the init, after which the hint is dropped again.
    if (driver != nullptr) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    int init = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (driver != nullptr) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (init != 0) {
      log("audio: no %s driver: %s", driver ? driver : "default", SDL_GetError());
      return false;
    }
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = kChannels;
    want.samples = 1024;  // about 23 ms per callback
    want.callback = fillFromMixer;
    SDL_AudioSpec have;
    // No allowed changes: SDL converts to whatever the hardware wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      log("audio: cannot open a device on the %s driver: %s", SDL_GetCurrentAudioDriver(), SDL_GetError());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    const char* name = SDL_GetCurrentAudioDriver();
    audible_ = name != nullptr && std::strcmp(name, "dummy") != 0;
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  void say(std::string line) {
    logLine_ = std::move(line);
    logText(logLine_);
  }

  SDL_AudioDeviceID device_ = 0;
  bool audible_ = false;
  std::string logLine_;
};

}  // namespace

std::unique_ptr<Backend> makeSdlBackend() { return std::make_unique<SdlAudio>(); }

}  // namespace engine::audio
