#pragma once
// Every 2D image and glyph is drawn through a region of this table: a texture and a
// rectangle of it. 65,536 entries; entry 0 exists from the start and is never given out.
#include <memory>
#include <string>
#include <vector>

#include "engine/types.h"

struct ImageRegion {
  engine::Handle texture = engine::kNone;  // the region holds one reference to it
  float centreX = 0, centreY = 0;          // drawing origin inside the rectangle
  float srcX = 0, srcY = 0, srcW = 0, srcH = 0;
};

class ImageTable {
 public:
  static constexpr int kEntryCount = 65536;

  ImageTable();
  ~ImageTable();
  ImageTable(const ImageTable&) = delete;
  ImageTable& operator=(const ImageTable&) = delete;

  // Claims the next empty entry after the cursor (wrapping past the end, skipping entry 0)
  // for an empty region; -1 when every entry is in use.
  int allocate();
  // A region of a whole PNG texture, centred; -1 when the file or the table fails.
  int createFromFile(const std::string& path);
  // A region of a whole texture already loaded, adding a reference; -1 for kNone.
  int createFromTexture(engine::Handle texture);
  // A region on the parent's texture with source (x, y, w, h), centred; -1 for an empty parent.
  int createSubRegion(int parent, float x, float y, float w, float h);
  // Drops the region's texture reference and empties the entry; an empty entry is left alone.
  void releaseRegion(int index);
  // Empties every entry without a word to the engine, whose textures are gone: for a new
  // start of the engine in the same process.
  void forgetAll();

  // The region of an entry; null for an empty entry or an index outside the table.
  ImageRegion* region(int index);
  int cursor() const { return cursor_; }

 private:
  std::vector<std::unique_ptr<ImageRegion>> entries_;
  int cursor_ = 0;
};

// The singleton, created on first use (by the first font the ResourceBank loads).
ImageTable& imageTable();
