/*
 * Converts WAV bytes to the mixer's format and writes 16-bit WAV files. decode() first walks the
 * chunks, noting the format and where the samples lie, and touches the samples only after the
 * walk, so the fmt and data chunks may come in either order. It then copies or resamples through
 * sampleAt(), which hides the sample width. encode() checks its input first and hands over the
 * result last.
 */
#include "formats/wav.h"

#include <algorithm>
#include <cstring>

#include "formats/little_endian.h"

namespace formats::wav {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// The fields of the fmt chunk that decode() needs. Once accepted, blockAlign equals channels *
// bits / 8, which sampleAt() relies on to step from frame to frame.
struct Fmt {
  int channels = 0;
  int rate = 0;
  int bits = 0;
  int blockAlign = 0;
};

// Leaves `ok` false and `samples` empty, so a refused file never yields part of a sound.
Decoded fail(const char* why) {
  Decoded d;
  d.error = why;
  return d;
}

// Sample `channel` of frame `frame` as a signed 16-bit value.
int sampleAt(const std::uint8_t* pcm, const Fmt& f, std::int64_t frame, int channel) {
  // For 16-bit stereo, channel 1 of frame 3 starts at byte 3 * 4 + 2 = 14.
  const std::uint8_t* p = pcm + frame * f.blockAlign + channel * (f.bits / 8);
  // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768 and 255 becomes 32512.
  if (f.bits == 8) return (static_cast<int>(p[0]) - 128) * 256;
  return static_cast<std::int16_t>(le::get16(p));
}

}  // namespace

Decoded decode(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr || size < 12) return fail("shorter than a RIFF header");
  if (std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
    return fail("not a RIFF/WAVE file");
  // Writers often get the RIFF size wrong; the chunks are bounded by the real size.
  std::uint64_t end = std::min<std::uint64_t>(size, std::uint64_t{le::get32(data + 4)} + 8);

  bool haveFmt = false;
  Fmt fmt;
  const std::uint8_t* pcm = nullptr;
  std::uint64_t pcmBytes = 0;
  std::uint64_t pos = 12;
  // Fewer than 8 bytes left cannot hold a chunk header and are ignored. The positions are 64-bit,
  // so adding a 32-bit chunk size cannot wrap.
  while (pos + 8 <= end) {
    const std::uint8_t* chunk = data + pos;
    std::uint64_t chunkSize = le::get32(chunk + 4);
    std::uint64_t body = pos + 8;
    // The loop condition keeps `body` at or below `end`, so this subtraction cannot go below zero.
    if (chunkSize > end - body) return fail("a chunk runs past the end of the file");
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (chunkSize < 16) return fail("fmt chunk too short");
      const std::uint8_t* f = data + body;
      std::uint16_t tag = le::get16(f);
      if (tag == kFormatExtensible) {
        // The sub-format GUID starts at byte 24 of the chunk; its first word is the tag.
        if (chunkSize < 40) return fail("extensible fmt chunk too short");
        tag = le::get16(f + 24);
      }
      if (tag != kFormatPcm) return fail("not PCM");
      fmt.channels = le::get16(f + 2);
      // Kept unsigned until the range check, so a huge rate is refused instead of turning
      // negative.
      std::uint32_t rate = le::get32(f + 4);
      fmt.blockAlign = le::get16(f + 12);
      fmt.bits = le::get16(f + 14);
      if (fmt.channels != 1 && fmt.channels != 2) return fail("only mono and stereo are supported");
      if (fmt.bits != 8 && fmt.bits != 16) return fail("only 8- and 16-bit samples are supported");
      if (rate < kMinSampleRate || rate > kMaxSampleRate) return fail("sample rate out of range");
      fmt.rate = static_cast<int>(rate);
      // Also guarantees a nonzero divisor for the frame count below.
      if (fmt.blockAlign != fmt.channels * fmt.bits / 8) return fail("block align does not match the format");
      haveFmt = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // The first data chunk counts and later ones are skipped; a repeated fmt chunk, by contrast,
      // replaces the earlier one.
      if (pcm == nullptr) {
        pcm = data + body;
        pcmBytes = chunkSize;
      }
    }
    // Chunks are padded to an even size; a missing pad byte at the very end is harmless.
    pos = body + chunkSize + (chunkSize & 1);
  }
  if (!haveFmt) return fail("no fmt chunk");
  if (pcm == nullptr) return fail("no data chunk");

  // An incomplete last frame is dropped: 10 bytes of 4-byte frames give 2 frames.
  const std::int64_t inFrames = static_cast<std::int64_t>(pcmBytes / fmt.blockAlign);
  if (inFrames == 0) return fail("no samples");
  // Rounded up so the tail of the sound is kept: 100 frames at 48000 Hz make 91.875, hence 92. The
  // limit is checked before the buffer is allocated.
  const std::int64_t outFrames = (inFrames * kMixerRate + fmt.rate - 1) / fmt.rate;
  if (outFrames > kMaxFrames) return fail("longer than five minutes at 44.1 kHz");

  Decoded d;
  d.samples.resize(static_cast<std::size_t>(outFrames) * 2);
  // Mono input feeds channel 0 to both sides.
  const int right = fmt.channels == 2 ? 1 : 0;
  if (fmt.rate == kMixerRate) {
    for (std::int64_t i = 0; i < outFrames; ++i) {
      d.samples[2 * i] = static_cast<std::int16_t>(sampleAt(pcm, fmt, i, 0));
      d.samples[2 * i + 1] = static_cast<std::int16_t>(sampleAt(pcm, fmt, i, right));
    }
  } else {
    // Linear interpolation between the two source frames around each output frame.
    for (std::int64_t i = 0; i < outFrames; ++i) {
      // The source position is i * rate / 44100, split into a whole frame and a remainder. At
      // 22050 Hz, output frame 3 gives a = 1 and frac = 22050, halfway between frames 1 and 2.
      std::int64_t scaled = i * fmt.rate;
      std::int64_t a = scaled / kMixerRate;
      std::int64_t frac = scaled % kMixerRate;
      // The last source frame has no successor, so it is blended with itself. `a` needs no clamp,
      // because the rounded-up frame count still keeps it below inFrames.
      std::int64_t b = std::min(a + 1, inFrames - 1);
      for (int c = 0; c < 2; ++c) {
        int ch = c == 0 ? 0 : right;
        std::int64_t sa = sampleAt(pcm, fmt, a, ch);
        std::int64_t sb = sampleAt(pcm, fmt, b, ch);
        // The weights add up to kMixerRate, so the result lies between the two samples and fits 16
        // bits.
        d.samples[2 * i + c] = static_cast<std::int16_t>((sa * (kMixerRate - frac) + sb * frac) / kMixerRate);
      }
    }
  }
  d.ok = true;
  return d;
}

bool encode(const Pcm16& pcm, std::vector<std::uint8_t>& out) {
  if (pcm.channels != 1 && pcm.channels != 2) return false;
  if (pcm.sampleRate < kMinSampleRate || pcm.sampleRate > kMaxSampleRate) return false;
  if (pcm.samples.empty() || pcm.samples.size() % static_cast<std::size_t>(pcm.channels) != 0) return false;
  // 12 bytes of RIFF header, 8 + 16 for the fmt chunk and 8 for the data chunk's header.
  constexpr std::uint64_t kHeaderBytes = 44;
  const std::uint64_t dataBytes = std::uint64_t{pcm.samples.size()} * 2;
  if (kHeaderBytes + dataBytes > 0xFFFFFFFFu) return false;
  const auto blockAlign = static_cast<std::uint16_t>(pcm.channels * 2);

  std::vector<std::uint8_t> bytes = {'R', 'I', 'F', 'F'};
  bytes.reserve(static_cast<std::size_t>(kHeaderBytes + dataBytes));
  // The RIFF size leaves out its own tag and size field: 400 data bytes give 436.
  le::put32(bytes, static_cast<std::uint32_t>(kHeaderBytes - 8 + dataBytes));
  bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  le::put32(bytes, 16);
  le::put16(bytes, kFormatPcm);
  le::put16(bytes, static_cast<std::uint16_t>(pcm.channels));
  le::put32(bytes, static_cast<std::uint32_t>(pcm.sampleRate));
  le::put32(bytes, static_cast<std::uint32_t>(pcm.sampleRate) * blockAlign);  // bytes per second
  le::put16(bytes, blockAlign);
  le::put16(bytes, 16);  // bits per sample
  bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
  le::put32(bytes, static_cast<std::uint32_t>(dataBytes));
  // Whole 16-bit samples: the data chunk's size is even, so it needs no pad byte.
  for (std::int16_t s : pcm.samples) le::put16(bytes, static_cast<std::uint16_t>(s));
  out = std::move(bytes);
  return true;
}

}  // namespace formats::wav
