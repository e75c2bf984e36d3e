// OggStream: the result codes of open, getFormat, read, seek and close, and reads that
// deliver whole blocks until the end of the file.
#include <gtest/gtest.h>

#include "audio/ogg_stream.h"
#include "audio/support/music_fixture.h"
#include "audio/support/ogg_builder.h"

namespace {

using vt_test::encodeOgg;
using vt_test::testSignal;

class OggStreamTest : public vt_test::MusicTest {};

// Code -1 stands for a file that is not found, which includes a path leading out of the data root,
// and -2 for one that exists but cannot be played.
TEST_F(OggStreamTest, OpenTellsMissingFromUnplayable) {
  writeTrack("good.ogg", 4410, 1);
  writeBytes("empty.ogg", {});
  writeBytes("text.ogg", std::vector<std::uint8_t>(3000, 'x'));
  // The next two files are valid Vorbis and miss the accepted format in one respect each: one
  // channel instead of two, then 22050 Hz instead of 44100.
  writeBytes("mono.ogg", encodeOgg(testSignal(4410, 1, 1), 1, 44100));
  writeBytes("slow.ogg", encodeOgg(testSignal(4410, 2, 1), 2, 22050));
  // Well-formed stereo at the right rate, but without a single sample.
  writeBytes("silent.ogg", encodeOgg({}, 2, 44100));
  const std::pair<const char*, int> cases[] = {
      {"good.ogg", 0}, {"missing.ogg", -1}, {"../good.ogg", -1}, {"empty.ogg", -2},
      {"text.ogg", -2}, {"mono.ogg", -2},   {"slow.ogg", -2}, {"silent.ogg", -2},
  };
  for (const auto& [name, code] : cases) {
    SCOPED_TRACE(name);
    logLines.clear();
    // 99 is none of the expected codes, so a create() that left error unwritten would show.
    int error = 99;
    std::unique_ptr<OggStream> s = OggStream::create(name, &error);
    EXPECT_EQ(error, code);
    EXPECT_EQ(s != nullptr, code == 0);
    // Every refusal says why, naming the file.
    if (code != 0) {
      ASSERT_EQ(logLines.size(), 1u);
      EXPECT_NE(logLines[0].find(name), std::string::npos) << logLines[0];
    }
  }
}

TEST_F(OggStreamTest, EveryOperationOfAClosedStreamReturnsMinusThree) {
  OggStream s;
  engine::stream::Format f;
  char byte[4];
  EXPECT_EQ(s.getFormat(&f), -3);
  EXPECT_EQ(s.read(byte, 4), -3);
  EXPECT_EQ(s.seek(0), -3);
  EXPECT_EQ(s.close(), -3);
  // A failed open must leave the stream closed, so the read after it still returns -3.
  ASSERT_EQ(s.open("missing.ogg"), -1);
  EXPECT_EQ(s.read(byte, 4), -3);
}

TEST_F(OggStreamTest, ReadsWholeBlocksToTheEndAndSeeksBack) {
  // 10000 stereo frames are 20000 samples or 40000 bytes, which the block counts below add up to.
  const auto reference = writeTrack("t.ogg", 10000, 3);
  ASSERT_EQ(reference.size(), 20000u);
  int error = 0;
  auto s = OggStream::create("t.ogg", &error);
  ASSERT_TRUE(s);
  engine::stream::Format f;
  ASSERT_EQ(s->getFormat(&f), 0);
  EXPECT_EQ(f.sampleRate, 44100);
  EXPECT_EQ(f.channels, 2);
  EXPECT_EQ(f.bitsPerSample, 16);
  EXPECT_EQ(s->totalSamples(), 10000);

  // 12,000 bytes per read: three whole blocks, then the 4,000 left, then nothing.
  std::vector<std::int16_t> all;
  std::vector<int> counts;
  // 6000 samples take 12000 bytes, or 3000 frames.
  std::vector<std::int16_t> block(6000);
  for (int n; (n = s->read(block.data(), 12000)) > 0;) {
    counts.push_back(n);
    // read() counts bytes, so n / 2 is the number of samples; the short last block adds 2000.
    all.insert(all.end(), block.begin(), block.begin() + n / 2);
  }
  EXPECT_EQ(counts, (std::vector<int>{12000, 12000, 12000, 4000}));
  EXPECT_EQ(all, reference);
  EXPECT_EQ(s->read(block.data(), 12000), 0);

  // Positions are frames from 0 to 9999, so the total itself is already out of range.
  EXPECT_EQ(s->seek(10000), -5);
  EXPECT_EQ(s->seek(-1), -5);
  // One frame is left from here: two channels of two bytes, hence the 4 bytes read next.
  EXPECT_EQ(s->seek(9999), 0);
  EXPECT_EQ(s->read(block.data(), 12000), 4);
  // Seeking also has to work after the stream has been read to its end.
  ASSERT_EQ(s->seek(0), 0);
  ASSERT_EQ(s->read(block.data(), 12000), 12000);
  EXPECT_TRUE(std::equal(block.begin(), block.end(), reference.begin()));

  EXPECT_EQ(s->close(), 0);
  EXPECT_EQ(s->close(), -3);
  EXPECT_FALSE(s->isOpen());
}

}  // namespace
