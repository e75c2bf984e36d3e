// What a run reports when its data fails: the dump after the music stopped on a decoding
// error, the boot check naming every file that differs, and a map too short to be one.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/test_directory.h"
#include "frontend/support/harness_run.h"

namespace {

namespace fs = std::filesystem;

class FailureReports : public frontendtest::HarnessRun {
 protected:
  // The run's log lines ("<frame> log <text>") from its event log, as "<text>".
  std::vector<std::string> logLines() const {
    std::vector<std::string> out;
    std::ifstream in(dir_ / "events.txt");
    for (std::string line; std::getline(in, line);) {
      const std::size_t at = line.find(" log ");
      if (at != std::string::npos) out.push_back(line.substr(at + 5));
    }
    return out;
  }
  bool logged(const std::string& line) const {
    const auto lines = logLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  std::vector<std::string> dumpLines() const {
    std::vector<std::string> out;
    std::ifstream in(dir_ / "dump.json");
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  static std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

// The title's intro with bytes cut from its middle: decoding fails there and the music
// stops. The dump said "playing": true before, and says false from then on.
TEST_F(FailureReports, TheDumpSaysTheMusicStoppedAfterADecodingError) {
  std::string intro = readBytes(fs::path(VT_GAME_DIR) / "mus" / "bgm0in.ogg");
  ASSERT_GT(intro.size(), 20000u);
  intro.erase(intro.size() / 4, 4000);
  testsupport::writeFileUnder(dir_ / "root", "mus/bgm0in.ogg", intro);
  testsupport::writeFileUnder(dir_ / "root", "mus/bgm0lp.ogg", readBytes(fs::path(VT_GAME_DIR) / "mus" / "bgm0lp.ogg"));
  run("--start 3 --frames 600 --dump-at 10", "", true);
  const auto dumps = dumpLines();
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_NE(dumps[0].find("\"playing\":true"), std::string::npos) << dumps[0];
  EXPECT_NE(dumps[1].find("\"playing\":false"), std::string::npos) << dumps[1];
  EXPECT_TRUE(logged("music: decoding mus/bgm0in.ogg failed; the music stops"));
}

// "ROM: NG" on the screen; the log names each file that is not the shipped one.
TEST_F(FailureReports, TheBootCheckLogsEveryFileThatDiffers) {
  testsupport::writeFileUnder(dir_ / "root", "s/st02.lua", "changed");
  testsupport::writeFileUnder(dir_ / "root", "map/st17.map", "changed");
  run("--frames 120");
  std::vector<std::string> named;
  for (const std::string& line : logLines()) {
    if (line.rfind("verify: ", 0) == 0) named.push_back(line.substr(0, line.find(" differs")));
  }
  EXPECT_EQ(named, (std::vector<std::string>{"verify: s/st02.lua", "verify: map/st17.map"}));
}

// A map file too short to hold a map: the box keeps its words, the log says it is damaged.
TEST_F(FailureReports, AMapTooShortIsLoggedAsDamaged) {
  testsupport::writeFileUnder(dir_ / "root", "map/st01.map", "short");
  run("--start 4,0,0 --frames 30");
  EXPECT_TRUE(logged("map: map/st01.map is damaged: 5 bytes, a map holds 8960")) << ::testing::PrintToString(logLines());
  bool boxed = false;
  for (const std::string& line : logLines()) boxed |= line.find("map/st01.map NotFound.") != std::string::npos;
  EXPECT_TRUE(boxed) << ::testing::PrintToString(logLines());
}

}  // namespace
