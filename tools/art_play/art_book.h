#pragma once
// The recipe of every frame, keyed by the frame's name in the layout ("chr 34").
#include <functional>
#include <map>
#include <string>

#include "art_play/raster.h"

namespace artplay {

// How the game puts a frame on screen; the contact sheets show each frame the same way.
enum class Seen {
  AlphaTest,  // opaque where alpha >= 1/2, the rest dropped (the play pass of chr and obj)
  Additive,   // added onto the picture (debris, smoke, trails, flames)
  Blended,    // ordinary alpha blending (the head-up display)
};

struct Art {
  std::function<void(Canvas&)> paint;  // draws the frame as the player sees it
  bool mirrored = false;               // the game draws it with a negative width
  Seen seen = Seen::AlphaTest;
};

using ArtBook = std::map<std::string, Art>;

void addCraftArt(ArtBook& book);
void addEnemyArt(ArtBook& book);
void addLargeEnemyArt(ArtBook& book);
void addBossArt(ArtBook& book);
void addEffectArt(ArtBook& book);
void addGroundArt(ArtBook& book);
void addHudArt(ArtBook& book);

inline std::string chrName(int k) { return "chr " + std::to_string(k); }

}  // namespace artplay
