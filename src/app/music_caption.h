#pragma once
// Starts music tracks and shows a now-playing caption on the bottom text row for 300
// frames. Owned by the TaskList, never in its list; drawn after every Task.
#include <array>
#include <string>

#include "app/task.h"

class MusicCaption : public Task {
 public:
  static constexpr int kTrackCount = 7;
  static constexpr int kCaptionFrames = 300;
  static constexpr float kCaptionX = 8.0f;
  static constexpr float kCaptionY = 232.0f;
  static constexpr unsigned kCaptionColour = 0xFFE0FFF0u;

  MusicCaption();
  // Counts the caption timer down; never finishes.
  bool update() override;
  void draw() override;
  // Forgets the current track, so the next play of any track restarts the music.
  bool reset() override;
  const char* name() const override { return "MusicCaption"; }

  // Starts track n (mus/bgm<n>in.ogg, then mus/bgm<n>lp.ogg) unless it is the one playing;
  // with showCaption the caption appears for 300 frames.
  void play(int track, bool showCaption);
  // Whether track n is the current track and, if it started, the music player still plays
  // its files (a fade-out to silence, a stop or another track end it).
  bool sounding(int n) const;
  static std::string loopFileOf(int n);

  int track = -1;         // the track now started; -1 none
  int captionTimer = 0;   // frames left to show the caption; 0 hidden
  std::array<std::string, kTrackCount> captions;

 private:
  bool started_ = false;  // whether the player took the current track's files
};

// The title of each of the seven tracks.
extern const std::array<const char*, MusicCaption::kTrackCount> kMusicTrackTitles;
