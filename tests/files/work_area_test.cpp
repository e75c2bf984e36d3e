// The work area: every whole-file load takes its bytes until the Blob is freed, and a
// file that does not fit is refused rather than loaded.
#include <cstdio>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/file.h"
#include "files/support/files_engine.h"
#include "files/support/stored_zip.h"

namespace {

using filestest::FilesEngine;

class WorkArea : public FilesEngine {};

std::string numberedName(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "f%d.bin", i);
  return name;
}

TEST_F(WorkArea, LoadsAreCountedUntilFreedAndWhatDoesNotFitIsRefused) {
  writeFile("six.bin", std::string(600, 'x'));
  writeFile("qx.p", filestest::storedZip({{"three.bin", std::string(300, 'y')}}));
  ASSERT_TRUE(start(1000));
  EXPECT_EQ(engine::file::workAreaFree(), 1000u);
  {
    engine::file::Blob six = engine::file::load("six.bin");
    ASSERT_TRUE(six);
    EXPECT_EQ(engine::file::workAreaFree(), 400u);
    engine::file::Blob three = engine::file::load("three.bin");
    ASSERT_TRUE(three);
    EXPECT_EQ(engine::file::workAreaFree(), 100u);
    // 600 more bytes do not fit in the 100 left.
    EXPECT_FALSE(engine::file::load("six.bin"));
    EXPECT_EQ(engine::file::workAreaFree(), 100u);

    // Moving a Blob moves its bytes, not the count; assigning over one frees the old bytes.
    engine::file::Blob moved = std::move(six);
    EXPECT_EQ(engine::file::workAreaFree(), 100u);
    moved = std::move(three);
    EXPECT_EQ(engine::file::workAreaFree(), 700u);
    EXPECT_EQ(moved.size(), 300u);
  }
  EXPECT_EQ(engine::file::workAreaFree(), 1000u);
}

TEST_F(WorkArea, LoadsFromSeveralThreadsGiveEveryByteBack) {
  for (int i = 0; i < 8; ++i) writeFile(numberedName(i), std::string(1000 + i, char('a' + i)));
  ASSERT_TRUE(start());
  const std::size_t full = engine::file::workAreaFree();
  std::vector<std::thread> threads;
  std::vector<int> wrong(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &wrong] {
      for (int round = 0; round < 200; ++round) {
        const int i = (round + t) % 8;
        engine::file::Blob b = engine::file::load(numberedName(i));
        if (!b || b.size() != std::size_t(1000 + i) || b.data()[b.size() - 1] != 'a' + i) ++wrong[t];
      }
    });
  }
  for (auto& th : threads) th.join();
  for (int t = 0; t < 4; ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
  EXPECT_EQ(engine::file::workAreaFree(), full);
}

}  // namespace
