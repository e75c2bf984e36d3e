#pragma once
// Writing the generators' pictures: straight-alpha RGBA PNGs, written with the one atomic
// file writer (formats/whole_file.h), so that a failed run never leaves a half-written file.
#include <cstdint>
#include <string>
#include <vector>

namespace toolkit {

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // straight alpha, rows top first
  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
};

// Converts a cairo ARGB32 surface's bytes (premultiplied, native-endian words) to straight RGBA.
Image fromCairo(const unsigned char* data, int width, int height, int stride);
// Gives fully transparent texels the colour of a neighbouring opaque one (no dark fringes).
void bleedColour(Image& image);
// False (with a message on stderr naming the file) when it cannot be written.
bool writePng(const std::string& path, const Image& image);
// Creates the directories leading to `path`.
bool makeParentDirectories(const std::string& path);
// Other files are written with formats::writeFileAtomic (formats/whole_file.h).

}  // namespace toolkit
