/*
 * Turns image files into RGBA pixels, averages blocks of them onto a smaller grid and measures how
 * far two grids differ in colour. Pictures of unequal size become comparable once both are
 * averaged onto the same grid. A failed load yields zero size and no pixels, which the difference
 * reports as 255, its largest value.
 */
#include "art_screens/support/picture.h"

#include <cmath>
#include <cstdlib>

#include <stb/stb_image.h>

namespace art_test {

std::string dataTree() { return VT_ART_DATA_TREE; }

Picture loadPicture(const std::string& path) {
  Picture p;
  int n = 0;
  const std::string full = dataTree() + "/" + path;
  // The 4 forces RGBA whatever the file holds; n receives the file's own channel count and is not
  // used.
  stbi_uc* px = stbi_load(full.c_str(), &p.width, &p.height, &n, 4);
  if (!px) {
    p.width = p.height = 0;
    return p;
  }
  p.rgba.assign(px, px + static_cast<std::size_t>(p.width) * p.height * 4);
  stbi_image_free(px);
  return p;
}

Picture downscale(const Picture& p, int x, int y, int w, int h, int outW, int outH) {
  Picture out;
  out.width = outW;
  out.height = outH;
  out.rgba.assign(static_cast<std::size_t>(outW) * outH * 4, 0);
  for (int oy = 0; oy < outH; ++oy) {
    for (int ox = 0; ox < outW; ++ox) {
      // Neighbouring cells share a bound, so no source pixel is counted twice: 256 columns onto
      // 160 give cell 0 column 0 and cell 1 columns 1 and 2.
      const int x0 = x + ox * w / outW, x1 = x + (ox + 1) * w / outW;
      const int y0 = y + oy * h / outH, y1 = y + (oy + 1) * h / outH;
      double sum[4] = {0, 0, 0, 0};
      int n = 0;
      for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
          const std::uint8_t* s = p.at(sx, sy);
          const double a = s[3] / 255.0;
          for (int c = 0; c < 3; ++c) sum[c] += s[c] * a;
          sum[3] += a;
          ++n;
        }
      }
      std::uint8_t* o = &out.rgba[(static_cast<std::size_t>(oy) * outW + ox) * 4];
      for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>(sum[3] > 0 ? std::lround(sum[c] / sum[3]) : 0);
      o[3] = static_cast<std::uint8_t>(n ? std::lround(255.0 * sum[3] / n) : 0);
    }
  }
  return out;
}

double meanDifference(const Picture& a, const Picture& b) {
  if (a.width != b.width || a.height != b.height || a.rgba.empty()) return 255.0;
  double sum = 0;
  for (std::size_t i = 0; i < a.rgba.size(); ++i) {
    if (i % 4 == 3) continue;
    sum += std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i]));
  }
  // Alpha bytes were skipped, so three quarters of the bytes count.
  return sum / (static_cast<double>(a.rgba.size()) * 0.75);
}

}  // namespace art_test
