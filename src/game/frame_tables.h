#pragma once
// The two tables of sprite frames a game draws with: objectFrames (the map's ground
// objects, on the object batch) and characterFrames (everything else, on the character
// batch; kept in the ResourceBank so that actors and scripts reach it). Built at game start
// from the shared layout of the play textures, freed at game end.
#include <array>

#include "engine/types.h"
#include "formats/sprite_frames.h"

struct SpriteFrame;

using FrameTable = std::array<SpriteFrame*, sprites::kTableSize>;

// Fills objectFrames, then the ResourceBank's characterFrames; entries 0-9 of the latter
// are the craft of `character` (0 or 1).
void buildFrameTables(FrameTable& objectFrames, engine::Handle objectBatch, engine::Handle characterBatch,
                      int character);
// Frees every frame of both tables and clears all 1,024 entries.
void freeFrameTables(FrameTable& objectFrames);
