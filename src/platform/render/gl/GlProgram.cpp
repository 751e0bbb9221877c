/*
 * Turns a pair of shader sources into a linked OpenGL program and records where the uniforms of
 * GlUniformEnum sit in it. Build runs both stages through Compile, links them, and swaps the
 * result in only after success, so a failed rebuild keeps the earlier program and its locations.
 * Location then reads the table that Build filled, and Use makes the program current.
 */
#include "platform/render/gl/GlProgram.h"

#include <epoxy/gl.h>

namespace platform {

namespace {

// Names in the order of GlUniformEnum.
constexpr const char* kUniformNames[] = {
    "uModel",
    "uViewProjection",
    "uNormalMatrix",
    "uColor",
    "uEmission",
    "uPatternColor",
    "uPatternScale",
    "uCameraPos",
    "uCameraRight",
    "uCameraUp",
    "uLightDir",
    "uLightColor",
    "uAmbient",
    "uFogColor",
    "uFogStart",
    "uFogEnd",
    "uSkyBottom",
    "uSkyTop",
    "uInverseViewProjection",
    "uScreenSize",
    "uTexture",
    "uUseTexture",
    "uViewportRect",
    "uTintColor",
    "uMain",
    "uOriginal",
    "uDepth",
    "uNoise",
    "uTexelSize",
    "uOffset",
    "uNoiseParams",
    "uFocus",
    "uZParams",
};
// This checks the number of names but not their order: two swapped names would still compile and
// give their uniforms each other's location.
static_assert(std::size(kUniformNames) == static_cast<std::size_t>(GlUniformEnum::Count));

// Returns 0 on failure, with the shader object already deleted and the driver's log in error, so
// the caller has nothing to release for this stage.
unsigned Compile(GLenum stage, const char* source, const char* name, std::string& error) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                " shader does not compile: " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (_id) glDeleteProgram(_id);
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource,
                      std::string& error) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, name, error);
    if (!vertex) return false;
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, name, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; OpenGL frees it together with the program, which
    // covers both exits below.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string(name) + " program does not link: " + log;
        glDeleteProgram(program);
        return false;
    }
    if (_id) glDeleteProgram(_id);
    _id = program;
    for (int i = 0; i < static_cast<int>(GlUniformEnum::Count); ++i)
        _locations[i] = glGetUniformLocation(program, kUniformNames[i]);
    return true;
}

void GlProgram::Use() const { glUseProgram(_id); }

}  // namespace platform
