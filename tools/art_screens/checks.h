#pragma once
// The checks every screen picture passes before it is written: its rectangles lie inside
// it, hold something, and nothing the game needs falls outside them. A failed check names
// the asset; the generator then writes nothing at all.
#include <string>
#include <vector>

#include "art_screens/layout.h"
#include "toolkit/png_out.h"

namespace art {

class Checks {
 public:
  // Fails unless `r` lies inside an image of w x h and is not empty.
  void inside(const std::string& asset, const std::string& what, Rect r, int w, int h);
  // Fails unless at least `minShare` of the rectangle's texels are visible (alpha > 16).
  void hasContent(const std::string& asset, const std::string& what, const toolkit::Image& image, Rect r,
                  double minShare);
  // Fails unless every texel of the rectangle is opaque (full-bleed pictures).
  void opaque(const std::string& asset, const std::string& what, const toolkit::Image& image, Rect r);
  // Fails when the drawing runs into the rectangle's outermost texels (alpha of `limit` or
  // more there): it would show a hard cut where the game places the rectangle on its own.
  void fadesBeforeEdge(const std::string& asset, const std::string& what, const toolkit::Image& image, Rect r,
                       int limit);
  void sized(const std::string& asset, const toolkit::Image& image, int w, int h);
  void disjoint(const std::string& asset, const std::string& a, Rect ra, const std::string& b, Rect rb);
  void fail(const std::string& asset, const std::string& why);

  bool passed() const { return errors_.empty(); }
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  std::vector<std::string> errors_;
};

// Share of the texels of `r` whose alpha is above `threshold`.
double visibleShare(const toolkit::Image& image, Rect r, int threshold = 16);

// A picture with its place in the data tree.
struct Output {
  std::string path;  // relative to the data tree, e.g. "img/title.png"
  toolkit::Image image;
};

// Writes every output (each atomically) when the checks passed; otherwise reports every
// failure on stderr and writes nothing. Returns the process exit code.
int writeAll(const std::string& dataTree, const std::vector<Output>& outputs, const Checks& checks);

// Where the previews go: $VT_PREVIEW_DIR, else <data tree>/../previews.
std::string previewDir(const std::string& dataTree);

}  // namespace art
