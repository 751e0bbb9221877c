#pragma once

#include <array>
#include <string>

namespace platform {

/// The uniforms the back end's shaders use; a program looks each up once when it links.
enum class GlUniformEnum {
    Model,
    ViewProjection,
    NormalMatrix,
    Color,
    Emission,
    PatternColor,
    PatternScale,
    CameraPosition,
    CameraRight,
    CameraUp,
    LightDirection,
    LightColor,
    Ambient,
    FogColor,
    FogStart,
    FogEnd,
    SkyBottom,
    SkyTop,
    InverseViewProjection,
    ScreenSize,
    Texture,
    UseTexture,
    // Textured meshes and particle shapes.
    ViewportRect,
    TintColor,
    // Image effect passes.
    MainTexture,
    OriginalTexture,
    DepthTexture,
    NoiseTexture,
    TexelSize,
    Offset,
    NoiseParams,
    Focus,
    ZParams,
    Count,
};

/// A linked vertex + fragment shader program with its uniform locations (-1 when a shader does
/// not use one). Needs a current OpenGL context; deletes its program when destroyed.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; on failure returns false and puts the driver's log in `error`.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);

    unsigned Id() const { return _id; }
    int Location(GlUniformEnum uniform) const { return _locations[static_cast<int>(uniform)]; }
    void Use() const;

private:
    unsigned _id = 0;
    std::array<int, static_cast<int>(GlUniformEnum::Count)> _locations{};
};

}  // namespace platform
