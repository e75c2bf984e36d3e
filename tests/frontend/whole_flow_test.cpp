// The whole front end as a player meets it, through vortelan-headless with a board: a
// 5,000,000-point game, its three notices, the title with EXTRA MENU open, the gallery and a
// wallpaper export, the credits, the diagnostics from the service button and the title again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "common/test_directory.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(WholeFlow, FromAHighScoreToTheGalleryCreditsAndDiagnostics) {
  const fs::path dir = testsupport::freshTestDirectory("vt_whole_flow");
  const fs::path root = dir / "root";
  fs::create_directories(root / "s");
  fs::copy_file(std::string(VT_GAME_DIR) + "/qx.p", root / "qx.p");
  // The title is started directly: the boot's check would refuse a changed main script.
  std::ofstream(root / "s/qx.lua") << readFile(std::string(VT_SOURCE_DIR) + "/content/s/qx.lua")
                                   << readFile(std::string(VT_TEST_FIXTURES) + "/flow/scoring_stage.lua");
  const std::string command = std::string("'") + VT_HEADLESS + "' --root '" + root.string() +
                              "' --start 3 --frames 3500 --board present --input '" + VT_TEST_FIXTURES +
                              "/flow/whole_flow.txt' --events '" + (dir / "events.txt").string() +
                              "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  std::vector<std::string> opened;
  std::istringstream events(readFile(dir / "events.txt"));
  for (std::string line; std::getline(events, line);) {
    if (line.find(" task+ ") != std::string::npos && line.find("Dialog") == std::string::npos &&
        line.find("Banner") == std::string::npos)
      opened.push_back(line);
  }
  const std::vector<std::string> expected = {
      "0 task+ TitleTask",        "300 task+ GameTask",       "1100 task+ UnlockNoticeTask",
      "1405 task+ TitleTask",     "1730 task+ ExtraMenuTask", "1810 task+ GalleryTask",
      "1900 task+ WallpaperTask", "2510 task+ StaffCreditsTask", "3100 task+ DiagnosticsTask",
      "3361 task+ TitleTask",
  };
  EXPECT_EQ(opened, expected);
  // The export wrote the first wallpaper in both sizes (the gallery's tests compare the bytes).
  for (const char* size : {"1024", "1280"}) {
    const std::string name = std::string("qxwp_a_") + size + ".png";
    EXPECT_GT(fs::exists(root / "Wallpaper" / name) ? fs::file_size(root / "Wallpaper" / name) : 0u, 100000u)
        << name;
  }
  // The notices stored bits 15, 5 and 0 (unlockFlags, little-endian at offset 12).
  const std::string cfg = readFile(root / "qx.cfg");
  ASSERT_EQ(cfg.size(), 17u);
  EXPECT_EQ(static_cast<unsigned char>(cfg[12]), 0x21);
  EXPECT_EQ(static_cast<unsigned char>(cfg[13]), 0x80);
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

}  // namespace
