#pragma once
// The one shader program every draw uses. Engine-internal (gl/ only).
#include <epoxy/gl.h>

namespace engine::detail::gl {

struct Program {
  GLuint id = 0;
  GLint space = -1, viewProjection = -1, virtualSize = -1, perspective = -1, uvScale = -1;
  GLint textured = -1, tint = -1, alphaTest = -1, sampler = -1;
};

// False (logged) when the driver cannot compile or link it.
bool buildProgram(Program& out);

}  // namespace engine::detail::gl
