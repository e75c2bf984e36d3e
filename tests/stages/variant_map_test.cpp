// Stage 6 changes its map to the inner fortress (map/st06b.map) behind its white-out. A
// root whose loose map/st06b.map is all empty cells (loose files come before the pack's)
// shows the change in the dumps: from the white-out on the ground is that empty map, while
// the shipped variant keeps ground in view.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kMapBytes = 128 * 35 * 2;
constexpr int kEmptyFrame = 255;

struct Moment {
  int frame = 0, whiteOut = 0, groundObjects = 0;
};

// The number after "key": in a dump line, or -1.
int numberAfter(const std::string& line, const std::string& key) {
  const std::string pattern = "\"" + key + "\":";
  const auto at = line.find(pattern);
  if (at == std::string::npos) return -1;
  return std::atoi(line.c_str() + at + pattern.size());
}

class VariantMap : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("vt_variant_map_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // A root of links to the built game; with `emptyVariant`, a loose map/st06b.map of empty
  // cells beside them.
  fs::path makeRoot(const std::string& name, bool emptyVariant) {
    const fs::path root = dir_ / name;
    fs::create_directories(root);
    for (const auto& entry : fs::directory_iterator(VT_GAME_DIR)) {
      const std::string file = entry.path().filename().string();
      if (file == "qx.cfg" || file == "VORTELAN.lock" || file.rfind("vortelan.log", 0) == 0) continue;
      fs::create_symlink(entry.path(), root / file);
    }
    if (emptyVariant) {
      fs::create_directories(root / "map");
      std::ofstream out(root / "map" / "st06b.map", std::ios::binary);
      for (int i = 0; i < kMapBytes; ++i) out.put(static_cast<char>(i % 2 == 0 ? kEmptyFrame : 0));
    }
    return root;
  }

  // Stage 6 flown with --invincible and nothing pressed, a dump every 10 frames while the
  // stage runs; the moments of the game in play.
  std::vector<Moment> fly(const fs::path& root) {
    constexpr int kFrames = 11000;
    std::string at;
    for (int f = 10; f <= kFrames; f += 10) {
      if (!at.empty()) at += ',';
      at += std::to_string(f);
    }
    const fs::path dump = root.string() + ".json";
    const std::string command = std::string("'") + VT_HEADLESS + "' --root '" + root.string() +
                                "' --start 4,6,0 --invincible --end-after-stage 6 --frames " +
                                std::to_string(kFrames) + " --dump '" + dump.string() + "' --dump-at " + at +
                                " >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<Moment> moments;
    std::ifstream in(dump);
    for (std::string line; std::getline(in, line);) {
      if (line.find("\"game\":{") == std::string::npos || numberAfter(line, "stage") != 6) continue;
      moments.push_back({numberAfter(line, "frame"), numberAfter(line, "whiteOut"),
                         numberAfter(line, "groundObjects")});
    }
    return moments;
  }

  fs::path dir_;
};

TEST_F(VariantMap, StageSixFliesOverTheInnerFortressAfterItsWhiteOut) {
  const std::vector<Moment> empty = fly(makeRoot("empty", true));
  const std::vector<Moment> shipped = fly(makeRoot("shipped", false));
  ASSERT_FALSE(empty.empty());
  ASSERT_EQ(empty.size(), shipped.size()) << "both runs fly the same stage";

  // The first moment of full white is the change; the outer fortress is in view until then.
  std::size_t white = 0;
  while (white < empty.size() && empty[white].whiteOut < 255) ++white;
  ASSERT_LT(white, empty.size()) << "the screen never turns white";
  for (std::size_t i = 1; i + 3 < white; ++i)
    EXPECT_GT(empty[i].groundObjects, 0) << "the outer fortress at frame " << empty[i].frame;

  // Once the white has thinned, the ground is the variant map: none from the empty one,
  // the inner fortress from the shipped one, to the end of the stage.
  std::size_t clearSky = white;
  while (clearSky < empty.size() && empty[clearSky].whiteOut > 0) ++clearSky;
  ASSERT_LT(clearSky, empty.size()) << "the white never thins";
  for (std::size_t i = clearSky; i < empty.size(); ++i) {
    EXPECT_EQ(empty[i].groundObjects, 0) << "frame " << empty[i].frame;
    EXPECT_GT(shipped[i].groundObjects, 0) << "frame " << shipped[i].frame;
  }
}

}  // namespace
