#pragma once
// Plays one music track at a time: an intro once, then a loop for ever. The game thread
// starts tracks, sets the volume and starts fade-outs; the FrameLoop advances a running fade.
//
// This version keeps every field and reports every call to the event log but sounds
// nothing: the streaming worker comes with the Ogg decoder.
#include <string>

#include "engine/types.h"

class MusicPlayer {
 public:
  MusicPlayer() = default;
  ~MusicPlayer();
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;

  // Stops the current track and starts `intro` once followed by `loop`; true on failure
  // (a missing file, logged as "Music File Not Found:").
  bool play(const std::string& intro, const std::string& loop);
  // Stops and releases the current track, if any.
  void stop();
  // Clamps to 0..1, ends any fade and applies the level to the playing buffer.
  void setLevel(float value);
  // Starts a fade-out: `step` is subtracted from level once per frame.
  void fadeOut(float step);
  // The level every new track starts at, clamped to 0..1; the playing track keeps its level.
  void setMasterVolume(float volume);

  bool playing() const { return !introFile.empty(); }

  // Fields the FrameLoop's fade step works on.
  engine::Handle buffer = engine::kNone;  // the streaming buffer; kNone while no music sounds
  float level = 1.0f;                     // linear volume 0..1
  float fadeStep = 0.0f;
  bool fading = false;
  float masterVolume = 1.0f;
  // The files of the current track; empty while stopped.
  std::string introFile;
  std::string loopFile;

 private:
  void release();
};

// The buffer volume of a linear level, in hundredths of a decibel: 2000 * log10(level)
// truncated toward zero (0.5 gives -602), and -10000 (silence) for 0 or less.
int musicVolumeHundredthsDb(float level);

// The singleton, created on first use; it stops any music when the program exits.
MusicPlayer& musicPlayer();
