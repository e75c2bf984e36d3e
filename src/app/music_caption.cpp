#include "app/music_caption.h"

#include <string>

#include "app/bitmap_font.h"
#include "app/resource_bank.h"
#include "app/sound_test_texts.h"
#include "audio/music_player.h"

namespace {

// The console font draws byte 0xB1 as a note.
constexpr char kNoteGlyph = '\xB1';

}  // namespace

// The titles of the tracks as composed (the title line of each score in content/music/).
const std::array<const char*, MusicCaption::kTrackCount> kMusicTrackTitles = {
    "GREY COAST",     // 0 title, content/music/bgm0.txt
    "LOW ALTITUDE",   // 1
    "IRON CANOPY",    // 2
    "DELTA STORM",    // 3
    "GLASS CITADEL",  // 4
    "LAST SORTIE",    // 5
    "AFTER THE WAR",  // 6 ending
};

MusicCaption::MusicCaption() {
  for (int i = 0; i < kTrackCount; ++i) {
    captions[static_cast<std::size_t>(i)] =
        std::string(1, kNoteGlyph) + " " + kMusicTrackTitles[static_cast<std::size_t>(i)] + " / " + kMusicComposerCredit;
  }
}

bool MusicCaption::update() {
  if (captionTimer > 0) --captionTimer;
  return false;
}

void MusicCaption::draw() {
  if (captionTimer == 0 || track < 0 || track >= kTrackCount) return;
  BitmapFont& font = resourceBank().consoleFont;
  const bool wasOpen = font.batchOpen;
  if (!wasOpen) font.openBatch();
  drawText(font, captions[static_cast<std::size_t>(track)], kCaptionX, kCaptionY, kCaptionColour);
  font.closeBatch();
}

bool MusicCaption::reset() {
  track = -1;
  return false;
}

bool MusicCaption::sounding(int n) const {
  if (n != track) return false;
  // A track that could not start is not tried again by the same number.
  if (!started_) return true;
  const MusicPlayer& player = musicPlayer();
  return player.playing() && player.loopFile == loopFileOf(n);
}

std::string MusicCaption::loopFileOf(int n) { return "mus/bgm" + std::to_string(n) + "lp.ogg"; }

void MusicCaption::play(int newTrack, bool showCaption) {
  // The track keeps playing; one that a fade or a stop has ended starts again.
  if (sounding(newTrack)) return;
  track = newTrack;
  if (showCaption) captionTimer = kCaptionFrames;
  started_ = !musicPlayer().play("mus/bgm" + std::to_string(newTrack) + "in.ogg", loopFileOf(newTrack));
}
