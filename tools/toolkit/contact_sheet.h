#pragma once
// Contact sheets: a texture drawn enlarged over a checkerboard with every frame rectangle
// outlined and labelled, for reviewing the art. They are previews, never shipped.
#include <string>
#include <vector>

#include "toolkit/png_out.h"

namespace toolkit {

struct LabelledRect {
  int x = 0, y = 0, w = 0, h = 0;
  std::string label;  // usually the frame number
};

// Where previews go: the directory named by VT_PREVIEW_DIR (the build sets it to
// build/previews/), or "" when it is not set (then nothing is written).
std::string previewDirectory();

// Writes <preview directory>/<name>.png; the texture is enlarged by a whole factor so that
// small frames stay readable. Returns true when written or when previews are off; false
// (with a message naming the file) when the sheet cannot be written.
bool writeContactSheet(const std::string& name, const Image& texture, const std::vector<LabelledRect>& rects);

}  // namespace toolkit
