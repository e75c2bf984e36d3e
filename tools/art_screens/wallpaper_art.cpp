// The gallery: every wallpaper at 640 x 480 (shown full screen), 1024 x 768 and
// 1280 x 960 (the export copies), its thumbnail, the locked placeholder and the gallery
// background, all in img/wp/. Each size is the same recipe under a scale transform.
#include <cmath>
#include <utility>
#include <vector>

#include "formats/shipped_files.h"
#include "art_screens/craft.h"
#include "art_screens/previews.h"
#include "art_screens/recipes.h"
#include "art_screens/scenery.h"
#include "art_screens/wallpaper_scenes.h"

namespace art {

namespace {

// Draws the wallpaper recipes onto canvases of different sizes, checks the results and hands them
// over as named images. makeWallpapers drives it: it renders each scene once per export size and
// once more into its thumbnail cell, then paints the placeholder and the gallery hall onto the
// same thumbnail sheet. The sheet is turned into an image only after its last region is painted,
// because the region checks and the mock gallery screen read that image. Colour bleeding and the
// move into the outputs come last. The previews go to a separate directory and are not added to
// the outputs.
constexpr const char* kThumbsAsset = formats::shipped("img/wp/wp_thumbs.png");

// Scales the scene's own units to the canvas, with separate factors for width and height, so a
// canvas of another aspect ratio would stretch the scene, not crop it. The save and restore keep
// the scale from reaching later drawing such as shadeForCaption, which works in pixels.
void renderScene(Canvas& c, int index) {
  cairo_save(c.cr());
  cairo_scale(c.cr(), c.width() / kSceneW, c.height() / kSceneH);
  drawWallpaperScene(c.cr(), index);
  cairo_restore(c.cr());
}

// The front thumbnail is drawn at (40, 44)..(296, 236) and the gallery writes its caption
// from (16, 210): the bottom of every thumbnail is shaded so white text reads on it.
void shadeForCaption(Canvas& thumb) {
  cairo_t* cr = thumb.cr();
  // On a thumbnail 192 high the shade starts at row 148. The front one sits at screen y 44, so the
  // caption at y 210 meets row 166, where the shade is about 0.41 opaque.
  const double h = thumb.height(), from = h - 44;
  cairo_pattern_t* g = cairo_pattern_create_linear(0, from, 0, h);
  addStop(g, 0, palette::outline, 0);
  addStop(g, 0.45, palette::outline, 0.45);
  addStop(g, 1, palette::outline, 0.6);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, from, thumb.width(), h - from);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// The locked placeholder: a sealed frame with a padlock over a faint carousel pattern.
void placeholder(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  verticalGradient(cr, w, 0, h, {{0, palette::shadow}, {1, palette::outline}});
  // Diagonal seal lines.
  cairo_save(cr);
  setColour(cr, palette::metalDark, 0.35);
  cairo_set_line_width(cr, 6);
  // Each line climbs to the right by the full height, so the first ones must start at -h, left of
  // the canvas, or the upper left corner would stay bare.
  for (double x = -h; x < w; x += 24) {
    cairo_move_to(cr, x, h);
    cairo_line_to(cr, x + h, 0);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  // Beyond radius 110 the gradient carries on its last stop, which is fully transparent, so
  // painting the whole canvas leaves the far corners unchanged.
  cairo_pattern_t* spot = cairo_pattern_create_radial(w / 2, h / 2, 10, w / 2, h / 2, 110);
  addStop(spot, 0, palette::skyDeep, 0.95);
  addStop(spot, 1, palette::skyDeep, 0);
  cairo_set_source(cr, spot);
  cairo_paint(cr);
  cairo_pattern_destroy(spot);
  // Padlock, lit from the top left.
  const double cx = w / 2, cy = h / 2 + 8;
  // The shackle is stroked twice along the same path, 9 wide in dark and then 6 wide in light,
  // which leaves a 1.5 outline on both sides. The legs end at cy - 6, two units below the top of
  // the body, so the body drawn afterwards hides their ends.
  cairo_set_line_width(cr, 9);
  setColour(cr, palette::outline);
  cairo_arc(cr, cx, cy - 22, 21, M_PI, 2 * M_PI);
  cairo_line_to(cr, cx + 21, cy - 6);
  cairo_move_to(cr, cx - 21, cy - 6);
  cairo_line_to(cr, cx - 21, cy - 22);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 6);
  setColour(cr, palette::metalLight);
  cairo_arc(cr, cx, cy - 22, 21, M_PI, 2 * M_PI);
  cairo_line_to(cr, cx + 21, cy - 6);
  cairo_move_to(cr, cx - 21, cy - 6);
  cairo_line_to(cr, cx - 21, cy - 22);
  cairo_stroke(cr);
  chamferRect(cr, cx - 34, cy - 8, 68, 50, 6);
  cairo_pattern_t* body = cairo_pattern_create_linear(cx - 34, cy - 8, cx + 34, cy + 42);
  addStop(body, 0, palette::yellow);
  addStop(body, 0.5, palette::orange);
  addStop(body, 1, palette::fireRed);
  setColour(cr, palette::outline);
  cairo_set_line_width(cr, 3);
  // Keeps the path for the fill below, which covers the inner half of this stroke and leaves 1.5
  // units of outline outside the body.
  cairo_stroke_preserve(cr);
  cairo_set_source(cr, body);
  cairo_fill(cr);
  cairo_pattern_destroy(body);
  setColour(cr, palette::outline);
  cairo_arc(cr, cx, cy + 10, 6, 0, 2 * M_PI);
  cairo_fill(cr);
  // The slot starts inside the disc, which reaches down to cy + 16, so the two join into one
  // keyhole.
  cairo_rectangle(cr, cx - 2.5, cy + 12, 5, 16);
  cairo_fill(cr);
  // Frame.
  cairo_rectangle(cr, 2, 2, w - 4, h - 4);
  setColour(cr, palette::metal);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// The gallery background: a dark hall with the carousel's floor and a spotlight.
void galleryBackground(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height();
  verticalGradient(cr, w, 0, h, {{0, palette::outline}, {0.55, hex("#141c34")}, {1, palette::outline}});
  beam(cr, 168, 0, M_PI, 240, 90, palette::skyLight, 0.18);
  // Floor ellipse under the carousel, with rings.
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    cairo_translate(cr, 168, 214);
    cairo_scale(cr, 150 - i * 24, 20 - i * 3);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path outlives the restore, so only the ellipse is squashed and the stroke keeps an even
    // width of 1. Stroking under the scale would distort the pen as well. The radii run from 150 x
    // 20 at i = 0 to 78 x 11 at i = 3.
    cairo_restore(cr);
    setColour(cr, palette::cyan, 0.25 - i * 0.05);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  cairo_pattern_t* floorGlow = cairo_pattern_create_radial(168, 214, 0, 168, 214, 150);
  addStop(floorGlow, 0, palette::skyMid, 0.5);
  addStop(floorGlow, 1, palette::skyMid, 0);
  cairo_save(cr);
  // Squashes around y 214, so the centre stays put and the circle of radius 150 becomes 22.5 high.
  // The source is set under this transform, so the glow flattens together with the shape.
  cairo_translate(cr, 0, 214);
  cairo_scale(cr, 1, 0.15);
  cairo_translate(cr, 0, -214);
  cairo_set_source(cr, floorGlow);
  cairo_arc(cr, 168, 214, 150, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(floorGlow);
  // Side pillars.
  for (double x : {6.0, w - 22}) {
    cairo_pattern_t* g = cairo_pattern_create_linear(x, 0, x + 16, 0);
    addStop(g, 0, palette::metalDark);
    addStop(g, 1, palette::shadow);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, x, 0, 16, h);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    setColour(cr, palette::cyan, 0.6);
    cairo_rectangle(cr, x + 7, 20, 2, h - 60);
    cairo_fill(cr);
  }
  // The help band at the bottom, where the gallery writes its lines.
  setColour(cr, palette::outline, 0.8);
  // Drawn after the floor and pillars so that it dims whatever lies below y 203, including the
  // front half of the rings centred on y 214.
  cairo_rectangle(cr, 0, 203, w, h - 203);
  cairo_fill(cr);
  setColour(cr, palette::cyan);
  cairo_rectangle(cr, 0, 203, w, 1);
  cairo_fill(cr);
}

// The machines large, for review: both craft, the four enemy signals, the boss, a missile.
void writeMachinesPreview(const std::string& dataTree) {
  Canvas c(1024, 512, kScreenAntialias);
  cairo_t* cr = c.cr();
  verticalGradient(cr, 1024, 0, 512, {{0, palette::skyMid}, {1, palette::skyLight}});
  auto at = [&](double x, double y, double scale, auto draw) {
    cairo_save(cr);
    place(cr, x, y, 0, scale);
    draw();
    cairo_restore(cr);
  };
  at(110, 130, 2.0, [&] { drawCraft(cr, CraftKind::Tovali, 0); });
  at(330, 130, 2.0, [&] { drawCraft(cr, CraftKind::Suneka, 0); });
  for (int i = 0; i < 4; ++i) at(500 + i * 120, 110, 1.2, [&] { drawEnemy(cr, i); });
  at(520, 380, 1.0, [&] { drawBoss(cr, 0); });
  at(900, 400, 3.0, [&] { drawMissile(cr); });
  writePreview(previewDir(dataTree) + "/machines.png", c);
}

// Rebuilds the gallery screen from the finished sheet: background first, then the cards from back
// to front, then a sample caption. It reads the same cell rectangles that makeWallpapers paints,
// so a misplaced region shows up here.
void writeGalleryPreview(const std::string& dataTree, const toolkit::Image& thumbs) {
  cairo_surface_t* tex = surfaceFromImage(thumbs);
  Canvas screen(kScreenW, kScreenH, kScreenAntialias);
  cairo_t* cr = screen.cr();
  cairo_set_source_surface(cr, tex, -kGalleryBackground.x, -kGalleryBackground.y);
  cairo_rectangle(cr, 0, 0, kScreenW, kScreenH);
  cairo_fill(cr);
  // Thumbnails on the carousel with the engine's 2D perspective (vanishing point 160, 120).
  struct Item {
    // A negative value selects the locked placeholder.
    int cell;
    double angleDeg;
  };
  // Seven places about 51.4 degrees apart, listed farthest first because nearer cards must paint
  // over those behind them. Reordering the list changes the overlaps.
  const Item order[] = {{3, -154.3}, {4, 154.3}, {2, -102.9}, {5, 102.9}, {1, -51.4}, {-1, 51.4}, {0, 0}};
  for (const auto& it : order) {
    const double a = it.angleDeg * M_PI / 180;
    const double x = -250 * std::sin(a), z = -250 * std::cos(a);
    const double depth = 250 + z;
    // At angle 0 the depth is 0 and f is 1. At -51.4 degrees x is about 195 and the depth about
    // 94, so f is about 0.77 and the card's centre lands near (316, 135).
    const double f = 65535.0 / (65535.0 + 210.0 * depth);
    const Rect src = it.cell >= 0 ? thumbCell(it.cell) : kThumbPlaceholder;
    const double cx = 160 + (168 + x - 160) * f, cy = 120 + (140 - 120) * f;
    cairo_save(cr);
    // Moves the origin to the card's top left corner, half its scaled size from the centre. The
    // front card gets (168 - 128, 140 - 96) = (40, 44).
    cairo_translate(cr, cx - 128 * f, cy - 96 * f);
    cairo_scale(cr, f, f);
    cairo_rectangle(cr, 0, 0, 256, 192);
    // Without the clip, the two paints below would spread neighbouring sheet regions and the
    // darkening over the whole screen.
    cairo_clip(cr);
    cairo_set_source_surface(cr, tex, -src.x, -src.y);
    cairo_paint_with_alpha(cr, 1.0);
    if (it.cell != 0) {
      // Black at about 0.56 leaves the cards behind the front one at 0x70/255, about 44 percent of
      // their brightness.
      cairo_set_source_rgba(cr, 0, 0, 0, 1 - 0x70 / 255.0);
      cairo_paint(cr);
    }
    cairo_restore(cr);
  }
  MockText font(dataTree);
  font.japanese("イラスト: VORTELAN DEVELOPMENT TEAM (ヴォルテラン)", 16, 210, 1.0);
  writeScreenPreview(previewDir(dataTree) + "/gallery_screen.png", screen, &font);
  cairo_surface_destroy(tex);
}

}  // namespace

// Failed checks do not stop the drawing, and the images are added to the outputs either way, so
// the caller has to consult the checks before relying on them.
void makeWallpapers(const std::string& dataTree, std::vector<Output>& outputs, Checks& checks) {
  Canvas sheet(kThumbsW, kThumbsH, kScreenAntialias);
  for (int i = 0; i < kWallpaperCount; ++i) {
    const std::string id = wallpaperId(i);
    for (const auto& size : kWallpaperSizes) {
      Canvas c(size.width, size.height, kScreenAntialias);
      renderScene(c, i);
      const std::string asset = "img/wp/" + id + "_" + size.suffix + ".png";
      toolkit::Image image = c.image();
      checks.sized(asset, image, size.width, size.height);
      checks.opaque(asset, "the picture", image, {0, 0, size.width, size.height});
      if (!c.ok()) checks.fail(asset, "cairo failed to draw it");
      if (size.width == 640) writePreview(previewDir(dataTree) + "/wallpaper_" + id + ".png", c);
      // The move gives the pixels away, so the checks on this image have to come before it.
      outputs.push_back({asset, std::move(image)});
    }
    const Rect cell = thumbCell(i);
    checks.inside(kThumbsAsset, "thumbnail " + std::to_string(i), cell, kThumbsW, kThumbsH);
    Canvas thumb(cell.w, cell.h, kScreenAntialias);
    // Rendered afresh from the recipe, not shrunk from a larger size, so the caption shade stays
    // on the thumbnail and out of the exported wallpapers.
    renderScene(thumb, i);
    shadeForCaption(thumb);
    sheet.paintCanvas(thumb, cell.x, cell.y);
  }
  checks.inside(kThumbsAsset, "the locked placeholder", kThumbPlaceholder, kThumbsW, kThumbsH);
  {
    std::vector<std::pair<std::string, Rect>> regions{{"the locked placeholder", kThumbPlaceholder},
                                                      {"the gallery background", kGalleryBackground}};
    for (int i = 0; i < kWallpaperCount; ++i) regions.push_back({"thumbnail " + std::to_string(i), thumbCell(i)});
    // Compares each pair of regions once, since a later paint would overwrite part of an earlier
    // one if two overlapped.
    for (std::size_t i = 0; i < regions.size(); ++i)
      for (std::size_t j = i + 1; j < regions.size(); ++j)
        checks.disjoint(kThumbsAsset, regions[i].first, regions[i].second, regions[j].first, regions[j].second);
  }
  checks.inside(kThumbsAsset, "the gallery background", kGalleryBackground, kThumbsW, kThumbsH);
  Canvas lock(kThumbPlaceholder.w, kThumbPlaceholder.h, kScreenAntialias);
  placeholder(lock);
  sheet.paintCanvas(lock, kThumbPlaceholder.x, kThumbPlaceholder.y);
  Canvas hall(kGalleryBackground.w, kGalleryBackground.h, kScreenAntialias);
  galleryBackground(hall);
  sheet.paintCanvas(hall, kGalleryBackground.x, kGalleryBackground.y);

  toolkit::Image image = sheet.image();
  for (int i = 0; i < kWallpaperCount; ++i)
    checks.opaque(kThumbsAsset, "thumbnail " + std::to_string(i), image, thumbCell(i));
  checks.opaque(kThumbsAsset, "the locked placeholder", image, kThumbPlaceholder);
  checks.opaque(kThumbsAsset, "the gallery background", image, kGalleryBackground);
  if (!sheet.ok()) checks.fail(kThumbsAsset, "cairo failed to draw it");
  writePreview(previewDir(dataTree) + "/wallpaper_thumbs.png", sheet);
  writeGalleryPreview(dataTree, image);
  writeMachinesPreview(dataTree);
  // Changes the image in place, so it runs after the checks and the gallery preview have read the
  // pixels as drawn.
  toolkit::bleedColour(image);
  outputs.push_back({kThumbsAsset, std::move(image)});
}

}  // namespace art
