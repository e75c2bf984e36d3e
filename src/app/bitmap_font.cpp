/*
 * Cuts a font image into 256 glyph regions of the image table and draws text by queueing one
 * region per byte into the font's sprite batch. Loading fills the glyph table and, once every cell
 * has its region, creates the batch on the shared texture. In a frame openBatch comes first, the
 * draw helpers queue, and closeBatch uploads and renders the result.
 */
#include "app/bitmap_font.h"

#include "app/image_drawing.h"
#include "app/image_table.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace {

constexpr int kGridColumns = 16;

}  // namespace

void BitmapFont::loadFont(const std::string& path, int cellWidthPixels, int cellHeightPixels) {
  loadFontFromImage(imageTable().createFromFile(path), cellWidthPixels, cellHeightPixels);
}

void BitmapFont::loadFontFromImage(int image, int cellWidthPixels, int cellHeightPixels) {
  ImageTable& table = imageTable();
  glyph.fill(-1);
  cellWidth = cellWidthPixels;
  cellHeight = cellHeightPixels;
  batchOpen = false;
  ImageRegion* first = image > 0 ? table.region(image) : nullptr;
  if (!first || first->texture == engine::kNone) return;

  // Glyph 0 is the image itself, cut down to its first cell.
  glyph[0] = image;
  first->srcX = 0;
  first->srcY = 0;
  first->srcW = static_cast<float>(cellWidth);
  first->srcH = static_cast<float>(cellHeight);
  first->centreX = first->srcW / 2;
  first->centreY = first->srcH / 2;
  const engine::Handle texture = first->texture;
  // createSubRegion takes only the texture from its parent, so the offsets count from the
  // texture's corner and glyph 0's cut does not shift them. With 8x8 cells, code 65 is column 1 of
  // row 4: source (8, 32).
  for (int code = 1; code < 256; ++code) {
    const int index = table.createSubRegion(image, static_cast<float>(cellWidth * (code % kGridColumns)),
                                            static_cast<float>(cellHeight * (code / kGridColumns)),
                                            static_cast<float>(cellWidth), static_cast<float>(cellHeight));
    if (index < 0) return;
    glyph[static_cast<std::size_t>(code)] = index;
  }
  // Glyphs are drawn from their top left corner.
  for (int index : glyph) {
    // Reached only when all 256 regions exist, so no lookup here gives null.
    ImageRegion* r = table.region(index);
    r->centreX = 0;
    r->centreY = 0;
  }
  batch = engine::sprite::create(kBatchCapacity);
  engine::sprite::setTexture(batch, texture);
}

void BitmapFont::openBatch() {
  // A second call before closeBatch must not reset the batch, which already holds queued glyphs.
  if (batchOpen) return;
  engine::sprite::reset(batch);
  engine::scene::setFilter2D(engine::scene::Filter::Point);
  batchOpen = true;
}

void BitmapFont::closeBatch() {
  engine::sprite::upload(batch);
  engine::sprite::render(batch);
  batchOpen = false;
}

void drawGlyph(BitmapFont& font, unsigned char code, float x, float y, engine::Argb colour) {
  drawRegion(font.batch, font.glyph[code], x, y, colour);
}

void drawText(BitmapFont& font, std::string_view text, float x, float y, engine::Argb colour) {
  for (char c : text) {
    // Plain char may be signed: without the cast, byte 0xB1 could index at -79 instead of 177.
    drawRegion(font.batch, font.glyph[static_cast<unsigned char>(c)], x, y, colour);
    x += static_cast<float>(font.cellWidth);
  }
}

void drawTextCentred(BitmapFont& font, std::string_view text, float x, float y, engine::Argb colour) {
  const int length = static_cast<int>(text.size());
  // Integer halves keep the offsets whole: five 8x8 characters start 20 left of x and 4 above y.
  drawText(font, text, x - static_cast<float>(length * font.cellWidth / 2), y - static_cast<float>(font.cellHeight / 2),
           colour);
}

void drawTextScaled(BitmapFont& font, std::string_view text, float x, float y, float scale, engine::Argb colour) {
  const float advance = static_cast<float>(static_cast<int>(scale * static_cast<float>(font.cellWidth)));
  for (char c : text) {
    drawRegionScaled(font.batch, font.glyph[static_cast<unsigned char>(c)], x, y, scale, colour, 0);
    x += advance;
  }
}

void drawTextScaledCentred(BitmapFont& font, std::string_view text, float x, float y, float scale,
                           engine::Argb colour) {
  const int length = static_cast<int>(text.size());
  // At scale 1.5, four 8x8 characters measure 48 by 12, so the text starts 24 left and 6 above.
  const int width = static_cast<int>(scale * static_cast<float>(font.cellWidth) * static_cast<float>(length));
  const int height = static_cast<int>(static_cast<float>(font.cellHeight) * scale);
  drawTextScaled(font, text, x - static_cast<float>(width / 2), y - static_cast<float>(height / 2), scale, colour);
}
