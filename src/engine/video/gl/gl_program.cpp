// The shader programs. 2D vertices arrive on the virtual screen with their queued depth,
// which only the 2D perspective uses; 3D vertices are world positions. Colour is the
// texture modulated by the vertex colour and the draw's tint; the program with the alpha
// test keeps fragments with alpha >= 128 of 255.
#include "engine/video/gl/gl_program.h"

#include <string>

#include "engine/log.h"

namespace engine::detail::gl {
namespace {

// In the 2D branch depth pulls points towards the vanishing point: with d = 65535 and strength 1,
// f is 0.5, so x = 320 with vanishing x 160 lands at 240. The max keeps the divisor positive for
// depths far in front. Virtual y runs downwards and clip y upwards, hence the 1.0 - ...; y = 0
// becomes +1, the top. Clip z is a constant 0, so queued depth does not order 2D quads.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
uniform int u_space;             // 0: virtual screen, 1: world
uniform mat4 u_viewProjection;
uniform vec2 u_virtualSize;      // 320, 240
uniform vec4 u_perspective;      // on, vanishing x, vanishing y, strength
uniform vec2 u_uvScale;          // 1 / texture size for texel coordinates, else 1
out vec2 v_uv;
out vec4 v_colour;
void main() {
  if (u_space == 0) {
    vec2 p = a_position.xy;
    if (u_perspective.x > 0.5) {
      float d = a_position.z - 32767.0;
      float f = 65535.0 / max(65535.0 + u_perspective.w * d, 1.0);
      p = u_perspective.yz + (p - u_perspective.yz) * f;
    }
    gl_Position = vec4(p.x / u_virtualSize.x * 2.0 - 1.0, 1.0 - p.y / u_virtualSize.y * 2.0, 0.0, 1.0);
  } else {
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
  }
  v_uv = a_uv * u_uvScale;
  v_colour = a_colour;
}
)";

// The two fragment shaders differ by one line, added where ALPHA_TEST is defined.
const char* const kFragmentShader = R"(
in vec2 v_uv;
in vec4 v_colour;
uniform sampler2D u_texture;
uniform int u_textured;
uniform vec4 u_tint;
out vec4 o_colour;
void main() {
  vec4 c = v_colour * u_tint;
  if (u_textured != 0) c *= texture(u_texture, v_uv);
#ifdef ALPHA_TEST
  if (c.a * 255.0 < 127.5) discard;
#endif
  o_colour = c;
}
)";

// Returns 0 on failure, which is not a valid shader name, after logging the driver's message and
// deleting the shader.
GLuint compile(GLenum kind, const char* prefix, const char* source) {
  GLuint shader = glCreateShader(kind);
  // GL joins the two strings into one source. GLSL wants #version before any other code, so a
  // define can only go in after it, and that is why the fragment prefix carries both.
  const char* parts[2] = {prefix, source};
  // Null lengths mean that both strings end at their terminating zero.
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // A longer message is cut to fit, terminator included.
    char text[1024] = {};
    glGetShaderInfoLog(shader, sizeof text, nullptr, text);
    log("video: shader does not compile: %s", text);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

// Needs a current GL context. `out` is written only after a successful link, so a failure leaves
// it as it was. The alpha test compares with 127.5, halfway between the two byte values it
// separates, so rounding in the product cannot tip 127 or 128 to the wrong side.
bool buildProgram(Program& out, bool alphaTest) {
  // The prefix is empty because this source brings its own #version line.
  const GLuint vs = compile(GL_VERTEX_SHADER, "", kVertexShader);
  const GLuint fs = compile(GL_FRAGMENT_SHADER,
                            alphaTest ? "#version 330 core\n#define ALPHA_TEST\n" : "#version 330 core\n",
                            kFragmentShader);
  // Both shaders are compiled before either is checked, so one run logs the errors of both.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only marked for deletion and goes with its program, so these two calls
  // also cover the failed link below.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char text[1024] = {};
    glGetProgramInfoLog(program, sizeof text, nullptr, text);
    log("video: shader program does not link: %s", text);
    glDeleteProgram(program);
    return false;
  }
  out.id = program;
  // Locations belong to one program, so the two variants are each asked for their own. A uniform
  // the linker dropped gives -1, which glUniform calls ignore without an error.
  out.space = glGetUniformLocation(program, "u_space");
  out.viewProjection = glGetUniformLocation(program, "u_viewProjection");
  out.virtualSize = glGetUniformLocation(program, "u_virtualSize");
  out.perspective = glGetUniformLocation(program, "u_perspective");
  out.uvScale = glGetUniformLocation(program, "u_uvScale");
  out.textured = glGetUniformLocation(program, "u_textured");
  out.tint = glGetUniformLocation(program, "u_tint");
  // The renderer sets this one once at start, to texture unit 0, and afterwards only changes which
  // texture is bound there.
  out.sampler = glGetUniformLocation(program, "u_texture");
  return true;
}

}  // namespace engine::detail::gl
