#pragma once
// What the families of the engine layer offer each other; never included outside src/engine/.
#include <cstddef>

#include "engine/app.h"

union SDL_Event;

namespace engine::detail {

// Files (file.cpp): mount the data root and the pack, set up the work area and the log file.
bool startFiles(const AppSettings& settings);
void stopFiles();

// Audio (audio/audio_backend.cpp): SDL's device, or the mixer pulled by hand.
bool startAudio(AudioBackend backend);
void stopAudio();

// Input (input.cpp): SDL devices when a window exists, scripted input otherwise.
void startInput(bool useSdlDevices);
void stopInput();
void inputHandleEvent(const SDL_Event& event);

// Video (scene.cpp and the backends).
bool startVideo(const AppSettings& settings);
void stopVideo();

// Worker thread (thread.cpp).
void setDeterministicWorkers(bool on);
void stopWorkers();
// Tells a running job that the application is stopping (worker::stopRequested); cleared
// again when the application starts.
void setWorkerStop(bool stop);

// Releases every handle of a family at shutdown.
void releaseAllResources();

}  // namespace engine::detail
