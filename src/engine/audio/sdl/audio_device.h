#pragma once
// SDL's audio device feeding the mixer: 44,100 Hz, stereo, signed 16-bit.

namespace engine::sdl {

// Opens the default device, else SDL's "dummy" driver; false (and a log line) when
// neither opens, and the game runs silent.
bool openAudioDevice();
void closeAudioDevice();
// An SDL device is open and pulling from the mixer.
bool audioDeviceRunning();
// The open device is real output (not the dummy driver).
bool audioDeviceAudible();

}  // namespace engine::sdl
