#pragma once
// The application frame shared by the game and the headless harness: the engine settings,
// the window message hook, start-up, the FrameLoop and the shutdown.
#include <cstdint>
#include <string>

#include "app/task_list.h"
#include "engine/app.h"
#include "engine/types.h"

class MusicPlayer;

namespace application {

// Main's first Task: the boot screen unless the harness asks for another kind.
struct FirstTask {
  int kind = kTaskBoot;
  int a = kNoTaskArgument;
  int b = kNoTaskArgument;
  // Runs once the shared resources are loaded, right before the first screen is made (a
  // replay puts its settings in place here).
  void (*prepare)() = nullptr;
};

// Escape normally ends the program; while this returns true it is taken by the running
// screen instead (a replay watched from the title goes back to it). Null: none.
using EscapeFilter = bool (*)();
void setEscapeFilter(EscapeFilter filter);

// The settings the Init callback hands to the engine: 32 MiB work area, 640x480 full
// screen, the 320x240 virtual screen, data root "./" and the pack qx.p.
engine::AppSettings initSettings();

// Escape asks the application to end; F1 toggles windowed and full-screen presentation on
// every key-down, auto-repeats included. Always true, so the engine's own handling follows.
bool messageHook(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

// Main's start-up: the single-instance lock, devices, depth buffer, ResourceBank, TaskList,
// MusicPlayer, first Task. False when another copy runs on the same settings directory
// (nothing was started) or the devices cannot start (the engine has been shut down again);
// either has been logged and shown in a message box.
bool startUp(const engine::AppSettings& settings, const FirstTask& first = {});

// Why the last startUp returned false.
enum class StartFailure { None, AnotherCopyRuns, Devices };
StartFailure lastStartFailure();

// The single-instance lock (named after the window title) lives where qx.cfg is written, so
// two copies that would write the same file exclude each other: by default the data root
// when it takes new files, else the settings fallback directory. The harness, which keeps
// qx.cfg in its root whatever happens, pins the lock there too; empty returns to the default.
void setInstanceLockDirectory(const std::string& directory);

// FrameLoop step 1: false once the application stops (then reports "quit" once).
bool pumpMessages();
// FrameLoop steps 2 to 10: pacing, present, sound flags, input, music fade, update pass,
// caption, clear, draw.
void runFrame();
// Whether runFrame draws (the default). Undrawn frames play exactly as drawn ones: a replay
// checked headless for its outcome needs no picture.
void setDrawing(bool on);

// FrameLoop step 6: one frame of a running fade-out. `setVolume` is the buffer's volume
// call (hundredths of a decibel).
using BufferVolumeCall = void (*)(engine::Handle buffer, int hundredthsDb);
void musicFadeStep(MusicPlayer& player, BufferVolumeCall setVolume);
void musicFadeStep(MusicPlayer& player);

// Destroys the Tasks in list order, then the MusicCaption, then shuts the engine down.
void shutDown();

// The whole of Main: start-up, the FrameLoop until the application stops, the shutdown.
// False when the start failed (the program's exit status then says so).
bool runMain(const engine::AppSettings& settings, const FirstTask& first = {});

}  // namespace application
