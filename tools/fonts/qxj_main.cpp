// font_qxj <data tree> <outline font>
// Writes the Japanese font sprite font/qxj.lfd + font/qxj_00.lag, and a preview of two
// help lines as the game places them (build/previews/qxj_sample.png).
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "charset.h"
#include "formats/shipped_files.h"
#include "formats/whole_file.h"
#include "glyph_atlas.h"
#include "toolkit/contact_sheet.h"
#include "toolkit/png_out.h"

namespace {

// Both names are compile-time constants, used as output paths below the data tree; the first also
// opens the error messages.
constexpr const char* kLfdName = formats::shipped("font/qxj.lfd");
constexpr const char* kLagName = formats::shipped("font/qxj_00.lag");

// The help line of the menus stands at (16, 210) on the virtual screen; the game draws it
// with letter spacing -3. Two sample lines, drawn the same way at the 2x output scale, show
// that two lines fit the bottom of the screen.
bool writeSample(const fonts::Atlas& atlas, const fonts::AtlasLayout& layout) {
  if (toolkit::previewDirectory().empty()) return true;
  const std::vector<std::string> lines = {
      "\xE2\x80\xBB\xE3\x81\x93\xE3\x81\x93\xE3\x81\xAE\xE3\x82\xAA\xE3\x83\x97\xE3\x82\xB7\xE3\x83\xA7"
      "\xE3\x83\xB3\xE3\x81\xAF\xE3\x83\x97\xE3\x83\xAD\xE3\x82\xB0\xE3\x83\xA9\xE3\x83\xA0\xE7\xB5\x82"
      "\xE4\xBA\x86\xE3\x81\xA7\xE3\x83\xAA\xE3\x82\xBB\xE3\x83\x83\xE3\x83\x88\xE3\x81\x95\xE3\x82\x8C"
      "\xE3\x81\xBE\xE3\x81\x99",
      "REVERSE\xE3\x81\xAB\xE3\x81\x99\xE3\x82\x8B\xE3\x81\xA8\xE4\xB8\x8A\xE5\x85\xA5\xE5\x8A\x9B\xE3\x81"
      "\xA7\xE4\xB8\x8A\xE3\x81\xAB\xE3\x80\x81\xE4\xB8\x8B\xE5\x85\xA5\xE5\x8A\x9B\xE3\x81\xA7\xE4\xB8\x8B"
      "\xE3\x81\xAB\xE7\xA7\xBB\xE5\x8B\x95\xE3\x81\x97\xE3\x81\xBE\xE3\x81\x99"};
  toolkit::Image image(640, 480);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * 640 + x) * 4];
      // The guide lines cross at the text's starting point, the virtual position (16, 210) doubled
      // to (32, 420).
      const bool guide = y == 420 || x == 32;
      p[0] = guide ? 120 : 28;
      p[1] = guide ? 60 : 47;
      p[2] = guide ? 60 : 90;
      p[3] = 255;
    }
  }
  // Three virtual pixels are six texels at the 2x scale. This cancels the default extraAdvance of
  // 6, so a glyph stored with advance 28 moves the pen by 22.
  constexpr int kSpacingTexels = -3 * 2;
  int lineTop = 420;
  for (const std::string& line : lines) {
    std::set<std::uint32_t> unused;
    int pen = 32;
    // Decode one character at a time to keep the order of the text.
    for (std::size_t i = 0; i < line.size();) {
      std::size_t length = 1;
      const auto c = static_cast<unsigned char>(line[i]);
      // The lead byte alone gives the length, tested from the highest range down. That is enough
      // for the fixed UTF-8 literals above.
      if (c >= 0xF0) length = 4;
      else if (c >= 0xE0) length = 3;
      else if (c >= 0xC0) length = 2;
      std::set<std::uint32_t> one;
      int malformed = 0;
      // ASCII keeps this value, because collectNonAscii does not report it. Longer sequences are
      // passed to it one at a time, since a whole line would come back as a set, sorted and
      // without repeats.
      std::uint32_t cp = c;
      if (length > 1) {
        fonts::collectNonAscii(line.substr(i, length), one, malformed);
        if (!one.empty()) cp = *one.begin();
      }
      i += length;
      const fonts::AtlasGlyph* g = nullptr;
      for (const fonts::AtlasGlyph& candidate : atlas.glyphs) {
        if (candidate.codePoint == cp) g = &candidate;
      }
      // A character without a glyph leaves a gap of half a line height less the spacing: 28 / 2 -
      // 6 = 8 texels.
      if (g == nullptr) {
        pen += layout.lineHeight / 2 + kSpacingTexels;
        continue;
      }
      for (int y = 0; y < g->h; ++y) {
        for (int x = 0; x < g->w; ++x) {
          const int dx = pen + g->offsetX + x, dy = lineTop + g->offsetY + y;
          if (dx < 0 || dy < 0 || dx >= 640 || dy >= 480) continue;
          // Coverage is in the atlas's alpha channel, and it serves as the weight of white over
          // the background.
          const unsigned a = atlas.image.rgba[((static_cast<std::size_t>(g->y + y)) * atlas.image.width + g->x + x) * 4 + 3];
          std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(dy) * 640 + dx) * 4];
          for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>((255 * a + p[k] * (255 - a)) / 255);
        }
      }
      pen += g->advance + kSpacingTexels;
    }
    // The second line starts at 420 + 28 = 448 and its line box ends at 476, just inside the 480
    // rows.
    lineTop += layout.lineHeight;
  }
  return toolkit::writePng(toolkit::previewDirectory() + "/qxj_sample.png", image);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: font_qxj <data tree> <outline font>\n");
    return 2;
  }
  const std::string tree = argv[1], fontPath = argv[2];

  // Characters used by the program are kept apart from the full wish list so that the warning
  // further down can tell them from table characters nobody has written yet.
  std::set<std::uint32_t> wanted, fromSources;
  // Printable ASCII is added by hand because the source scan gathers only non-ASCII characters.
  for (std::uint32_t c = 0x20; c <= 0x7E; ++c) wanted.insert(c);
  // Full-width punctuation, symbols, digits and Latin (rows 1-3), kana (4-5), level-1 kanji (16-47).
  if (!fonts::collectJisRows(1, 5, wanted) || !fonts::collectJisRows(16, 47, wanted)) {
    std::fprintf(stderr, "%s: iconv cannot convert from EUC-JP\n", kLfdName);
    return 1;
  }
  std::string error;
  // The roots are relative, so the tool has to be started in the directory that holds both;
  // otherwise the scan fails with "not a directory".
  if (!fonts::collectFromSources({"src", "content"}, {".h", ".cpp", ".lua"}, fromSources, error)) {
    std::fprintf(stderr, "%s: %s\n", kLfdName, error.c_str());
    return 1;
  }
  wanted.insert(fromSources.begin(), fromSources.end());

  const fonts::AtlasLayout layout;
  fonts::Atlas atlas;
  if (!fonts::buildAtlas(fontPath, wanted, layout, atlas, error)) {
    std::fprintf(stderr, "%s: %s\n", kLfdName, error.c_str());
    return 1;
  }
  if (atlas.glyphs.size() > 65536) {
    std::fprintf(stderr, "%s: more than 65536 glyphs\n", kLfdName);
    return 1;
  }
  // A missing glyph is only a warning, and only for characters found in the sources. Gaps among
  // the table rows pass silently, and the font is still written.
  for (std::uint32_t cp : atlas.missing) {
    if (fromSources.count(cp) != 0) {
      std::fprintf(stderr, "%s: warning: U+%04X is written in the sources but %s has no glyph for it\n", kLfdName,
                   cp, fontPath.c_str());
    }
  }
  std::vector<std::uint8_t> lfd;
  // The table is encoded in memory before anything is written, so one that does not fit leaves the
  // existing files alone.
  if (!formats::lfd::write(fonts::lfdTable(atlas, layout), lfd)) {
    std::fprintf(stderr, "%s: the glyph table does not fit the LFD format\n", kLfdName);
    return 1;
  }
  // The image goes first, and the table is written only if that succeeded, so a failed image write
  // does not put a new table beside an old image.
  if (!toolkit::writePng(tree + "/" + kLagName, atlas.image) || !formats::writeFileAtomic(tree + "/" + kLfdName, lfd)) {
    return 1;
  }
  // The sample comes last: if it fails the exit code is 1, although both font files are already in
  // place.
  if (!writeSample(atlas, layout)) {
    std::fprintf(stderr, "%s: the preview could not be written\n", kLfdName);
    return 1;
  }
  return 0;
}
