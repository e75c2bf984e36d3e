// img/title.png: the twelve logo pieces cut from the assembled logo, and the key picture
// that fades in behind them.
#include "formats/shipped_files.h"
#include "art_screens/recipes.h"

#include <cmath>

#include "art_screens/craft.h"
#include "art_screens/logo.h"
#include "art_screens/previews.h"
#include "art_screens/scenery.h"

namespace art {

namespace {

constexpr const char* kAsset = formats::shipped("img/title.png");
// The logo is drawn at this many texels per screen pixel, so that the half-pixel places of
// the pieces fall on whole texels.
constexpr int kLogoDetail = 2;

// The key picture, 288 x 201: the two craft climbing out of a dusk sea towards the sun
// that sets behind the logo.
void drawKeyPicture(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = kTitlePicture.w, h = kTitlePicture.h, horizon = 128;
  verticalGradient(cr, w, 0, horizon, {{0, palette::outline}, {0.3, palette::skyDeep},
                                       {0.62, palette::skyMid}, {0.84, hex("#7a5a8e")},
                                       {0.95, hex("#e07a5a")}, {1, palette::fireYellow}});
  stars(cr, w, 60, 60, 71);
  sun(cr, 144, horizon - 4, 15, palette::fireWhite, palette::fireOrange, 7);
  cloudStreak(cr, 10, 104, 120, 7, hex("#ffb070"), 0.5);
  cloudStreak(cr, 170, 98, 110, 6, hex("#ffb070"), 0.45);
  cloudStreak(cr, 40, 80, 90, 5, hex("#c07aa0"), 0.35);
  cloudStreak(cr, 190, 70, 80, 4, hex("#9a7ab0"), 0.3);
  // Far coast on the right, headland cliffs on the left.
  ridge(cr, w, horizon + 1, 10, horizon + 2, 13, hex("#3a3050"), hex("#4a3a58"), 0.6);
  sea(cr, w, horizon, h, hex("#c06a50"), palette::outline, 144, palette::fireYellow, 0.9, 29);
  headland(cr, -4, 62, horizon + 4, 36, h, 17, hex("#2a2440"), palette::outline);
  headland(cr, 292, 240, horizon + 3, 28, h, 23, hex("#2a2440"), palette::outline);
  // Darker water in front, so the menu over it stays easy to read.
  cairo_pattern_t* front = cairo_pattern_create_linear(0, horizon + 14, 0, h);
  addStop(front, 0, palette::outline, 0);
  addStop(front, 0.5, palette::outline, 0.55);
  addStop(front, 1, palette::outline, 0.8);
  cairo_set_source(cr, front);
  cairo_rectangle(cr, 0, horizon, w, h - horizon);
  cairo_fill(cr);
  cairo_pattern_destroy(front);
  // The pair climbs from the lower right towards the upper left, trails glowing in the sun.
  contrail(cr, 300, 150, 260, 110, 235, 70, 214, 36, 3.0, hex("#ffe0c0"), 0.7);
  contrail(cr, 300, 175, 270, 130, 255, 88, 244, 50, 3.0, hex("#ffe0c0"), 0.6);
  cairo_save(cr);
  place(cr, 212, 32, -0.45, 0.24);
  drawCraft(cr, CraftKind::Tovali, -0.45);
  cairo_restore(cr);
  cairo_save(cr);
  place(cr, 243, 46, -0.35, 0.24);
  drawCraft(cr, CraftKind::Suneka, -0.35);
  cairo_restore(cr);
  // Soft edges: the picture melts into the black screen around it.
  Canvas mask(c.width(), c.height(), kScreenAntialias);
  cairo_set_source_rgba(mask.cr(), 1, 1, 1, 1);
  roundRect(mask.cr(), 10, 10, w - 20, h - 20, 8);
  cairo_fill(mask.cr());
  toolkit::boxBlur(mask.surface(), 9);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
  cairo_set_source_surface(cr, mask.surface(), 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}

// Averages kLogoDetail x kLogoDetail blocks of premultiplied pixels from `src` (origin at
// device (sx, sy)) into the w x h block of `dst` at (dx, dy).
void downsampleInto(const Canvas& src, int sx, int sy, Canvas& dst, int dx, int dy, int w, int h) {
  cairo_surface_flush(src.surface());
  cairo_surface_flush(dst.surface());
  const unsigned char* s = cairo_image_surface_get_data(src.surface());
  unsigned char* d = cairo_image_surface_get_data(dst.surface());
  const int ss = cairo_image_surface_get_stride(src.surface()), ds = cairo_image_surface_get_stride(dst.surface());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      unsigned sum[4] = {0, 0, 0, 0};
      for (int j = 0; j < kLogoDetail; ++j) {
        for (int i = 0; i < kLogoDetail; ++i) {
          const int px = sx + x * kLogoDetail + i, py = sy + y * kLogoDetail + j;
          if (px < 0 || py < 0 || px >= src.width() || py >= src.height()) continue;
          const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(s + static_cast<std::size_t>(py) * ss)[px];
          for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 0xFF;
        }
      }
      std::uint32_t out = 0;
      const unsigned n = kLogoDetail * kLogoDetail;
      for (int c = 0; c < 4; ++c) out |= ((sum[c] + n / 2) / n) << (8 * c);
      reinterpret_cast<std::uint32_t*>(d + static_cast<std::size_t>(dy + y) * ds)[dx + x] = out;
    }
  }
  cairo_surface_mark_dirty(dst.surface());
}

// Where piece i lies on the detailed logo canvas.
Rect detailedRect(const LogoPiece& p) {
  return {static_cast<int>(std::lround(pieceScreenLeft(p) * kLogoDetail)),
          static_cast<int>(std::lround(pieceScreenTop(p) * kLogoDetail)), p.source.w * kLogoDetail,
          p.source.h * kLogoDetail};
}

// Every visible texel of the assembled logo must lie under some piece, or the title
// screen would lose it.
void checkLogoCovered(const toolkit::Image& logo, Checks& checks) {
  long lost = 0;
  int lostX = 0, lostY = 0;
  for (int y = 0; y < logo.height; ++y) {
    for (int x = 0; x < logo.width; ++x) {
      if (logo.rgba[(static_cast<std::size_t>(y) * logo.width + x) * 4 + 3] <= 8) continue;
      bool covered = false;
      for (const auto& p : kLogoPieces) {
        const Rect r = detailedRect(p);
        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) {
          covered = true;
          break;
        }
      }
      if (!covered && lost++ == 0) {
        lostX = x / kLogoDetail;
        lostY = y / kLogoDetail;
      }
    }
  }
  if (lost > 0)
    checks.fail(kAsset, "the logo would be cut off outside its pieces (" + std::to_string(lost) +
                            " texels, first at screen " + std::to_string(lostX) + ", " + std::to_string(lostY) + ")");
}

void writeTitlePreview(const std::string& dataTree, const std::string& previews, const toolkit::Image& title) {
  Canvas screen(kScreenW, kScreenH, kScreenAntialias);
  cairo_t* cr = screen.cr();
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  cairo_surface_t* tex = surfaceFromImage(title);
  // The picture centred on (160, 110), then each piece centred on (160 + x, 110 + y).
  auto blit = [&](Rect src, double left, double top) {
    cairo_save(cr);
    cairo_rectangle(cr, left, top, src.w, src.h);
    cairo_clip(cr);
    cairo_set_source_surface(cr, tex, left - src.x, top - src.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
  };
  blit(kTitlePicture, kLogoCentreX - kTitlePicture.w / 2.0, kLogoCentreY - kTitlePicture.h / 2.0);
  for (const auto& p : kLogoPieces) blit(p.source, pieceScreenLeft(p), pieceScreenTop(p));
  cairo_surface_destroy(tex);
  writeScreenPreview(previews + "/title_logo.png", screen);
  // The same with the texts the title screen draws over it.
  MockText font(dataTree);
  font.text(cr, "SCORE", 16, 16, 0xFF00C0FF);
  font.text(cr, "TOP", 160, 16, 0xFF00C0FF);
  font.text(cr, "         0", 64, 16, 0xFFFFFFE0);
  font.text(cr, "   5000000", 192, 16, 0xFFFFFFE0);
  const char* items[] = {"START", "STAGE", "OPTIONS", "EXTRA MENU", "QUIT GAME"};
  for (int i = 0; i < 5; ++i) font.centred(cr, items[i], 160, 168 + 8 * i, i == 0 ? 0xFFFF7F00 : 0xFFFFFFFF);
  font.text(cr, "1", 192, 172, 0xFF00FF00);
  font.text(cr, "VORTELAN DEVELOPMENT TEAM", 160 - 100, 224, 0xFFFF0000);
  writeScreenPreview(previews + "/title_screen.png", screen);
}

}  // namespace

void makeTitle(const std::string& dataTree, std::vector<Output>& outputs, Checks& checks) {
  Canvas title(kTitleW, kTitleH, kScreenAntialias);
  for (std::size_t i = 0; i < kLogoPieces.size(); ++i)
    checks.inside(kAsset, "logo piece " + std::to_string(i), kLogoPieces[i].source, kTitleW, kTitleH);
  checks.inside(kAsset, "the key picture", kTitlePicture, kTitleW, kTitleH);
  for (std::size_t i = 0; i < kLogoPieces.size(); ++i) {
    checks.disjoint(kAsset, "logo piece " + std::to_string(i), kLogoPieces[i].source, "the key picture",
                    kTitlePicture);
    for (std::size_t j = i + 1; j < kLogoPieces.size(); ++j)
      checks.disjoint(kAsset, "logo piece " + std::to_string(i), kLogoPieces[i].source,
                      "logo piece " + std::to_string(j), kLogoPieces[j].source);
  }
  if (!checks.passed()) return;

  Canvas logo(kScreenW * kLogoDetail, kScreenH * kLogoDetail, kScreenAntialias);
  cairo_scale(logo.cr(), kLogoDetail, kLogoDetail);
  drawLogo(logo, kLogoDetail);
  checkLogoCovered(logo.image(), checks);
  for (const auto& p : kLogoPieces) {
    const Rect r = detailedRect(p);
    downsampleInto(logo, r.x, r.y, title, p.source.x, p.source.y, p.source.w, p.source.h);
  }

  Canvas picture(kTitlePicture.w, kTitlePicture.h, kScreenAntialias);
  drawKeyPicture(picture);
  title.paintCanvas(picture, kTitlePicture.x, kTitlePicture.y);

  toolkit::Image image = title.image();
  for (std::size_t i = 0; i < kLogoPieces.size(); ++i) {
    checks.hasContent(kAsset, "logo piece " + std::to_string(i), image, kLogoPieces[i].source, 0.05);
    checks.fadesBeforeEdge(kAsset, "logo piece " + std::to_string(i), image, kLogoPieces[i].source, 48);
  }
  checks.hasContent(kAsset, "the key picture", image, kTitlePicture, 0.8);
  if (!title.ok()) checks.fail(kAsset, "cairo failed to draw it");
  writeTitlePreview(dataTree, previewDir(dataTree), image);
  toolkit::bleedColour(image);
  outputs.push_back({kAsset, std::move(image)});
}

}  // namespace art
