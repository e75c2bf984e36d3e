#pragma once
// Where the mix goes: SDL's audio device (sdl/) or whoever pulls it by hand (manual/).
// One backend is chosen by startAudio and used until stopAudio; the sound and stream
// tables live in the mixer, which outlives every backend. Engine-internal.
#include <cstdint>
#include <memory>
#include <string>

namespace engine::audio {

class Backend {
 public:
  virtual ~Backend() = default;
  // Starts the output. False when it cannot (the reason is in the log), and startAudio
  // takes the manual backend instead, which nobody pulls in the game: silence.
  virtual bool open() = 0;
  // Stops the output; no device thread touches the mixer once it returns.
  virtual void close() = 0;
  // A hand pull of the next `frames` frames into `out` (2 * frames samples). A backend
  // whose device thread drives the mixer writes silence: a hand pull must not steal its samples.
  virtual void pull(std::int16_t* out, int frames) = 0;
  // A device is open and its thread pulls the mixer (SDL's dummy driver included).
  virtual bool deviceOpen() const = 0;
  // That device is real output, not the dummy driver.
  virtual bool audible() const = 0;
  // What the backend said in the log when it opened, for diagnostics and tests.
  virtual const std::string& logLine() const = 0;
  // Called on the thread that ran open(), just before that thread ends: what the backend's
  // library keeps for that thread goes with it.
  virtual void openingThreadEnds() {}
};

// The backend in use; the manual one before startAudio and after stopAudio.
Backend& backend();

// The default device, else SDL's dummy driver.
std::unique_ptr<Backend> makeSdlBackend();
// No device: engine::audio::pull mixes. `logLine` is what the log said about the output,
// if anything (a device that failed to open); the manual backend itself logs nothing.
std::unique_ptr<Backend> makeManualBackend(std::string logLine = {});

}  // namespace engine::audio
