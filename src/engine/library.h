#pragma once
// Plug-in libraries loaded at run time.
#include <string>

namespace engine {

// Optional plug-in libraries loaded at run time (the cabinet's I/O board).
namespace library {
void* open(const std::string& path);  // null when it cannot be loaded
void* symbol(void* library, const char* name);
void close(void* library);
}  // namespace library

}  // namespace engine
