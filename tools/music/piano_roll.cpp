/*
 * Draws the events of an arrangement as coloured bars on a time grid. The background and the grid
 * lines go down first, then the events, one part at a time, so later parts cover earlier ones.
 * Everything is painted through rect, which clips to the picture. Sample times become pixels by
 * way of samplesPerStep, which must not be zero.
 */
#include "piano_roll.h"

#include <algorithm>

namespace music {
namespace {

constexpr int kLowNote = 24, kHighNote = 100, kRowH = 4, kStepW = 3, kDrumLaneH = 8;

// Fills x0 <= x < x1 and y0 <= y < y1, opaque. Corners may lie outside the picture, and an empty
// or reversed range paints nothing.
void rect(toolkit::Image& img, int x0, int y0, int x1, int y1, const std::uint8_t (&c)[3]) {
  x0 = std::max(0, x0);
  y0 = std::max(0, y0);
  x1 = std::min(img.width, x1);
  y1 = std::min(img.height, y1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
      p[0] = c[0];
      p[1] = c[1];
      p[2] = c[2];
      p[3] = 255;
    }
}

}  // namespace

toolkit::Image pianoRoll(const Arrangement& a) {
  // Both lengths are whole multiples of a step, so nothing is lost in the division.
  const long steps = (a.introSamples + a.loopSamples) / a.samplesPerStep;
  const int notesH = (kHighNote - kLowNote) * kRowH;
  const int drums = static_cast<int>(Drum::Count);
  toolkit::Image img(static_cast<int>(steps) * kStepW, notesH + drums * kDrumLaneH + 4);
  const std::uint8_t bg[3] = {14, 14, 22}, octave[3] = {30, 30, 44}, bar[3] = {70, 70, 80}, white[3] = {230, 230, 230},
                     red[3] = {255, 40, 40};
  rect(img, 0, 0, img.width, img.height, bg);
  for (int n = kLowNote; n < kHighNote; n += 12) {
    // The line falls into the one-pixel gap that each note bar leaves at the bottom of its row.
    const int y = notesH - (n - kLowNote) * kRowH;
    rect(img, 0, y - 1, img.width, y, octave);  // each C
  }
  for (long s = 0; s < steps; s += 16) rect(img, static_cast<int>(s) * kStepW, 0, static_cast<int>(s) * kStepW + 1, img.height, bar);
  for (long start : a.sectionStarts) {
    // Section starts ascend, so the first one in the second pass of the loop ends the search.
    if (start >= a.introSamples + a.loopSamples) break;
    const int x = static_cast<int>(start / a.samplesPerStep) * kStepW;
    rect(img, x, 0, x + 2, img.height, white);
  }
  {
    const int x = static_cast<int>(a.introSamples / a.samplesPerStep) * kStepW;
    rect(img, x, 0, x + 3, img.height, red);
  }
  // Indexed by the value of Part, so the rows must keep the order of that enum.
  static const std::uint8_t kColours[7][3] = {{255, 220, 60},  {120, 255, 200}, {70, 140, 255}, {255, 110, 40},
                                              {200, 110, 255}, {90, 90, 150},   {200, 200, 200}};
  // Pads first, so the lines drawn later stay visible over them.
  for (Part pass : {Part::Pad, Part::Power, Part::Arp, Part::Bass, Part::Harmony, Part::Lead, Part::Drums}) {
    for (const Event& e : a.events) {
      // Events do not ascend by start, so those of the second pass are skipped one by one rather
      // than ending the loop.
      if (e.part != pass || e.start >= a.introSamples + a.loopSamples) continue;
      const int x0 = static_cast<int>(e.start * kStepW / a.samplesPerStep);
      const auto& c = kColours[static_cast<int>(e.part)];
      if (e.part == Part::Drums) {
        const int y = notesH + 4 + e.note * kDrumLaneH;
        // Softer hits are darker: velocity 0.4 turns 200 into 80.
        const std::uint8_t shade[3] = {static_cast<std::uint8_t>(c[0] * e.velocity), static_cast<std::uint8_t>(c[1] * e.velocity),
                                       static_cast<std::uint8_t>(c[2] * e.velocity)};
        rect(img, x0, y, x0 + kStepW - 1, y + kDrumLaneH - 1, shade);
        continue;
      }
      // One pixel is left free so that repeated notes stay apart, but a bar is at least one pixel
      // wide. A four-step lead note held for 94 % covers 10 of its 12 pixels.
      const int x1 = std::max(x0 + 1, static_cast<int>((e.start + e.length) * kStepW / a.samplesPerStep) - 1);
      const int y = notesH - (e.note - kLowNote + 1) * kRowH;
      rect(img, x0, y, x1, y + kRowH - 1, c);
    }
  }
  return img;
}

}  // namespace music
