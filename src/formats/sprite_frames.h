#pragma once
// Where every sprite frame of the play textures lies and how it animates: the one
// definition that both the game's frame tables and the art generator build from, so a
// sprite is never cut from a place the art was not drawn.
//   img/obj.png (512 x 1024): the ground objects, addressed by the map's frame bytes;
//   img/chr.png (1024 x 1024): the craft, enemies, shots, missiles and effects.
#include <span>

namespace sprites {

inline constexpr int kTableSize = 512;
inline constexpr int kNoNext = -1;

// Which side of the source rectangle is scaled to the frame's world length.
enum class Fit { Width, Height };

// Frame kinds: 1 a solid ground object, 2 a large enemy.
inline constexpr int kPlain = 0;
inline constexpr int kSolidGround = 1;
inline constexpr int kLargeEnemy = 2;

struct FrameCut {
  int entry;       // index in its table
  int kind;
  int u, v, w, h;  // source rectangle in texture pixels
  Fit fit;
  float length;    // world length of the fitted side
  float anchorY;   // source pixels
  int next;        // entry shown after this one, or kNoNext
  int delay;       // frames before next is shown; 0 ends the animation
};

// Every non-empty entry of objectFrames, in entry order.
std::span<const FrameCut> objectFrameCuts();
// Every non-empty entry of characterFrames for character 0 or 1 (entries 0-9 are the
// character's craft; the rest are shared), in entry order.
std::span<const FrameCut> characterFrameCuts(int character);

inline constexpr int kObjectTextureWidth = 512, kObjectTextureHeight = 1024;
inline constexpr int kCharacterTextureWidth = 1024, kCharacterTextureHeight = 1024;

}  // namespace sprites
