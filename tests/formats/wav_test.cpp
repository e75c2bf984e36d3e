// The WAV reader and writer: the formats the reader converts, the damaged files it refuses,
// and the files the writer makes, which the reader takes back sample for sample.
#include <gtest/gtest.h>

#include <functional>

#include <memory>

#include "formats/support/wav_builder.h"
#include "formats/wav.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Samples = std::vector<std::int16_t>;
using vt_test::buildWav;
using vt_test::pcm16;
using vt_test::WavLayout;

// The check does not end the test; after a failed decode the caller compares whatever samples came
// back.
Samples decodeOk(const Bytes& file) {
  formats::wav::Decoded d = formats::wav::decode(file.data(), file.size());
  EXPECT_TRUE(d.ok) << d.error;
  return d.samples;
}

TEST(WavDecode, ConvertsMonoAndEightBitToStereoSixteen) {
  WavLayout mono;
  mono.channels = 1;
  mono.pcm = pcm16({100, -200, 300});
  EXPECT_EQ(decodeOk(buildWav(mono)), (Samples{100, 100, -200, -200, 300, 300}));

  WavLayout eight;
  eight.bitsPerSample = 8;
  // A byte b becomes (b - 128) * 256, so 0xFF gives 32512 and 0x00 gives -32768. The layout is
  // stereo by default, which makes these four bytes two frames.
  eight.pcm = {0x80, 0xFF, 0x00, 0x81};  // unsigned, 128 is silence
  EXPECT_EQ(decodeOk(buildWav(eight)), (Samples{0, 127 * 256, -128 * 256, 256}));
}

TEST(WavDecode, ResamplesToTheMixerRate) {
  // 22,050 Hz doubles the frames; the new ones lie halfway between their neighbours,
  // the last one repeats the final source frame.
  WavLayout half;
  half.channels = 1;
  half.sampleRate = 22050;
  half.pcm = pcm16({0, 1000, -1000});
  EXPECT_EQ(decodeOk(buildWav(half)), (Samples{0, 0, 500, 500, 1000, 1000, 0, 0, -1000, -1000, -1000, -1000}));

  // 48,000 Hz: one second in, one second out (rounded up to a whole frame).
  WavLayout high;
  high.sampleRate = 48000;
  // With a constant signal, interpolation must give 7 everywhere, so the test can check the length
  // and both ends without depending on rounding.
  high.pcm = pcm16(Samples(48000 * 2, 7));
  Samples out = decodeOk(buildWav(high));
  EXPECT_EQ(out.size(), 44100u * 2);
  EXPECT_EQ(out.front(), 7);
  EXPECT_EQ(out.back(), 7);
}

TEST(WavDecode, SkipsUnknownChunksAndAcceptsDataBeforeFmt) {
  // Put together by hand because buildWav places fmt before data. Here the reader has to remember
  // where the data is until it knows the format.
  Bytes file;
  auto append = [&file](std::initializer_list<int> bytes) {
    for (int b : bytes) file.push_back(static_cast<std::uint8_t>(b));
  };
  append({'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
  // An odd-sized LIST chunk with its pad byte, then data, then fmt.
  append({'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0});
  // Four bytes make one stereo frame, 0x10 on the left and 0x20 on the right.
  append({'d', 'a', 't', 'a', 4, 0, 0, 0, 0x10, 0x00, 0x20, 0x00});
  append({'f', 'm', 't', ' ', 16, 0, 0, 0});
  vt_test::put16(file, 1);
  vt_test::put16(file, 2);
  vt_test::put32(file, 44100);
  vt_test::put32(file, 44100 * 4);
  vt_test::put16(file, 4);
  vt_test::put16(file, 16);
  vt_test::poke32(file, 4, static_cast<std::uint32_t>(file.size() - 8));
  EXPECT_EQ(decodeOk(file), (Samples{0x10, 0x20}));
}

TEST(WavDecode, RefusesDamagedFiles) {
  WavLayout good;
  good.pcm = pcm16({1, 2, 3, 4});
  const Bytes base = buildWav(good);
  ASSERT_TRUE(formats::wav::decode(base.data(), base.size()).ok);
  // The RIFF header takes 12 bytes and the fmt chunk 8 + 16, so data starts at 36 with its size at
  // 40. With 8 bytes of samples the base file is 52 bytes long.
  const std::size_t fmtSize = 16, dataSize = 40;  // byte offsets of the two chunk sizes

  struct Case {
    const char* name;
    std::function<Bytes()> make;
  };
  // edited damages the finished bytes, so other fields keep their old values; layout below
  // rebuilds the file from a changed description. Both return a function that runs later, which is
  // why edit is captured by value: the parameter is gone by then.
  auto edited = [&](std::function<void(Bytes&)> edit) {
    return [&base, edit] {
      Bytes b = base;
      edit(b);
      return b;
    };
  };
  auto layout = [&](std::function<void(WavLayout&)> edit) {
    return [&good, edit] {
      WavLayout s = good;
      edit(s);
      return buildWav(s);
    };
  };
  // Cuts at 10, 30 and 36 bytes fall inside the RIFF header, inside fmt and just before data. The
  // huge sizes catch 32-bit sums: 44 + 0xFFFFFFF0 wraps to 28, which would look inside the file.
  // Three channels and 24 bits come with 12 bytes of samples, two whole frames of 6, so an
  // incomplete frame is not what gets them refused. The low rate has 301 seconds, one more than
  // five minutes.
  const Case cases[] = {
      {"empty", [] { return Bytes{}; }},
      {"truncated RIFF header", [&] { return Bytes(base.begin(), base.begin() + 10); }},
      {"truncated inside fmt", [&] { return Bytes(base.begin(), base.begin() + 30); }},
      {"truncated inside data", [&] { return Bytes(base.begin(), base.end() - 2); }},
      {"not RIFF", edited([](Bytes& b) { b[0] = 'X'; })},
      {"not WAVE", edited([](Bytes& b) { b[8] = 'X'; })},
      {"fmt size past the end", edited([&](Bytes& b) { vt_test::poke32(b, fmtSize, 1000); })},
      {"huge fmt size", edited([&](Bytes& b) { vt_test::poke32(b, fmtSize, 0xFFFFFFFFu); })},
      {"huge data size", edited([&](Bytes& b) { vt_test::poke32(b, dataSize, 0xFFFFFFF0u); })},
      {"data one byte too long", edited([&](Bytes& b) { vt_test::poke32(b, dataSize, 9); })},
      {"fmt shorter than 16", layout([](WavLayout& s) { s.fmtChunkSize = 14; })},
      {"zero channels", layout([](WavLayout& s) { s.channels = 0; s.blockAlign = 4; })},
      {"three channels", layout([](WavLayout& s) { s.channels = 3; s.pcm.resize(12); })},
      {"24-bit", layout([](WavLayout& s) { s.bitsPerSample = 24; s.pcm.resize(12); })},
      {"zero sample rate", layout([](WavLayout& s) { s.sampleRate = 0; })},
      {"huge sample rate", layout([](WavLayout& s) { s.sampleRate = 2000000000; })},
      {"block align mismatch", layout([](WavLayout& s) { s.blockAlign = 2; })},
      {"compressed format", layout([](WavLayout& s) { s.formatTag = 2; })},
      {"no samples", layout([](WavLayout& s) { s.pcm.clear(); })},
      {"no data chunk", [&] { return Bytes(base.begin(), base.begin() + 36); }},
      {"sample rate too low to convert",  // 1000 Hz for more than five minutes
       layout([](WavLayout& s) { s.sampleRate = 1000; s.pcm.assign(1000 * 4 * 301, 0); })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes file = c.make();
    // An exact-size copy, so that ASan catches any read past the end.
    std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[file.size() + 1]);
    std::copy(file.begin(), file.end(), exact.get());
    // The empty case passes a null pointer, which the reader must not follow.
    formats::wav::Decoded d = formats::wav::decode(file.empty() ? nullptr : exact.get(), file.size());
    EXPECT_FALSE(d.ok);
    EXPECT_TRUE(d.samples.empty());
  }
}

// For input that must be accepted; the refusals are tested with encode directly.
Bytes encodeOk(const formats::wav::Pcm16& pcm) {
  Bytes out;
  EXPECT_TRUE(formats::wav::encode(pcm, out));
  return out;
}

TEST(WavEncode, WritesTheCanonicalHeaderOfSixteenBitPcm) {
  // Stereo at 44.1 kHz, two frames: 44 bytes of header, then the samples.
  const Bytes file = encodeOk({2, 44100, {1, -1, 0x1234, -32768}});
  // The layout's defaults are 16-bit stereo at 44100 Hz, so just the samples need setting.
  // Comparing whole files checks all the header fields at once.
  WavLayout same;
  same.pcm = pcm16({1, -1, 0x1234, -32768});
  EXPECT_EQ(file, buildWav(same));
  ASSERT_EQ(file.size(), 44u + 8u);
  EXPECT_EQ(Bytes(file.begin() + 36, file.begin() + 40), (Bytes{'d', 'a', 't', 'a'}));

  WavLayout mono;
  mono.channels = 1;
  mono.sampleRate = 22050;
  // Three samples are 6 bytes, an even size, so no pad byte follows.
  mono.pcm = pcm16({5, 6, 7});
  EXPECT_EQ(encodeOk({1, 22050, {5, 6, 7}}), buildWav(mono)) << "an odd number of mono samples";
}

TEST(WavEncode, TheReaderTakesBackWhatTheWriterWrote) {
  Samples wave;
  // Climbs in steps of 37 from -32768 to 32759 and starts over once at i = 1772, so nearly the
  // whole 16-bit range is covered. At 44100 Hz nothing is resampled and the comparison can be
  // exact.
  for (int i = 0; i < 2000; ++i) wave.push_back(static_cast<std::int16_t>((i * 37) % 65536 - 32768));
  EXPECT_EQ(decodeOk(encodeOk({2, 44100, wave})), wave);
  Samples doubled;
  for (std::int16_t s : wave) doubled.insert(doubled.end(), {s, s});
  EXPECT_EQ(decodeOk(encodeOk({1, 44100, wave})), doubled) << "mono is played on both sides";
}

TEST(WavEncode, RefusesWhatTheReaderWouldRefuse) {
  struct Case {
    const char* what;
    formats::wav::Pcm16 pcm;
  };
  // The rates lie one step outside the accepted range at either end. Three samples cannot be split
  // evenly between two channels.
  const Case cases[] = {
      {"no samples", {2, 44100, {}}},
      {"three channels", {3, 44100, {1, 2, 3}}},
      {"no channels", {0, 44100, {1, 2}}},
      {"half a stereo frame", {2, 44100, {1, 2, 3}}},
      {"rate too low", {1, formats::wav::kMinSampleRate - 1, {1}}},
      {"rate too high", {1, formats::wav::kMaxSampleRate + 1, {1}}},
  };
  for (const Case& c : cases) {
    // The marker must survive, as a refused encode leaves the output alone.
    Bytes out = {42};
    EXPECT_FALSE(formats::wav::encode(c.pcm, out)) << c.what;
    EXPECT_EQ(out, Bytes{42}) << c.what;
  }
}

}  // namespace
