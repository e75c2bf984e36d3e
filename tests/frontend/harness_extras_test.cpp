// The extra menu through the vortelan-headless program (kind 10): into the sound test and
// back with the title music, into the staff credits and back, then out with MISSILE; each
// sub-screen gone 32 frames after it handed back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/test_directory.h"
#include "frontend/support/harness_run.h"

namespace {

namespace fs = std::filesystem;

using ExtrasRun = frontendtest::HarnessRun;

TEST_F(ExtrasRun, SoundTestAndCreditsHandBackToTheMenu) {
  // The defaults with unlock bits 15 and 1: the sound test is open, the gallery is not.
  const unsigned char cfg[17] = {1, 1, 1, 0, 80, 100, 0, 1, 2, 3, 0, 0, 0x02, 0x80, 0, 0, 1};
  std::ofstream(dir_ / "root" / "qx.cfg", std::ios::binary).write(reinterpret_cast<const char*>(cfg), 17);
  const std::string input =
      "1 -\n"
      "40 DOWN\n41 -\n42 VULCAN\n43 -\n"        // SOUND TEST (GALLERY is skipped)
      "100 UP\n101 -\n102 VULCAN\n103 -\n"      // BACK TO EXTRA MENU
      "140 UP\n141 -\n142 VULCAN\n143 -\n"      // STAFF CREDITS
      "200 VULCAN\n201 -\n202 VULCAN\n203 -\n204 VULCAN\n205 -\n206 VULCAN\n207 -\n"
      "250 MISSILE\n251 -\n";
  const auto events = run("--start 10 --frames 300", input);
  const std::vector<std::string> expected = {
      "0 settings read OK",
      "0 task+ ExtraMenuTask",
      "42 music fade 0.0067",
      "42 task+ SoundTestTask",
      "102 music play mus/bgm0in.ogg mus/bgm0lp.ogg",
      "134 task- SoundTestTask",
      "142 task+ StaffCreditsTask",
      "238 task- StaffCreditsTask",
      "281 task- ExtraMenuTask",
      "300 quit",
  };
  std::vector<std::string> seen;
  for (const auto& e : events) {
    if (e.find(" task") != std::string::npos || e.find(" music play") != std::string::npos ||
        e.find(" music fade") != std::string::npos || e.find(" settings") != std::string::npos ||
        e.find(" quit") != std::string::npos)
      seen.push_back(e);
  }
  EXPECT_EQ(seen, expected);
}

}  // namespace
