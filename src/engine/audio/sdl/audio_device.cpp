#include "engine/audio/sdl/audio_device.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>

#include "engine/log.h"
#include "engine/audio/mixer.h"
#include "engine/sound.h"

namespace engine::sdl {
namespace {

SDL_AudioDeviceID g_device = 0;
bool g_audible = false;

void SDLCALL fillFromMixer(void*, Uint8* stream, int len) {
  mixer::mix(reinterpret_cast<std::int16_t*>(stream), len / mixer::kBytesPerFrame);
}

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
  want.freq = audio::kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = audio::kChannels;
  want.samples = 1024;  // about 23 ms per callback
  want.callback = fillFromMixer;
  SDL_AudioSpec have;
  // No allowed changes: SDL converts to whatever the hardware wants.
  g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (g_device == 0) {
    log("audio: cannot open a device on the %s driver: %s", SDL_GetCurrentAudioDriver(), SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  const char* name = SDL_GetCurrentAudioDriver();
  g_audible = name != nullptr && std::strcmp(name, "dummy") != 0;
  SDL_PauseAudioDevice(g_device, 0);
  return true;
}

}  // namespace

bool openAudioDevice() {
  if (g_device != 0) return true;
  if (tryOpen(nullptr)) {
    if (g_audible) log("audio: %s driver, 44100 Hz stereo 16-bit", SDL_GetCurrentAudioDriver());
    else log("audio: running silent on the dummy driver");
    return true;
  }
  if (tryOpen("dummy")) {
    log("audio: no sound device; running silent on the dummy driver");
    return true;
  }
  log("audio: no sound device could be opened; running silent");
  return false;
}

void closeAudioDevice() {
  if (g_device == 0) return;
  SDL_CloseAudioDevice(g_device);
  g_device = 0;
  g_audible = false;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool audioDeviceRunning() { return g_device != 0; }
bool audioDeviceAudible() { return g_device != 0 && g_audible; }

}  // namespace engine::sdl
