#pragma once
// What the play benchmarks share: a data root whose stage 1 runs `mainScript` over a map with
// an object in every cell, the headless engine started on it, and one frame as the FrameLoop
// runs it.
#include <filesystem>
#include <string>

namespace playbench {

std::filesystem::path makeRoot(const std::string& name, const std::string& mainScript);
bool startEngine(const std::filesystem::path& root);
void frame();

}  // namespace playbench
