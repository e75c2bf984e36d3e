// vt_sky <data tree>
// Writes the stage backgrounds mesh/bg01.x ... mesh/bg18.x, each a dome around the eye
// with its own texture mesh/bgNN.png beside it, and the previews: each texture on its own
// and one sheet of all the skies.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "formats/shipped_files.h"
#include "formats/whole_file.h"
#include "sky/dome_mesh.h"
#include "sky/sky_recipes.h"
#include "toolkit/contact_sheet.h"
#include "toolkit/png_out.h"

namespace {

// Threads painting at once: the build runs other generators beside this one.
constexpr int kPainters = 4;

struct Painted {
  std::string stem;  // "bg01"
  toolkit::Image texture;
};

// The files this program makes are those the list of shipped files names under it.
bool listedAsOurs(const std::string& name) {
  for (const formats::ShippedFile& f : formats::kShippedFiles) {
    if (name == f.name) return std::string(f.madeBy) == "vt_sky";
  }
  return false;
}

// Half size, by averaging each 2 x 2 block, for the sheet of every sky.
toolkit::Image halved(const toolkit::Image& in) {
  toolkit::Image out(in.width / 2, in.height / 2);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int k = 0; k < 4; ++k) {
          const std::size_t at = (static_cast<std::size_t>(2 * y + k / 2) * in.width + 2 * x + k % 2) * 4 + c;
          sum += in.rgba[at];
        }
        out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4 + c] = static_cast<std::uint8_t>((sum + 2) / 4);
      }
    }
  }
  return out;
}

bool writePreviews(const std::vector<Painted>& skies) {
  if (toolkit::previewDirectory().empty()) return true;
  constexpr int kColumns = 3, kCellW = 512, kCellH = 256;
  const int rows = (static_cast<int>(skies.size()) + kColumns - 1) / kColumns;
  toolkit::Image sheet(kColumns * kCellW, rows * kCellH);
  std::vector<toolkit::LabelledRect> rects;
  for (std::size_t i = 0; i < skies.size(); ++i) {
    if (!toolkit::writeContactSheet(skies[i].stem, skies[i].texture, {})) return false;
    toolkit::Image small = skies[i].texture;
    while (small.width > kCellW) small = halved(small);
    const int cx = static_cast<int>(i % kColumns) * kCellW, cy = static_cast<int>(i / kColumns) * kCellH;
    for (int y = 0; y < std::min(small.height, kCellH); ++y) {
      for (int x = 0; x < std::min(small.width, kCellW); ++x) {
        for (int c = 0; c < 4; ++c) {
          sheet.rgba[(static_cast<std::size_t>(cy + y) * sheet.width + cx + x) * 4 + c] =
              small.rgba[(static_cast<std::size_t>(y) * small.width + x) * 4 + c];
        }
      }
    }
    rects.push_back({cx, cy, kCellW, kCellH, std::to_string(i + 1)});
  }
  return toolkit::writeContactSheet("skies", sheet, rects);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: vt_sky <data tree>\n");
    return 2;
  }
  const std::string tree = argv[1];

  // Everything is painted before anything is written: a recipe that fails writes no file.
  const std::vector<sky::SkyRecipe>& recipes = sky::skyRecipes();
  std::vector<Painted> skies(recipes.size());
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    char stem[16];
    std::snprintf(stem, sizeof stem, "bg%02d", recipes[i].stage);
    for (const char* ext : {".x", ".png"}) {
      const std::string name = std::string("mesh/") + stem + ext;
      if (!listedAsOurs(name)) {
        std::fprintf(stderr, "%s: not listed as made by vt_sky in src/formats/shipped_files.h\n", name.c_str());
        return 1;
      }
    }
    skies[i].stem = stem;
  }
  // The skies are independent of each other: a few threads paint them, each into its own
  // slot, so the bytes are the same whatever thread paints which.
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t i = next++; i < recipes.size(); i = next++) {
      sky::SkyCanvas canvas(recipes[i].width, recipes[i].height);
      recipes[i].paint(canvas);
      skies[i].texture = canvas.image();
    }
  };
  std::vector<std::thread> painters;
  for (int k = 0; k < kPainters; ++k) painters.emplace_back(worker);
  for (std::thread& t : painters) t.join();

  for (const Painted& painted : skies) {
    const std::string base = tree + "/mesh/" + painted.stem;
    if (!toolkit::writePng(base + ".png", painted.texture)) return 1;
    const std::string text = sky::domeMeshText(painted.stem + ".png");
    if (!formats::writeFileAtomic(base + ".x", std::vector<std::uint8_t>(text.begin(), text.end()))) return 1;
  }
  return writePreviews(skies) ? 0 : 1;
}
