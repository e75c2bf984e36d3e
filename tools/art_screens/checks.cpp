/*
 * Collects failed checks as text lines and lets pictures be written only when there are none. A
 * check records its failure and returns rather than stopping, so one run can report several
 * problems. The checks must therefore all have run before the writing step is given the list. The
 * visibility checks share one function that measures how much of a rectangle is drawn.
 */
#include "art_screens/checks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace art {

void Checks::fail(const std::string& asset, const std::string& why) { errors_.push_back(asset + ": " + why); }

void Checks::inside(const std::string& asset, const std::string& what, Rect r, int w, int h) {
  if (r.w <= 0 || r.h <= 0) {
    fail(asset, what + " is an empty rectangle");
  } else if (r.x < 0 || r.y < 0 || r.x + r.w > w || r.y + r.h > h) {
    fail(asset, what + " (" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) +
                    " x " + std::to_string(r.h) + ") would be cut off by the " + std::to_string(w) + " x " +
                    std::to_string(h) + " image");
  }
}

// Texels outside the image leave both counts, so a rectangle that sticks out is judged by its
// inner part. With no texel inside, the share is 0.
double visibleShare(const toolkit::Image& image, Rect r, int threshold) {
  long visible = 0, total = 0;
  for (int y = r.y; y < r.y + r.h; ++y) {
    for (int x = r.x; x < r.x + r.w; ++x) {
      if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
      ++total;
      // Rows are packed without padding at four bytes per texel, and byte 3 is alpha. A texel
      // equal to the threshold does not count.
      if (image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] > threshold) ++visible;
    }
  }
  return total ? static_cast<double>(visible) / static_cast<double>(total) : 0.0;
}

void Checks::hasContent(const std::string& asset, const std::string& what, const toolkit::Image& image, Rect r,
                        double minShare) {
  const double share = visibleShare(image, r);
  // The percentage is cut, not rounded: a share of 0.078 is reported as 7%.
  if (share < minShare)
    fail(asset, what + " is nearly empty (" + std::to_string(static_cast<int>(share * 100)) + "% drawn)");
}

void Checks::opaque(const std::string& asset, const std::string& what, const toolkit::Image& image, Rect r) {
  // Above 254 leaves only alpha 255, so a single weaker texel brings the share below 1. An empty
  // rectangle fails as well.
  if (visibleShare(image, r, 254) < 1.0) fail(asset, what + " has see-through texels");
}

void Checks::fadesBeforeEdge(const std::string& asset, const std::string& what, const toolkit::Image& image,
                             Rect r, int limit) {
  // Reads without a bounds test, so the rectangle must be non-empty and lie within the image.
  auto alpha = [&](int x, int y) { return static_cast<int>(image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3]); };
  int strongest = 0;
  // Top and bottom rows first, then the left and right columns. Corners are read twice, which does
  // not affect a maximum.
  for (int x = r.x; x < r.x + r.w; ++x) strongest = std::max({strongest, alpha(x, r.y), alpha(x, r.y + r.h - 1)});
  for (int y = r.y; y < r.y + r.h; ++y) strongest = std::max({strongest, alpha(r.x, y), alpha(r.x + r.w - 1, y)});
  if (strongest >= limit) fail(asset, what + " is cut off at its edge");
}

void Checks::sized(const std::string& asset, const toolkit::Image& image, int w, int h) {
  if (image.width != w || image.height != h)
    fail(asset, "is " + std::to_string(image.width) + " x " + std::to_string(image.height) + ", not " +
                    std::to_string(w) + " x " + std::to_string(h));
}

void Checks::disjoint(const std::string& asset, const std::string& a, Rect ra, const std::string& b, Rect rb) {
  // Touching edges count as apart: a rectangle at x 0 with width 64 does not overlap one starting
  // at x 64.
  const bool apart = ra.x + ra.w <= rb.x || rb.x + rb.w <= ra.x || ra.y + ra.h <= rb.y || rb.y + rb.h <= ra.y;
  if (!apart) fail(asset, a + " overlaps " + b);
}

int writeAll(const std::string& dataTree, const std::vector<Output>& outputs, const Checks& checks) {
  if (!checks.passed()) {
    for (const auto& e : checks.errors()) std::fprintf(stderr, "%s\n", e.c_str());
    std::fprintf(stderr, "art_screens: nothing written\n");
    return 1;
  }
  // Files are written in order and the first failure ends the run, leaving the earlier ones in
  // place.
  for (const auto& o : outputs) {
    const std::string path = dataTree + "/" + o.path;
    if (!toolkit::makeParentDirectories(path) || !toolkit::writePng(path, o.image)) {
      std::fprintf(stderr, "%s: cannot be written\n", o.path.c_str());
      return 1;
    }
  }
  return 0;
}

std::string previewDir(const std::string& dataTree) {
  // An empty variable is treated like an unset one. The fallback sits beside the data tree:
  // "build/data" gives "build/previews".
  if (const char* env = std::getenv("VT_PREVIEW_DIR"); env && *env) return env;
  return (std::filesystem::path(dataTree).parent_path() / "previews").string();
}

}  // namespace art
