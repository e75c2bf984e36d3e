#include "audio/support/ogg_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

namespace vt_test {

std::vector<std::int16_t> testSignal(int frames, int channels, int seed) {
  std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
  for (int i = 0; i < frames; ++i) {
    const double t = i / 44100.0;
    for (int c = 0; c < channels; ++c) {
      const double f = 220.0 * (1 + seed) + 110.0 * c;
      const double v = 0.45 * std::sin(2 * M_PI * f * t) + 0.2 * std::sin(2 * M_PI * (f * 2.5 + 37 * seed) * t);
      out[static_cast<std::size_t>(i) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
          static_cast<std::int16_t>(std::lround(v * 32767.0));
    }
  }
  return out;
}

std::vector<std::uint8_t> encodeOgg(const std::vector<std::int16_t>& samples, int channels, int rate) {
  std::vector<std::uint8_t> out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, 0.2f) != 0) {
    vorbis_info_clear(&vi);
    return out;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x56544C4E);  // a fixed serial keeps the bytes the same every run

  ogg_page og;
  auto append = [&out](const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  };
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  while (ogg_stream_flush(&os, &og) != 0) append(og);

  auto drain = [&] {
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &og) != 0) append(og);
      }
    }
  };
  const int frames = static_cast<int>(samples.size()) / channels;
  constexpr int kChunk = 1024;
  for (int pos = 0; pos < frames; pos += kChunk) {
    const int n = std::min(kChunk, frames - pos);
    float** buffer = vorbis_analysis_buffer(&vd, n);
    for (int i = 0; i < n; ++i)
      for (int c = 0; c < channels; ++c)
        buffer[c][i] = static_cast<float>(samples[static_cast<std::size_t>((pos + i) * channels + c)]) / 32768.0f;
    vorbis_analysis_wrote(&vd, n);
    drain();
  }
  vorbis_analysis_wrote(&vd, 0);
  drain();
  while (ogg_stream_flush(&os, &og) != 0) append(og);

  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

std::vector<std::uint8_t> oggOfFrames(int frames, int seed) { return encodeOgg(testSignal(frames, 2, seed), 2, 44100); }

std::vector<std::int16_t> decodeOggFile(const std::string& path) {
  std::vector<std::int16_t> out;
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return out;
  char chunk[4096];
  int section = 0;
  for (;;) {
    const long n = ov_read(&vf, chunk, sizeof chunk, 0, 2, 1, &section);
    if (n <= 0) {
      if (n < 0) out.clear();
      break;
    }
    const auto* s = reinterpret_cast<const std::int16_t*>(chunk);
    out.insert(out.end(), s, s + n / 2);
  }
  ov_clear(&vf);
  return out;
}

}  // namespace vt_test
