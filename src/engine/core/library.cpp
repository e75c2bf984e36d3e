// Plug-in libraries loaded at run time (the cabinet's I/O board) through SDL.
#include <SDL.h>

#include "engine/library.h"
#include "engine/log.h"

namespace engine::library {

void* open(const std::string& path) {
  if (path.empty()) return nullptr;
  void* lib = SDL_LoadObject(path.c_str());
  if (!lib) log("library: %s cannot be loaded (%s)", path.c_str(), SDL_GetError());
  return lib;
}

void* symbol(void* library, const char* name) {
  if (!library || !name) return nullptr;
  void* f = SDL_LoadFunction(library, name);
  if (!f) log("library: no entry point %s (%s)", name, SDL_GetError());
  return f;
}

void close(void* library) {
  if (library) SDL_UnloadObject(library);
}

}  // namespace engine::library
