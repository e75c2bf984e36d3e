#pragma once
// The shader programs of every draw: one with the alpha test and one without it. A
// fragment shader that may discard keeps Mesa's software rasteriser from testing depth
// before it shades, so draws that cut nothing out use the program that cannot discard.
// Engine-internal (gl/ only).
#include <epoxy/gl.h>

namespace engine::detail::gl {

struct Program {
  GLuint id = 0;
  GLint space = -1, viewProjection = -1, virtualSize = -1, perspective = -1, uvScale = -1;
  GLint textured = -1, tint = -1, sampler = -1;
};

// False (logged) when the driver cannot compile or link it. With `alphaTest` the program
// discards fragments whose alpha is below 128 of 255.
bool buildProgram(Program& out, bool alphaTest);

}  // namespace engine::detail::gl
