#pragma once
// Value noise that wraps across the texture's width, so the sky joins itself where the
// texture repeats, and its sums over octaves. Fixed hashes: the same inputs give the same
// values on every run.
#include <cstdint>

namespace sky {

// Smooth noise in [0, 1]: x wraps with `period` lattice cells (at least 1), y is open.
double valueNoise(double x, double y, int period, std::uint32_t layer);
// Octaves of valueNoise, each twice the frequency and `falloff` times the weight of the
// last; normalised to [0, 1]. x wraps with `period` cells at the first octave.
double fractalNoise(double x, double y, int period, int octaves, double falloff, std::uint32_t layer);
// 1 - |2n - 1| per octave: sharp crests, for mountain ridges and lightning-lit cloud edges.
double ridgedNoise(double x, double y, int period, int octaves, double falloff, std::uint32_t layer);

}  // namespace sky
