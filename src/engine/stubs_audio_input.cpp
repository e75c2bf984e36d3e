// Placeholder bodies of the audio and input families, so that everything links until
// their real implementation lands; delete this file then.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/app.h"
#include "engine/camera.h"
#include "engine/file.h"
#include "engine/font.h"
#include "engine/input.h"
#include "engine/internal.h"
#include "engine/lfd.h"
#include "engine/model.h"
#include "engine/null/recorder.h"
#include "engine/scene.h"
#include "engine/sheet.h"
#include "engine/sound.h"
#include "engine/sprite.h"
#include "engine/sprite3d.h"
#include "engine/stream.h"
#include "engine/texture.h"
#include "engine/thread.h"

namespace engine {

// audio and input (sound, audio, stream, input)
namespace sound {
Handle createFromFile(const std::string&) { return kNone; }
Handle createFromMemory(const std::uint8_t*, std::size_t) { return kNone; }
void setVolume(Handle, int) {}
void play(Handle) {}
void stop(Handle) {}
bool playing(Handle) { return false; }
void release(Handle) {}
}  // namespace sound
namespace audio {
bool deviceOpen() { return false; }
void pull(std::int16_t* out, int frames) {
  for (int i = 0; i < frames * 2; ++i) out[i] = 0;
}
}  // namespace audio
namespace stream {
Handle create(const Format&, int) { return kNone; }
bool lock(Handle, int, int, void**, int*, void**, int*) { return false; }
void unlock(Handle) {}
void play(Handle) {}
void stop(Handle) {}
bool playing(Handle) { return false; }
void setVolume(Handle, int) {}
int volume(Handle) { return 0; }
void setNotifications(Handle, const std::vector<int>&, Event*) {}
int position(Handle) { return 0; }
void release(Handle) {}
}  // namespace stream
namespace input {
void refresh() {}
bool keyDown(int) { return false; }
Joystick joystick(int) { return {}; }
Mouse mouse() { return {}; }
namespace scripted {
void setKey(int, bool) {}
void setJoystick(int, const Joystick&) {}
void setMouse(const Mouse&) {}
void clear() {}
}  // namespace scripted
}  // namespace input
namespace detail {
bool startAudio(AudioBackend) { return true; }
void stopAudio() {}
void startInput(bool) {}
void stopInput() {}
void inputHandleEvent(const SDL_Event&) {}
}  // namespace detail

}  // namespace engine
