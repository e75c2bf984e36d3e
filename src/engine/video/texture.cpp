// Textures: decoded on the CPU (so width and height are known in every backend),
// uploaded to the backend, reference counted.
#include "engine/texture.h"

#include "engine/log.h"
#include "engine/core/handle_table.h"
#include "engine/video/picture_prefetch.h"
#include "engine/video/video_families.h"

namespace engine {
namespace detail {
namespace {

// Keeps each texture's size and reference count on the CPU beside the id of its backend object.
// Pictures come from the prefetch, a file or the caller's memory, and all pass through addTexture,
// which starts them with one reference belonging to the caller. The backend object lives until the
// last release or the release of all textures.
struct Texture {
  unsigned id = 0;
  int width = 0, height = 0;
  int references = 1;
};

HandleTable<Texture>& textures() {
  static HandleTable<Texture> t;
  return t;
}

Handle addTexture(const Pixels& pixels) {
  unsigned id = renderer().createTexture(pixels.width, pixels.height, pixels.rgba.data());
  if (id == 0) return kNone;
  return textures().add(std::make_unique<Texture>(Texture{id, pixels.width, pixels.height, 1}));
}

}  // namespace

TextureInfo textureInfo(Handle texture) {
  const Texture* t = textures().get(texture);
  if (!t) return {};
  return {t->id, t->width, t->height};
}

// Ignores the reference counts, so holders of references must let go beforehand.
void releaseAllTextures() {
  textures().forEach([](Handle, Texture& t) { renderer().destroyTexture(t.id); });
  textures().clear();
}

}  // namespace detail

namespace texture {

Handle createFromFile(const std::string& path, Argb colourKey) {
  detail::Pixels pixels;
  // The file is decoded here only if the prefetch has no picture to give. A prefetched one is
  // handed over once, so loading the same path again decodes it.
  if (!detail::takePrefetchedPicture(path, pixels) && !detail::loadImage(path, pixels)) {
    log("texture: cannot load %s", path.c_str());
    return kNone;
  }
  if (colourKey != 0) {
    // Puts the key in the byte order of the pixels: 0xFF102030 becomes 0xFF302010. Alpha takes
    // part in the match, and matching pixels become transparent black.
    const std::uint32_t key = detail::argbToRgba(colourKey);
    for (std::size_t i = 0; i + 3 < pixels.rgba.size(); i += 4) {
      std::uint8_t* p = &pixels.rgba[i];
      const std::uint32_t rgba = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                                 std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
      if (rgba == key) p[0] = p[1] = p[2] = p[3] = 0;
    }
  }
  return detail::addTexture(pixels);
}

Handle createFromPixels(int width, int height, const std::uint8_t* rgba) {
  if (!rgba || width <= 0 || height <= 0 || width > 8192 || height > 8192) return kNone;
  detail::Pixels pixels;
  pixels.width = width;
  pixels.height = height;
  // Reads width * height * 4 bytes, so a 2 by 2 picture needs 16.
  pixels.rgba.assign(rgba, rgba + std::size_t(width) * std::size_t(height) * 4);
  return detail::addTexture(pixels);
}

int width(Handle texture) { return detail::textureInfo(texture).width; }
int height(Handle texture) { return detail::textureInfo(texture).height; }

void addRef(Handle texture) {
  if (auto* t = detail::textures().get(texture)) ++t->references;
}

void release(Handle texture) {
  auto* t = detail::textures().get(texture);
  if (!t || --t->references > 0) return;
  // The id is read before take removes the entry that t points to.
  detail::renderer().destroyTexture(t->id);
  detail::textures().take(texture);
}

}  // namespace texture
}  // namespace engine
