// The stream buffer's playback through its loop and the position notifications that
// wake the music player.
#include <gtest/gtest.h>

#include <cstring>

#include "audio_engine/support/audio_fixture.h"
#include "audio_engine/support/stream_write.h"
#include "engine/stream.h"
#include "engine/thread.h"

namespace {

using Samples = std::vector<std::int16_t>;
using vt_test::write;

class StreamNotifications : public vt_test::ManualAudio {};

TEST_F(StreamNotifications, PlaysInALoopAndNotifiesAtItsOffsets) {
  // 8 frames of 4 bytes; notifications at the two halves, as the music player uses them.
  engine::Handle h = engine::stream::create({}, 32);
  ASSERT_NE(h, engine::kNone);
  Samples content;
  for (int i = 0; i < 16; ++i) content.push_back(static_cast<std::int16_t>(i + 1));
  write(h, 16, Samples(content.begin() + 8, content.end()));  // second half first
  write(h, 0, Samples(content.begin(), content.begin() + 8));
  engine::Event event;
  engine::stream::setNotifications(h, {0, 16}, &event);

  // Nothing moves before play.
  EXPECT_EQ(pull(2), Samples(4, 0));
  EXPECT_EQ(engine::stream::position(h), 0);
  EXPECT_FALSE(event.wait(0));

  engine::stream::play(h);
  // Frame by frame for two turns: the event fires when the frame holding byte 0 or
  // byte 16 is played, and only then.
  for (int frame = 0; frame < 16; ++frame) {
    SCOPED_TRACE(frame);
    int byte = (frame % 8) * 4;
    EXPECT_EQ(engine::stream::position(h), byte);
    Samples out = pull(1);
    EXPECT_EQ(out, (Samples{content[(frame % 8) * 2], content[(frame % 8) * 2 + 1]}));
    EXPECT_EQ(event.wait(0), byte == 0 || byte == 16);
  }

  // A pull that spans the end of the buffer wraps inside one call.
  ASSERT_EQ(engine::stream::position(h), 0);
  pull(6);
  EXPECT_TRUE(event.wait(0));  // passed byte 0 and byte 16
  Samples wrapped = pull(4);
  EXPECT_EQ(wrapped, (Samples{13, 14, 15, 16, 1, 2, 3, 4}));
  EXPECT_TRUE(event.wait(0));  // passed byte 0 again
  EXPECT_EQ(engine::stream::position(h), 8);

  // Stop keeps the position; play resumes from it.
  engine::stream::stop(h);
  EXPECT_FALSE(engine::stream::playing(h));
  EXPECT_EQ(pull(1), Samples(2, 0));
  engine::stream::play(h);
  EXPECT_EQ(pull(1), (Samples{5, 6}));
}

TEST_F(StreamNotifications, OffsetInsideAFrameFiresWithThatFrame) {
  engine::Handle h = engine::stream::create({}, 16);
  engine::Event event;
  engine::stream::setNotifications(h, {6}, &event);
  engine::stream::play(h);
  pull(1);  // bytes 0..3
  EXPECT_FALSE(event.wait(0));
  pull(1);  // bytes 4..7
  EXPECT_TRUE(event.wait(0));
}

}  // namespace
