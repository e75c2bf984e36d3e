// The game the script fuzzers drive: the engine started once on a private data root that
// holds a map for every stage (the scripts are the fuzzers' own), and one frame of the
// program's loop.
#pragma once

#include <string>

namespace fuzzgame {

// Starts the engine on a new root named after `name` the first time; true once it runs.
// `mainScript`, when not empty, is written as s/qx.lua before the start.
bool startOnce(const char* name, const std::string& mainScript = {});

// Writes a file of the root (directories made as needed).
void writeFile(const std::string& relative, const std::string& bytes);

// One pass of the main loop: sound flags, input, every task's update and draw.
void frame();

}  // namespace fuzzgame
