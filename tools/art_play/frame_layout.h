#pragma once
// Where every picture of the play textures lies: the cut-outs the game's frame tables
// read from img/chr.png and img/obj.png, and the head-up display icons of img/2d.png.
// The generator draws each frame inside its own rectangle and checks the whole layout
// before it draws anything.
#include <string>
#include <vector>

namespace artplay {

struct FrameRect {
  std::string name;  // "chr 34", "obj 18", "2d lock 2": names the asset in messages
  int index = 0;     // frame table entry, or the icon's number within its group
  int x = 0, y = 0, w = 0, h = 0;
};

struct TextureLayout {
  std::string file;  // path inside the data tree, e.g. "img/chr.png"
  int width = 0, height = 0;
  std::vector<FrameRect> frames;
};

TextureLayout characterLayout();  // img/chr.png, 1024 x 1024
TextureLayout objectLayout();     // img/obj.png, 512 x 1024
TextureLayout hudLayout();        // img/2d.png, 128 x 128

// Empty when every frame lies wholly inside the texture and no two frames share a texel;
// otherwise one line per fault, naming the texture file and the frames concerned.
std::string validateLayout(const TextureLayout& layout);

// The frame with this entry number, or null.
const FrameRect* findFrame(const TextureLayout& layout, int index);

}  // namespace artplay
