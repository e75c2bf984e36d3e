#pragma once
// Starts the manual audio backend for each test and releases every sound and stream after it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/internal.h"
#include "engine/sound.h"

namespace vt_test {

// A stereo 44.1 kHz sound made of these interleaved samples.
engine::Handle makeSound(const std::vector<std::int16_t>& samples);

class ManualAudio : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(engine::detail::startAudio(engine::AudioBackend::Manual)); }
  void TearDown() override { engine::detail::stopAudio(); }

  // The next `frames` stereo frames of the mix, interleaved.
  static std::vector<std::int16_t> pull(int frames) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2, 12345);
    engine::audio::pull(out.data(), frames);
    return out;
  }
  static engine::Handle makeSound(const std::vector<std::int16_t>& samples) { return vt_test::makeSound(samples); }
};

}  // namespace vt_test
