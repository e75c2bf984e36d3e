#pragma once
// Review pictures (not shipped): the screens as the game will compose them, with the
// game's own texts mocked in. The main font comes from the data tree when it is there
// (img/font1.png); otherwise a stand-in face is used. Japanese texts are set with the
// packaged gothic face at the size and letter spacing the game's font sprite uses.
#include <string>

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
  // Japanese lines from (x, y) top left, letter spacing -3, "\n" starts a line.
  void japanese(cairo_t* cr, const std::string& utf8, double x, double y, double alpha) const;

 private:
  cairo_surface_t* font_ = nullptr;
};

// A 320 x 240 screen canvas written at twice its size with square pixels, as the game shows it.
bool writeScreenPreview(const std::string& path, const Canvas& screen);
// Any canvas as it is.
bool writePreview(const std::string& path, const Canvas& canvas);

// Loads a PNG into a premultiplied cairo surface (null when it cannot be read).
cairo_surface_t* loadSurface(const std::string& path);
// Wraps an Image (straight alpha) as a premultiplied cairo surface.
cairo_surface_t* surfaceFromImage(const toolkit::Image& image);

}  // namespace art
