// The front end through the vortelan-headless program: boot to title with and without a
// board, the options laid over the title and left again, and the slider's repeat in the
// event log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/test_directory.h"
#include "frontend/support/harness_run.h"

namespace {

namespace fs = std::filesystem;

using FrontendRun = frontendtest::HarnessRun;

TEST_F(FrontendRun, BootHandsOverToTheTitleWithOrWithoutABoard) {
  struct Case {
    const char* board;
    int titleFrame;
    std::vector<std::string> lamps;
  };
  // With a board the start is one more frame of the spinner (the job runs on its start frame
  // and is seen finished on the next).
  const Case cases[] = {
      {"absent", 45, {}},
      {"present", 46, {"5 lamp 17", "5 lamp 11", "46 lamp 12", "60 lamp 10", "60 lamp 16"}},
      {"fail-start", 46, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.board);
    const auto events = run(std::string("--frames 60 --board ") + c.board);
    EXPECT_EQ(matching(events, " task"),
              (std::vector<std::string>{"0 task+ BootTask", std::to_string(c.titleFrame) + " task+ TitleTask",
                                        std::to_string(c.titleFrame) + " task- BootTask", "60 task- TitleTask"}));
    EXPECT_EQ(matching(events, " lamp "), c.lamps);
    EXPECT_EQ(matching(events, " music play").size(), 1u);
  }
}

TEST_F(FrontendRun, OptionsOverTheTitleLeaveWithMissileAndTheMusicGoesOn) {
  // OPTIONS is two down from START; the title is up from frame 45. MISSILE in frame 120
  // starts the 32 frames of the fade-out.
  const std::string input =
      "50 DOWN\n51 -\n52 DOWN\n53 -\n54 VULCAN\n55 -\n"
      // MUSIC VOLUME, held RIGHT from frame 100: steps on hold frames 1, 10, 12.
      "90 DOWN\n91 -\n92 DOWN\n93 -\n94 DOWN\n95 -\n96 DOWN\n97 -\n100 RIGHT\n112 -\n"
      "120 MISSILE\n121 -\n";
  const auto events = run("--frames 200", input);
  EXPECT_EQ(matching(events, " task"),
            (std::vector<std::string>{"0 task+ BootTask", "45 task+ TitleTask", "45 task- BootTask",
                                      "54 task+ OptionsTask", "151 task- OptionsTask", "200 task- TitleTask"}));
  EXPECT_EQ(matching(events, " music level 0.8"),
            (std::vector<std::string>{"45 music level 0.8000", "100 music level 0.8100", "109 music level 0.8200",
                                      "111 music level 0.8300"}));
  EXPECT_EQ(matching(events, " music play").size(), 1u);
  // Left without saving: the file was never written again.
  EXPECT_TRUE(matching(events, "settings write").size() == 1u);
}

TEST_F(FrontendRun, ADamagedDataSetNeverReachesTheTitle) {
  testsupport::writeFileUnder(dir_ / "root", "map/st17.map", "changed");
  const auto events = run("--frames 120 --board present", "30 VULCAN\n31 -\n");
  EXPECT_EQ(matching(events, " task"),
            (std::vector<std::string>{"0 task+ BootTask", "2 task+ MessageDialog", "63 task- MessageDialog",
                                      "120 task- BootTask"}));
  // The board is never started.
  EXPECT_TRUE(matching(events, "board start").empty());
}

}  // namespace
