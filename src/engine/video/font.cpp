// Font sprites: an LFD glyph table and its LAG atlas. Glyphs are queued as quads of the
// atlas in storage made at creation and drawn with one call per render.
#include "engine/font.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/file.h"
#include "engine/video/record_hooks.h"
#include "engine/video/quad_batch.h"
#include "engine/texture.h"
#include "engine/video/utf8.h"
#include "engine/video/video_families.h"
#include "formats/lfd.h"

namespace engine {
namespace detail {
namespace {

// The vertex shader measures depth from this same value, so its perspective factor is 65535 /
// 65535 = 1 and text stays where it was queued, whatever the strength.
constexpr float kGlyphDepth = 32767.0f;
// Matches the most quads the GL renderer draws in one call, so a full font batch still fits in a
// single draw.
constexpr int kMaxCapacity = 65536;

// Holds one reference to its atlas texture; the glyph table says which part of the atlas each code
// point uses.
struct FontSprite : QuadBatch {
  formats::lfd::Table table;
};

HandleTable<FontSprite>& fonts() {
  static HandleTable<FontSprite> t;
  return t;
}

// Walks the glyphs of a text as the pen moves: `place` gets each drawable glyph with
// its destination on the virtual screen; the result is the widest line's width.
template <typename Place>
float layout(const formats::lfd::Table& table, float x, float y, int spacing, std::string_view text, Place&& place) {
  // Glyph measures are in atlas pixels and are divided by this to get virtual screen units: at
  // scale 2 an advance of 24 moves the pen by 12. The lower bound of 1 prevents a division by
  // zero.
  const float scale = float(std::max(table.scale, 1));
  const float lineHeight = float(table.lineHeight) / scale;
  float penX = x, lineTop = y, widest = 0;
  bool lineHasGlyph = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::uint32_t cp = nextCodePoint(text, pos);
    if (cp == '\n') {
      // The spacing after the last character is not part of the width: two advances of 10 with
      // spacing 2 leave the pen at 24, and the line is 22 wide. An empty line has no such spacing
      // to take off.
      if (lineHasGlyph) widest = std::max(widest, penX - float(spacing) - x);
      penX = x;
      lineTop += lineHeight;
      lineHasGlyph = false;
      continue;
    }
    const formats::lfd::Glyph* g = table.find(cp);
    // A code point the table lacks leaves a gap of half a line height and draws nothing.
    float advance = lineHeight * 0.5f;
    if (g) {
      advance = float(g->advance) / scale;
      // A glyph without an area, as a space may be, moves the pen but makes no quad.
      if (g->w > 0 && g->h > 0) {
        const Rect dst{penX + float(g->offsetX) / scale, lineTop + float(g->offsetY) / scale, float(g->w) / scale,
                       float(g->h) / scale};
        place(dst, Rect{float(g->x), float(g->y), float(g->w), float(g->h)});
      }
    }
    penX += advance + float(spacing);
    lineHasGlyph = true;
  }
  // The last line has no newline to close it, so it is measured here.
  if (lineHasGlyph) widest = std::max(widest, penX - float(spacing) - x);
  return widest;
}

}  // namespace

void releaseAllFonts() { releaseAllBatches(fonts()); }

}  // namespace detail

namespace font {
using detail::fonts;

// Gives kNone on any failure. Once the atlas is loaded, each failing path must release it, since
// no font exists yet to own the reference.
Handle createFromFile(const char* lfdPath, const char* lagPath, int capacity) {
  if (!lfdPath || !lagPath || capacity <= 0) return kNone;
  auto f = std::make_unique<detail::FontSprite>();
  {
    // The enclosing braces end the life of the file's data before the atlas is loaded.
    file::Blob lfd = file::load(lfdPath);
    if (!lfd || !formats::lfd::read(lfd.data(), lfd.size(), f->table)) {
      log("font: cannot read the glyph table %s", lfdPath);
      return kNone;
    }
  }
  f->texture = texture::createFromFile(lagPath);
  if (f->texture == kNone) return kNone;
  // Glyph rectangles are texel positions in an atlas of exactly this size; with another size they
  // would cut out the wrong pictures.
  if (texture::width(f->texture) != f->table.atlasWidth || texture::height(f->texture) != f->table.atlasHeight) {
    log("font: the atlas %s is %dx%d, the glyph table expects %dx%d", lagPath, texture::width(f->texture),
        texture::height(f->texture), f->table.atlasWidth, f->table.atlasHeight);
    texture::release(f->texture);
    return kNone;
  }
  if (!f->allocate(capacity, detail::kMaxCapacity)) {
    texture::release(f->texture);
    return kNone;
  }
  return fonts().add(std::move(f));
}

// Starts a new batch: queue() then appends any number of texts, and render() draws them together.
void begin(Handle font) {
  if (auto* f = fonts().get(font)) f->reset();
}

void queue(Handle font, float x, float y, Argb colour, int spacing, std::string_view utf8) {
  auto* f = fonts().get(font);
  if (!f) return;
  const bool recording = record::recording();
  detail::layout(f->table, x, y, spacing, utf8, [&](const Rect& dst, const Rect& src) {
    // Glyphs beyond the capacity are dropped, not drawn early; the vertex storage must not grow
    // here.
    if (f->count >= f->capacity) return;
    // Each quad takes four vertices, so quad 3 starts at vertex 12.
    detail::buildQuad2D(&f->vertices[std::size_t(f->count) * 4], dst, detail::kGlyphDepth, src, colour, 0);
    ++f->count;
    if (recording) f->recorded.push_back(record::Quad{dst, detail::kGlyphDepth, src, colour, 0});
  });
  f->dirty = true;
}

void end(Handle font) {
  if (auto* f = fonts().get(font)) f->upload();
}

void render(Handle font) {
  auto* f = fonts().get(font);
  if (!f) return;
  // Covers text queued after end(), or a caller that left end() out.
  f->upload();
  f->record(record::Kind::FontRender, font);
  f->draw(detail::Space::Screen2D);
}

void release(Handle font) { detail::releaseBatch(fonts(), font); }

// Runs the same layout as queue() with a `place` that does nothing, so the measured width agrees
// with the drawn one. Text of several lines gives its widest line; a half rounds up, 22.5 to 23.
int textWidth(Handle font, int spacing, std::string_view utf8) {
  auto* f = fonts().get(font);
  if (!f) return 0;
  const float w = detail::layout(f->table, 0, 0, spacing, utf8, [](const Rect&, const Rect&) {});
  return int(std::lround(w));
}

}  // namespace font
}  // namespace engine
