#include "app/image_table.h"

#include "engine/texture.h"

ImageTable::ImageTable() : entries_(kEntryCount) {
  // Entry 0 is a placeholder that keeps index 0 from ever meaning an image.
  entries_[0] = std::make_unique<ImageRegion>();
}

// The engine shutdown has released the textures by the time the table goes at exit.
ImageTable::~ImageTable() = default;

void ImageTable::forgetAll() {
  for (std::size_t i = 1; i < entries_.size(); ++i) entries_[i].reset();
  cursor_ = 0;
}

int ImageTable::allocate() {
  int index = cursor_;
  // The walk ends on the cursor's own entry, so that an entry freed right after it was
  // given out is found too when it is the only free one.
  for (int step = 1; step <= kEntryCount; ++step) {
    index = (index + 1) % kEntryCount;
    if (!entries_[static_cast<std::size_t>(index)]) {
      entries_[static_cast<std::size_t>(index)] = std::make_unique<ImageRegion>();
      cursor_ = index;
      return index;
    }
  }
  return -1;
}

ImageRegion* ImageTable::region(int index) {
  if (index < 0 || index >= kEntryCount) return nullptr;
  return entries_[static_cast<std::size_t>(index)].get();
}

namespace {

void wholeTexture(ImageRegion& r, engine::Handle texture) {
  r.texture = texture;
  r.srcX = 0;
  r.srcY = 0;
  r.srcW = static_cast<float>(engine::texture::width(texture));
  r.srcH = static_cast<float>(engine::texture::height(texture));
  r.centreX = r.srcW / 2;
  r.centreY = r.srcH / 2;
}

}  // namespace

int ImageTable::createFromFile(const std::string& path) {
  const int index = allocate();
  if (index < 0) return -1;
  const engine::Handle texture = engine::texture::createFromFile(path);
  if (texture == engine::kNone) {
    releaseRegion(index);
    return -1;
  }
  wholeTexture(*region(index), texture);
  return index;
}

int ImageTable::createFromTexture(engine::Handle texture) {
  if (texture == engine::kNone) return -1;
  const int index = allocate();
  if (index < 0) return -1;
  engine::texture::addRef(texture);
  wholeTexture(*region(index), texture);
  return index;
}

int ImageTable::createSubRegion(int parent, float x, float y, float w, float h) {
  // Index 0 is the placeholder, never a parent.
  const ImageRegion* p = parent == 0 ? nullptr : region(parent);
  if (!p) return -1;
  const engine::Handle texture = p->texture;
  const int index = allocate();
  if (index < 0) return -1;
  engine::texture::addRef(texture);
  ImageRegion& r = *region(index);
  r.texture = texture;
  r.srcX = x;
  r.srcY = y;
  r.srcW = w;
  r.srcH = h;
  r.centreX = w / 2;
  r.centreY = h / 2;
  return index;
}

void ImageTable::releaseRegion(int index) {
  if (index <= 0 || index >= kEntryCount) return;
  auto& entry = entries_[static_cast<std::size_t>(index)];
  if (!entry) return;
  engine::texture::release(entry->texture);
  entry.reset();
}

ImageTable& imageTable() {
  static ImageTable table;
  return table;
}
