// Mixing cost: 16 sound effects plus one music stream, one second of 44.1 kHz audio per
// iteration, pulled in device-sized blocks. The target is <= 20 ms of CPU per second of
// audio (2% of one core).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/internal.h"
#include "engine/sound.h"
#include "engine/stream.h"

namespace {

constexpr int kSounds = 16;
constexpr int kDeviceBlock = 1024;  // frames per SDL callback

// A canonical 16-bit stereo WAV of `frames` frames of a sawtooth.
std::vector<std::uint8_t> sawtoothWav(int frames, int step) {
  std::vector<std::uint8_t> w;
  auto put = [&w](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) w.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
  };
  w.insert(w.end(), {'R', 'I', 'F', 'F'});
  put(36 + static_cast<std::uint32_t>(frames) * 4, 4);
  w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put(16, 4);
  put(1, 2);
  put(2, 2);
  put(44100, 4);
  put(44100 * 4, 4);
  put(4, 2);
  put(16, 2);
  w.insert(w.end(), {'d', 'a', 't', 'a'});
  put(static_cast<std::uint32_t>(frames) * 4, 4);
  for (int i = 0; i < frames; ++i) {
    auto s = static_cast<std::uint16_t>(static_cast<std::int16_t>((i * step) % 16000 - 8000));
    put(s, 2);
    put(s, 2);
  }
  return w;
}

void BM_Mix16SoundsAndStream(benchmark::State& state) {
  engine::detail::startAudio(engine::AudioBackend::Manual);
  std::vector<engine::Handle> sounds;
  for (int i = 0; i < kSounds; ++i) {
    std::vector<std::uint8_t> wav = sawtoothWav(44100 * 2, 37 + i);  // two seconds each
    sounds.push_back(engine::sound::createFromMemory(wav.data(), wav.size()));
    engine::sound::setVolume(sounds.back(), 60 + i);
  }
  engine::Handle music = engine::stream::create({}, 176400);
  void* p1 = nullptr;
  void* p2 = nullptr;
  int n1 = 0, n2 = 0;
  if (engine::stream::lock(music, 0, 176400, &p1, &n1, &p2, &n2)) {
    auto* s = static_cast<std::int16_t*>(p1);
    for (int i = 0; i < n1 / 2; ++i) s[i] = static_cast<std::int16_t>((i * 13) % 20000 - 10000);
    engine::stream::unlock(music);
  }
  engine::stream::setVolume(music, -193);
  engine::stream::play(music);

  std::vector<std::int16_t> out(kDeviceBlock * 2);
  for (auto _ : state) {
    // Every sound is (re)started each simulated second, so all 16 are always sounding.
    for (engine::Handle h : sounds) engine::sound::play(h);
    for (int done = 0; done < 44100; done += kDeviceBlock) {
      engine::audio::pull(out.data(), kDeviceBlock);
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetLabel("one iteration mixes 1 s of audio; target <= 20 ms CPU");
  engine::detail::stopAudio();
}
BENCHMARK(BM_Mix16SoundsAndStream)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
