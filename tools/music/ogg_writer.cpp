/*
 * Encodes interleaved PCM into a complete Ogg Vorbis stream held in memory. Samples go into the
 * Vorbis analysis in chunks, finished blocks come out as packets, and the Ogg stream packs these
 * into pages that are appended to the result. The three header packets must go first, and the end
 * of the input must be signalled before the last pages are flushed.
 */
#include "ogg_writer.h"

#include <algorithm>

#include <vorbis/vorbisenc.h>

namespace sound {

std::vector<std::uint8_t> encodeOggVorbis(const std::vector<std::int16_t>& samples, int channels, int rate,
                                          float quality, std::uint32_t serial) {
  std::vector<std::uint8_t> out;
  if (channels < 1) return out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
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
  ogg_stream_init(&os, static_cast<int>(serial));  // fixed: the serial is part of every page

  ogg_page og;
  auto append = [&out](const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  };
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  // Flushing after the three headers closes their page, since Vorbis wants audio to begin on a
  // fresh one.
  ogg_stream_packetin(&os, &codebooks);
  while (ogg_stream_flush(&os, &og) != 0) append(og);

  // Takes out every block the encoder has ready. It runs after each write, and pages are appended
  // as soon as they are full.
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
  constexpr int kChunk = 4096;
  for (int pos = 0; pos < frames; pos += kChunk) {
    const int n = std::min(kChunk, frames - pos);
    // The encoder wants one float array per channel, so the chunk is de-interleaved and scaled to
    // [-1, 1).
    float** buffer = vorbis_analysis_buffer(&vd, n);
    for (int i = 0; i < n; ++i)
      for (int c = 0; c < channels; ++c)
        buffer[c][i] = static_cast<float>(samples[static_cast<std::size_t>((pos + i) * channels + c)]) / 32768.0f;
    vorbis_analysis_wrote(&vd, n);
    drain();
  }
  // Writing zero frames marks the end of the stream; the drain after it collects the remaining
  // blocks.
  vorbis_analysis_wrote(&vd, 0);
  drain();
  while (ogg_stream_flush(&os, &og) != 0) append(og);

  // Torn down in reverse order: the block and the analysis state refer to `vi`, so it is cleared
  // last.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

}  // namespace sound
