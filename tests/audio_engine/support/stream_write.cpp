/*
 * Copies samples into a stream buffer under one lock, in two pieces when the region wraps past the
 * end.
 */
#include "audio_engine/support/stream_write.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/stream.h"

namespace vt_test {

void write(engine::Handle stream, int offset, const std::vector<std::int16_t>& samples) {
  void* p1 = nullptr;
  void* p2 = nullptr;
  int n1 = 0, n2 = 0;
  int bytes = static_cast<int>(samples.size() * 2);
  ASSERT_TRUE(engine::stream::lock(stream, offset, bytes, &p1, &n1, &p2, &n2));
  std::memcpy(p1, samples.data(), static_cast<std::size_t>(n1));
  // The second piece continues n1 bytes into the source, where the first copy stopped.
  if (n2 > 0) std::memcpy(p2, reinterpret_cast<const std::uint8_t*>(samples.data()) + n1, static_cast<std::size_t>(n2));
  engine::stream::unlock(stream);
}

}  // namespace vt_test
