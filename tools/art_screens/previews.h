#pragma once
// Review pictures (not shipped): the screens as the game will compose them, with the
// game's own texts mocked in. The fonts come from the data tree when they are there: the
// main font img/font1.png and the Japanese font sprite font/qxj.lfd + font/qxj_00.lag
// (drawn at the 640 x 480 output size, as the game draws it). Without them stand-ins are
// used: the packaged gothic face at about the same sizes.
#include <map>
#include <string>
#include <vector>

#include "art_screens/paint.h"

namespace art {

class MockText {
 public:
  explicit MockText(const std::string& dataTree);
  ~MockText();
  MockText(const MockText&) = delete;
  MockText& operator=(const MockText&) = delete;

  bool realFont() const { return font_ != nullptr; }
  // The 8 x 8 main font: drawText and drawTextCentred of the game, ARGB colours.
  void text(cairo_t* cr, const std::string& s, double x, double y, unsigned argb) const;
  void centred(cairo_t* cr, const std::string& s, double x, double y, unsigned argb) const;
  // Japanese lines from (x, y) top left, letter spacing -3, "\n" starts a line. They are
  // drawn at the output size when the screen is written (writeScreenPreview).
  void japanese(const std::string& utf8, double x, double y, double alpha);
  bool realJapanese() const { return atlas_ != nullptr; }
  // Draws the queued Japanese lines onto a 640 x 480 output canvas and forgets them.
  void drawJapanese(cairo_t* output);

 private:
  struct Glyph {
    int x, y, w, h, dx, dy, advance;
  };
  struct Line {
    std::string text;
    double x, y, alpha;
  };
  void loadSprite(const std::string& dataTree);
  cairo_surface_t* font_ = nullptr;
  cairo_surface_t* atlas_ = nullptr;
  int spriteScale_ = 2, lineHeight_ = 28;
  std::map<std::uint32_t, Glyph> glyphs_;
  std::vector<Line> pending_;
};

// A 320 x 240 screen canvas written at twice its size with square pixels, as the game shows
// it, with the Japanese lines `text` has queued drawn over it at that size.
bool writeScreenPreview(const std::string& path, const Canvas& screen, MockText* text = nullptr);
// Any canvas as it is.
bool writePreview(const std::string& path, const Canvas& canvas);

// Loads a PNG into a premultiplied cairo surface (null when it cannot be read).
cairo_surface_t* loadSurface(const std::string& path);
// Wraps an Image (straight alpha) as a premultiplied cairo surface.
cairo_surface_t* surfaceFromImage(const toolkit::Image& image);

}  // namespace art
