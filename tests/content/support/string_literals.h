#pragma once
// Finds the text of string literals in C++ and Lua sources: the texts the game can draw.
// Comments are skipped, so a note written in a comment never counts as a text.
#include <string>
#include <vector>

namespace content_test {

// Concatenated contents (escapes left as written) of every "..." and R"d(...)d" literal.
std::vector<std::string> cppStringLiterals(const std::string& source);
// Every "...", '...' and [[...]] / [=[...]=] literal of a Lua chunk.
std::vector<std::string> luaStringLiterals(const std::string& source);

// The bytes a C++ literal's text stands for: \xHH, octal, \u and \U escapes (as UTF-8) and
// the one-letter escapes resolved; anything else is kept as written.
std::string resolveCppEscapes(const std::string& literal);

}  // namespace content_test
