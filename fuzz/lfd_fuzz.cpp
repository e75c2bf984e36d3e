// The LFD reader on arbitrary bytes: a table it accepts must keep every promise the
// format makes (sorted code points, rectangles inside the atlas), find must agree, and the
// writer must give back exactly the bytes that were read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <vector>

#include "formats/lfd.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  formats::lfd::Table table;
  if (!formats::lfd::read(data, size, table)) {
    if (!table.glyphs.empty()) std::abort();  // a refused table leaves `out` untouched
    return 0;
  }
  if (table.scale < 1 || size != 16 + 16 * table.glyphs.size()) std::abort();
  for (std::size_t i = 0; i < table.glyphs.size(); ++i) {
    const auto& g = table.glyphs[i];
    if (i > 0 && g.codePoint <= table.glyphs[i - 1].codePoint) std::abort();
    if (g.x + g.w > table.atlasWidth || g.y + g.h > table.atlasHeight) std::abort();
    if (table.find(g.codePoint) != &g) std::abort();
    if (table.find(g.codePoint + 1) && (i + 1 >= table.glyphs.size() || table.glyphs[i + 1].codePoint != g.codePoint + 1))
      std::abort();
  }
  std::vector<std::uint8_t> again;
  if (!formats::lfd::write(table, again) || again.size() != size || !std::equal(again.begin(), again.end(), data))
    std::abort();
  return 0;
}
