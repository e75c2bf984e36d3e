// The player's replays folder: replays written whole under names of their own, the newest 50
// kept, nothing written through a link, and a write that fails leaves nothing behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "common/test_directory.h"
#include "formats/replay.h"
#include "formats/whole_file.h"
#include "game/replay_session.h"
#include "game/replay_store.h"

namespace {

namespace fs = std::filesystem;

formats::replay::Replay replayScoring(std::int64_t score) {
  formats::replay::Replay r;
  r.gameVersion = replay_session::gameVersion();
  r.dataDigest = replay_session::dataDigest();
  r.frameCount = 10;
  r.changes = {{1, {}}, {5, {0x10, 0, 0}}};
  r.outcome = {score, 1, 3, 2};
  return r;
}

std::set<std::string> namesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

TEST(ReplayStore, KeepsTheNewestFiftyAndFindsTheBestPlayable) {
  const fs::path dir = testsupport::freshTestDirectory("vt_replay_store") / "replays";
  // Made by the save; an older replay of another version stays out of the choice.
  formats::replay::Replay foreign = replayScoring(99999999);
  foreign.gameVersion = "0.0.0";
  std::string error;
  ASSERT_TRUE(replay_store::save(dir.string(), foreign, error)) << error;
  for (int i = 1; i <= 55; ++i) ASSERT_TRUE(replay_store::save(dir.string(), replayScoring(i * 100), error)) << error;
  const std::set<std::string> names = namesIn(dir);
  EXPECT_EQ(names.size(), 50u);
  for (const std::string& name : names) EXPECT_EQ(fs::path(name).extension(), ".vtr") << name;
  formats::replay::Replay best;
  ASSERT_TRUE(replay_store::best(dir.string(), best));
  EXPECT_EQ(best.outcome.score, 5500);
  // The oldest went: the lowest score left is the sixth one's.
  std::int64_t lowest = 1 << 30;
  for (const std::string& name : names) {
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(formats::readFile((dir / name).string(), bytes));
    formats::replay::Replay r;
    ASSERT_EQ(formats::replay::read(bytes.data(), bytes.size(), r).status, formats::replay::Status::Ok) << name;
    lowest = std::min(lowest, r.outcome.score);
  }
  EXPECT_EQ(lowest, 600);
}

TEST(ReplayStore, NeverWritesThroughALinkInTheFolder) {
  const fs::path base = testsupport::freshTestDirectory("vt_replay_links");
  const fs::path dir = base / "replays";
  fs::create_directories(dir);
  std::ofstream(base / "victim") << "keep";
  // Links under every name a save could take: the temporary and the replays of this second.
  for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
  fs::create_symlink(base / "victim", dir / (".replay-" + std::to_string(::getpid()) + ".part"));
  std::string error;
  ASSERT_TRUE(replay_store::save(dir.string(), replayScoring(1), error)) << error;
  std::ifstream in(base / "victim");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "keep");
  // A link that looks like a replay is not one of ours: never chosen, never removed.
  fs::create_symlink(base / "victim", dir / "replay-00000000-000000-000.vtr");
  formats::replay::Replay best;
  ASSERT_TRUE(replay_store::best(dir.string(), best));
  EXPECT_EQ(best.outcome.score, 1);
  EXPECT_TRUE(fs::is_symlink(dir / "replay-00000000-000000-000.vtr"));
}

TEST(ReplayStore, AFailingWriteLeavesNothingAndSaysWhy) {
  const fs::path base = testsupport::freshTestDirectory("vt_replay_full");
  const fs::path dir = base / "replays";
  fs::create_directories(dir);
  // A file size limit below the replay's makes the write fail as a full disk would.
  struct rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto previous = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit tiny = old;
  tiny.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
  std::string error;
  const bool saved = replay_store::save(dir.string(), replayScoring(7), error);
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, previous);
  EXPECT_FALSE(saved);
  EXPECT_NE(error.find(dir.string()), std::string::npos) << error;
  EXPECT_TRUE(namesIn(dir).empty());

  // A folder that cannot be made (a file stands in its way) is a failure too, not a crash.
  std::ofstream(base / "file") << "x";
  EXPECT_FALSE(replay_store::save((base / "file" / "replays").string(), replayScoring(7), error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
