#pragma once
// Decoded pictures of the data tree for the screen-picture tests.
#include <cstdint>
#include <string>
#include <vector>

namespace art_test {

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // straight alpha, rows top first
  bool loaded() const { return width > 0; }
  const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// The generated data tree the tests read.
std::string dataTree();
// Loads <data tree>/<path>; an empty Picture when the file is missing or unreadable.
Picture loadPicture(const std::string& path);
// Box-averages the w x h block at (x, y) of `p` down to outW x outH (colour weighted by alpha).
Picture downscale(const Picture& p, int x, int y, int w, int h, int outW, int outH);
// Mean absolute difference of the colour channels, 0..255.
double meanDifference(const Picture& a, const Picture& b);

}  // namespace art_test
