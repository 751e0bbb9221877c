/*
 * Draws the scene with OpenGL: solid meshes at once, transparent meshes and particles after them,
 * then interface and overlay. A frame runs from BeginFrame to EndFrame, and a camera from
 * BeginCamera to EndCamera, which draws what DrawMesh and DrawParticles put in _deferred. Image
 * effects go through BeginImageEffects, Blit and EndImageEffects, and ResumeCamera lets a camera
 * draw on over their result. GPU copies of meshes and render textures are made on first use,
 * stamped with _frame and freed after a spell without use. _cameraFramebuffer is the framebuffer
 * that Target must bind again.
 */
#include "platform/render/gl/GlRenderBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/UIDrawList.h"
#include "platform/render/gl/GlInterfaceRenderer.h"
#include "platform/render/gl/GlPostShaders.h"
#include "platform/render/gl/GlShaders.h"
#include "platform/render/gl/GlText.h"
#include "platform/render/gl/GlTextureCache.h"

namespace platform {

namespace {

constexpr int kFloatsPerVertex = 12;    // position 3, normal 3, uv 2, colour 4
constexpr int kFloatsPerParticle = 10;  // position 3, size 1, colour 4, rotation 1, age 1
// EndFrame looks for idle entries on every 60th frame and frees those idle for more than this
// many, so an entry goes 181 to 240 frames after its last use. One last used in frame 120 is kept
// at 300 (a gap of exactly 180) and freed at 360.
constexpr int kEvictAfterFrames = 180;

// Property ids, computed once at compile time.
constexpr int kColorId = Material::PropertyToID("_Color");
constexpr int kEmissionId = Material::PropertyToID("_EmissionColor");
constexpr int kPatternId = Material::PropertyToID("_Pattern");
constexpr int kPatternColorId = Material::PropertyToID("_PatternColor");
constexpr int kPatternScaleId = Material::PropertyToID("_PatternScale");
constexpr int kCullId = Material::PropertyToID("_Cull");
constexpr int kFogColorId = Material::PropertyToID("_FogColor");
constexpr int kFogStartId = Material::PropertyToID("_FogStart");
constexpr int kFogEndId = Material::PropertyToID("_FogEnd");
constexpr int kLightDirectionId = Material::PropertyToID("_LightDirection");
constexpr int kLightColorId = Material::PropertyToID("_LightColor");
constexpr int kAmbientColorId = Material::PropertyToID("_AmbientColor");
constexpr int kSkyBottomId = Material::PropertyToID("_SkyBottomColor");
constexpr int kSkyTopId = Material::PropertyToID("_SkyTopColor");
constexpr int kMainTexId = Material::PropertyToID("_MainTex");
constexpr int kTintColorId = Material::PropertyToID("_TintColor");
constexpr int kNoiseTexId = Material::PropertyToID("_NoiseTex");
constexpr int kBlendId = Material::PropertyToID("_Blend");
constexpr int kShapeId = Material::PropertyToID("_Shape");
constexpr int kTexelSizeId = Material::PropertyToID("_TexelSize");
constexpr int kOffsetId = Material::PropertyToID("_Offset");
constexpr int kNoiseParamsId = Material::PropertyToID("_NoiseParams");
constexpr int kFocusOffsetId = Material::PropertyToID("_FocusOffset");
constexpr int kFocusDepthId = Material::PropertyToID("_FocusDepth");
constexpr int kFocusFalloffId = Material::PropertyToID("_FocusFalloff");
constexpr int kScreenTexId = Material::PropertyToID("_ScreenTex");
constexpr int kVertexLightId = Material::PropertyToID("_VertexLight");

// A material's value, else the global one, else the fallback.
Color ColorValue(const Material* material, int id, Color fallback) {
    if (material && material->HasProperty(id)) return material->GetColor(id);
    const Material& globals = Shader::Globals();
    return globals.HasProperty(id) ? globals.GetColor(id) : fallback;
}
float FloatValue(const Material* material, int id, float fallback) {
    if (material && material->HasProperty(id)) return material->GetFloat(id);
    const Material& globals = Shader::Globals();
    return globals.HasProperty(id) ? globals.GetFloat(id) : fallback;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

Vector4 VectorValue(const Material* material, int id) {
    if (material && material->HasProperty(id)) return material->GetVector(id);
    return Shader::Globals().GetVector(id);
}

bool IsAdditive(const Material* material) {
    if (!material) return false;
    return Contains(material->ShaderName(), "Additive") ||
           (material->HasProperty(kBlendId) && material->GetFloat(kBlendId) == 1.0f);
}

bool IsTransparent(const Material* material) {
    if (!material) return false;
    return material->GetColor().a < 0.999f || Contains(material->ShaderName(), "Transparent") ||
           IsAdditive(material);
}

// Both modes scale the source colour by its alpha. The additive one leaves the target's alpha as
// it was; the other lays the source's coverage over it, so 0.5 over 0.4 gives 0.5 + 0.4 * 0.5 =
// 0.7.
void SetBlend(const Material* material) {
    if (IsAdditive(material))
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// This and the setters below write to the program in use, so Use must come first. A uniform that
// the shader variant lacks has location -1, which OpenGL ignores, so callers can set the same
// values for all variants.
void SetColor(const GlProgram& p, GlUniformEnum u, Color c) {
    glUniform4f(p.Location(u), c.r, c.g, c.b, c.a);
}
void SetRgb(const GlProgram& p, GlUniformEnum u, Color c) { glUniform3f(p.Location(u), c.r, c.g, c.b); }
void SetVector(const GlProgram& p, GlUniformEnum u, Vector3 v) { glUniform3f(p.Location(u), v.x, v.y, v.z); }
void SetMatrix(const GlProgram& p, GlUniformEnum u, const Matrix4x4& m) {
    glUniformMatrix4fv(p.Location(u), 1, GL_FALSE, m.m);
}

// A colour texture (RGBA8) and, when asked, a depth texture (24 bits) in a framebuffer of
// their own; leaves the framebuffer bound. False when it cannot be drawn into.
// The depth texture format of render targets: the screen's own where it is one of these, so
// that depth can be copied between them. Needs the screen's framebuffer bound.
// The depth format of render targets: the screen's own where it is one of these, so that depth
// can be copied between them. Needs the screen's framebuffer bound.
GlRenderBackend::DepthFormat ScreenDepthFormat() {
    // A query that the driver rejects leaves its zero here. With all three at zero the function
    // falls through to the plain 24-bit format at the end.
    GLint depthBits = 0, stencilBits = 0, depthType = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                          &depthBits);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE,
                                          &depthType);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE,
                                          &stencilBits);
    while (glGetError() != GL_NO_ERROR) {
    }
    const bool stencil = stencilBits > 0, floating = depthType == GL_FLOAT;
    // A packed depth and stencil buffer needs the combined format and attachment point, since
    // glBlitFramebuffer copies depth only between equal formats. A 24-bit screen with stencil gets
    // GL_DEPTH24_STENCIL8; the same screen without stencil gets GL_DEPTH_COMPONENT24 from the last
    // line.
    if (depthBits == 24 && stencil)
        return {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, GL_DEPTH_STENCIL_ATTACHMENT};
    if (depthBits == 32 && floating && stencil)
        return {GL_DEPTH32F_STENCIL8, GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV,
                GL_DEPTH_STENCIL_ATTACHMENT};
    if (depthBits == 32 && floating) return {GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT};
    if (depthBits == 32) return {GL_DEPTH_COMPONENT32, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT};
    return {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT};
}

// Writes the new object names into target and returns false when the driver calls the framebuffer
// incomplete; the names are set even then, so the owner deletes them as usual. Without withDepth,
// target.depth is left as it was. Callers have to bind their own framebuffer again afterwards.
template <class GpuTarget>
bool CreateFramebuffer(GpuTarget& target, int width, int height, bool withDepth,
                       const GlRenderBackend::DepthFormat& depth) {
    target.width = width;
    target.height = height;
    glGenTextures(1, &target.color);
    glBindTexture(GL_TEXTURE_2D, target.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.width, target.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    // Only level 0 exists. The default minifying filter reads mipmaps and would make the texture
    // incomplete, so it has to be replaced.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &target.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    if (withDepth) {
        glGenTextures(1, &target.depth);
        glBindTexture(GL_TEXTURE_2D, target.depth);
        glTexImage2D(GL_TEXTURE_2D, 0, depth.internalFormat, target.width, target.height, 0, depth.format,
                     depth.type, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, depth.attachment, GL_TEXTURE_2D, target.depth, 0);
    }
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void Build(GlProgram& program, const char* name, const char* vertex, const char* fragment) {
    std::string error;
    if (!program.Build(name, vertex, fragment, error)) throw std::runtime_error(error);
}

}  // namespace

// Needs a current OpenGL context. Sets up the vertex arrays and buffers that last as long as the
// back end, lists the effect passes without compiling them, and reserves the containers used
// during play.
GlRenderBackend::GlRenderBackend() {
    // Every program is built on first use, and a scene's before its first frames are played
    // (see `EndWarmUp`): none holds up the window's first frame, which the driver's compiler,
    // started by the first program built, would otherwise delay.
    const struct {
        const char* shader;
        int pass;
        const char* source;
    } passes[] = {
        {"", 0, GlPostShaders::kCopy},  // first: what other names draw with
        {"Hidden/SimpleDOF", 0, GlPostShaders::kSimpleDofShowDepth},
        {"Hidden/SimpleDOF", 1, GlPostShaders::kSimpleDofComposite},
        {"Hidden/SimpleDOF", 2, GlPostShaders::kSimpleDofDownsample},
        {"Hidden/SimpleDOF", 3, GlPostShaders::kSimpleDofBlur},
        {"Hidden/SimpleDOF", 4, GlPostShaders::kSimpleDofBlur},
        {"Hidden/SimpleDOF", 5, GlPostShaders::kCopy},
        {"Hidden/KawaseDOF", 1, GlPostShaders::kSimpleDofComposite},
        {"Hidden/KawaseDOF", 2, GlPostShaders::kKawaseBlur},
        {"Hidden/KawaseDOF", 3, GlPostShaders::kKawaseDitherComposite},
        {"Hidden/Dithering", 0, GlPostShaders::kDithering},
    };
    for (const auto& pass : passes) {
        auto program = std::make_unique<PostProgram>();
        program->shaderName = pass.shader;
        program->pass = pass.pass;
        program->source = pass.source;
        _post.push_back(std::move(program));
    }

    // The core profile draws only with a vertex array bound, even when the vertex shader reads no
    // attributes; the full-screen triangles use this empty one.
    glGenVertexArrays(1, &_emptyVao);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _depthFormat = ScreenDepthFormat();

    // The particle quad, then the per-instance stream.
    static const float kCorners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &_quadVao);
    glBindVertexArray(_quadVao);
    glGenBuffers(1, &_quadVbo);
    glBindBuffer(GL_ARRAY_BUFFER, _quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof kCorners, kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &_instanceVbo);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    // One particle takes 10 floats, or 40 bytes: attribute 1 reads position and size from byte 0,
    // attribute 2 the colour from byte 16, and attribute 3 rotation and age from byte 32.
    // DrawParticlesNow has to write the same order.
    const GLsizei stride = kFloatsPerParticle * sizeof(float);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    // A divisor of 1 moves the attribute on once per instance, so all six corners of a quad read
    // the same particle.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    glVertexAttribDivisor(3, 1);

    glGenVertexArrays(1, &_overlayVao);
    glBindVertexArray(_overlayVao);
    glGenBuffers(1, &_overlayVbo);
    glBindBuffer(GL_ARRAY_BUFFER, _overlayVbo);
    glBufferData(GL_ARRAY_BUFFER, 6 * 4 * sizeof(float), nullptr, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glBindVertexArray(0);

    _textures = std::make_unique<GlTextureCache>();
    // DrawMesh and DrawParticles do not grow this list past its capacity, so the reserve also
    // limits how much one camera can defer.
    _deferred.reserve(1024);
    _instances.reserve(1024 * kFloatsPerParticle);
    _staging.reserve(4096 * kFloatsPerVertex);
    _meshes.reserve(1024);
    // Entries for meshes the cameras come near during play, so that taking one allocates nothing
    // (evicted ones come back here).
    constexpr int kSpareMeshEntries = 256;
    _spareMeshEntries.reserve(1024);
    MeshMap spares;
    spares.reserve(kSpareMeshEntries);
    // The keys are made-up distinct addresses that are not followed; they serve only to create 256
    // map nodes. Upload overwrites key and value when it takes one.
    for (int i = 0; i < kSpareMeshEntries; ++i) spares.try_emplace(reinterpret_cast<const Mesh*>(i + 1));
    while (!spares.empty()) _spareMeshEntries.push_back(spares.extract(spares.begin()));
    _targets.reserve(64);
}

// The context must still be current here. The spare entries need no deletes: their OpenGL objects
// were never made, or were deleted at eviction.
GlRenderBackend::~GlRenderBackend() {
    for (auto& [mesh, gpu] : _meshes) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vbo);
        glDeleteBuffers(1, &gpu.ebo);
    }
    for (auto& [id, target] : _targets) {
        glDeleteFramebuffers(1, &target.fbo);
        glDeleteTextures(1, &target.color);
        if (target.depth) glDeleteTextures(1, &target.depth);
    }
    if (_warmUpTarget.fbo) {
        glDeleteFramebuffers(1, &_warmUpTarget.fbo);
        glDeleteTextures(1, &_warmUpTarget.color);
        glDeleteTextures(1, &_warmUpTarget.depth);
    }
    _text.reset();
    _interface.reset();
    _textures.reset();
    glDeleteVertexArrays(1, &_emptyVao);
    glDeleteVertexArrays(1, &_quadVao);
    glDeleteBuffers(1, &_quadVbo);
    glDeleteBuffers(1, &_instanceVbo);
    glDeleteVertexArrays(1, &_overlayVao);
    glDeleteBuffers(1, &_overlayVbo);
}

// Returns the program for one combination of shader features, building it on first request.
// Numbers out of range are clamped to a valid variant, and vertex light without lighting counts as
// plain unlit, so both requests share one program.
const GlProgram& GlRenderBackend::MeshProgram(bool lit, int pattern, int textureMode, bool fog,
                                              bool vertexLight) {
    pattern = std::clamp(pattern, 0, 3);
    textureMode = std::clamp(textureMode, 0, 2);
    vertexLight = vertexLight && lit;
    // The features are packed as digits: lighting (4 states), pattern (4), texture mode (3) and
    // fog (2), so keys run from 0 to 95. Lit, pattern 2, texture mode 1, with fog and no vertex
    // light gives ((0 * 2 + 1) * 4 + 2) * 6 + 1 * 2 + 1 = 39.
    const int key =
        (((vertexLight ? 1 : 0) * 2 + (lit ? 1 : 0)) * 4 + pattern) * 6 + textureMode * 2 + (fog ? 1 : 0);
    std::unique_ptr<GlProgram>& program = _meshPrograms[static_cast<std::size_t>(key)];
    if (!program) {
        const std::string defines = "#version 330 core\n#define LIT " + std::to_string(lit ? 1 : 0) +
                                    "\n#define PATTERN " + std::to_string(pattern) +
                                    "\n#define TEXTURE_MODE " + std::to_string(textureMode) +
                                    "\n#define FOG " + std::to_string(fog ? 1 : 0) +
                                    "\n#define VERTEX_LIGHT " + std::to_string(vertexLight ? 1 : 0) + "\n";
        const std::string vertex = defines + GlShaders::kLitVertex;
        const std::string fragment = defines + GlShaders::kLitFragment;
        program = std::make_unique<GlProgram>();
        Build(*program, "mesh", vertex.c_str(), fragment.c_str());
    }
    return *program;
}

const GlProgram& GlRenderBackend::ParticleProgram(int shape) {
    shape = std::clamp(shape, 0, kParticleVariants - 1);
    std::unique_ptr<GlProgram>& program = _particlePrograms[static_cast<std::size_t>(shape)];
    if (!program) {
        const std::string fragment =
            "#version 330 core\n#define SHAPE " + std::to_string(shape) + "\n" + GlShaders::kParticleFragment;
        program = std::make_unique<GlProgram>();
        Build(*program, "particles", GlShaders::kParticleVertex, fragment.c_str());
    }
    return *program;
}

// Puts back the state that clears and draws rely on, whatever the last frame left. The scissor,
// the depth mask and the colour mask limit glClear too, so a leftover of one of them would keep
// parts of a target from being cleared.
void GlRenderBackend::BeginFrame(int screenWidth, int screenHeight) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _cameraFramebuffer = 0;
    _screenWidth = screenWidth;
    _screenHeight = screenHeight;
    ++_frame;
    _drawCalls = 0;
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, screenWidth, screenHeight);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    _screenToClear = true;
    glFrontFace(GL_CW);  // meshes wind clockwise as seen from their front, as the data side authors them
}

// Rounds the edges to whole pixels before comparing. On a screen 1920 wide, x = -0.3 with width
// 1920 ends at 1919.7; the edges round to 0 and 1920, so the width is covered.
bool GlRenderBackend::CoversScreen(const Rect& pixels) const {
    return std::lround(pixels.x) <= 0 && std::lround(pixels.y) <= 0 &&
           std::lround(pixels.XMax()) >= _screenWidth && std::lround(pixels.YMax()) >= _screenHeight;
}

// Does its work at most once per frame, for the first caller that draws to the screen. Passing
// true means that the caller fills the screen's colour and depth itself; the clear is then dropped
// for the frame, not postponed. Callers set their own framebuffer and viewport after this call,
// since a clear changes both.
void GlRenderBackend::ClearScreenUnlessCovered(bool covered) {
    if (!_screenToClear) return;
    _screenToClear = false;
    if (covered) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, _screenWidth, _screenHeight);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Fixes the view that the draws up to EndCamera share, picks the framebuffer and rectangle, and
// clears as the camera asks. The position and forward axis saved here are what DrawMesh and
// DrawParticles measure their sorting distance with.
void GlRenderBackend::BeginCamera(const Camera& camera, const Matrix4x4& viewProjection) {
    _viewProjection = viewProjection;
    const Transform& t = camera.GetTransform();
    _cameraPosition = t.Position();
    _cameraRight = t.Right();
    _cameraUp = t.Up();
    _cameraForward = t.Forward();
    _deferred.clear();

    Rect pixels = camera.PixelRect();
    _cameraFramebuffer = 0;
    if (!_target) {
        // A camera that fills the screen's colour and depth itself leaves it uncleared.
        const auto clear = camera.ClearFlags();
        ClearScreenUnlessCovered(CoversScreen(pixels) && (clear == Camera::ClearFlagsEnum::SolidColor ||
                                                          clear == Camera::ClearFlagsEnum::Skybox));
    } else {
        GpuTarget* target = Target(*_target);
        _cameraFramebuffer = target->fbo;
        // A temporary picture for image effects holds just the camera's rectangle.
        if (_target != camera.TargetTexture().get())
            pixels = {0.0f, 0.0f, static_cast<float>(target->width), static_cast<float>(target->height)};
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _cameraFramebuffer);
    _viewport = pixels;
    glFrontFace(camera.InvertCulling() ? GL_CCW : GL_CW);
    // Viewport and scissor get the same rounded rectangle. The viewport does not limit glClear, so
    // without the scissor the clear below would wipe the pictures of other cameras on the same
    // target.
    const GLint x = static_cast<GLint>(std::lround(pixels.x)), y = static_cast<GLint>(std::lround(pixels.y));
    const GLsizei w = static_cast<GLsizei>(std::lround(pixels.width)),
                  h = static_cast<GLsizei>(std::lround(pixels.height));
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);

    switch (camera.ClearFlags()) {
        case Camera::ClearFlagsEnum::SolidColor: {
            const Color c = camera.BackgroundColor();
            glClearColor(c.r, c.g, c.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case Camera::ClearFlagsEnum::Skybox:
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawSky(camera);
            break;
        // Keeps the colour already there, so this camera draws over an earlier picture with fresh
        // depth.
        case Camera::ClearFlagsEnum::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearFlagsEnum::Nothing:
            break;
    }
    // DrawSky turns the depth test off, so these settings have to follow the switch.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
}

// Both colours come from the globals and fall back to the camera's background, so with neither set
// both ends of the sky have the background colour.
void GlRenderBackend::DrawSky(const Camera& camera) {
    const Color background = camera.BackgroundColor();
    const Color bottom = ColorValue(nullptr, kSkyBottomId, background);
    const Color top = ColorValue(nullptr, kSkyTopId, background);
    const Rect pixels = _viewport;
    // With the depth test off OpenGL writes no depth either, so the sky leaves the freshly cleared
    // depth to the meshes.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    BuildStandingPrograms();
    _sky.Use();
    SetMatrix(_sky, GlUniformEnum::InverseViewProjection, _viewProjection.Inverse());
    glUniform4f(_sky.Location(GlUniformEnum::ScreenSize), pixels.x, pixels.y, pixels.width, pixels.height);
    SetRgb(_sky, GlUniformEnum::SkyBottom, bottom);
    SetRgb(_sky, GlUniformEnum::SkyTop, top);
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_drawCalls;
}

void GlRenderBackend::Prepare(const Mesh& mesh) {
    if (!mesh.Triangles().empty()) Upload(mesh);
}

// Returns the mesh's GPU copy, brought in step with its id and version. With both unchanged only
// the stamp is renewed; with a new version the buffers are refilled; for a new entry or a
// different id the vertex array and buffers are made anew.
GlRenderBackend::GpuMesh* GlRenderBackend::Upload(const Mesh& mesh) {
    auto it = _meshes.find(&mesh);
    const bool added = it == _meshes.end();
    if (added) {
        if (_spareMeshEntries.empty()) {
            it = _meshes.try_emplace(&mesh).first;
        } else {
            MeshMap::node_type entry = std::move(_spareMeshEntries.back());
            _spareMeshEntries.pop_back();
            // A key may be changed while its node is outside the map. Reusing a node spares the
            // allocation that try_emplace would make.
            entry.key() = &mesh;
            entry.mapped() = GpuMesh{};
            it = _meshes.insert(std::move(entry)).position;
        }
    }
    GpuMesh& gpu = it->second;
    gpu.lastUsedFrame = _frame;
    if (!added && gpu.id == mesh.Id() && gpu.version == mesh.Version()) return &gpu;
    // The map is keyed by address, and a new mesh can be created where an old one was destroyed.
    // The id tells them apart, and the old mesh's OpenGL objects are deleted first.
    if (added || gpu.id != mesh.Id()) {
        if (!added) {
            glDeleteVertexArrays(1, &gpu.vao);
            glDeleteBuffers(1, &gpu.vbo);
            glDeleteBuffers(1, &gpu.ebo);
        }
        gpu = GpuMesh{};
        gpu.lastUsedFrame = _frame;
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ebo);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
        // 12 floats make 48 bytes per vertex: position at byte 0, normal at 12, texture coordinate
        // at 24, colour at 32.
        const GLsizei stride = kFloatsPerVertex * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    }
    gpu.id = mesh.Id();
    gpu.version = mesh.Version();

    const auto& vertices = mesh.Vertices();
    const auto& normals = mesh.Normals();
    const auto& uvs = mesh.UVs();
    const auto& colors = mesh.Colors();
    const std::size_t n = vertices.size();
    _staging.resize(n * kFloatsPerVertex);
    for (std::size_t i = 0; i < n; ++i) {
        float* v = &_staging[i * kFloatsPerVertex];
        const Vector3 p = vertices[i];
        // The other arrays may be shorter than the vertex array. Missing entries become a normal
        // along -z, a zero texture coordinate and white.
        const Vector3 normal = i < normals.size() ? normals[i] : Vector3{0.0f, 0.0f, -1.0f};
        const Vector2 uv = i < uvs.size() ? uvs[i] : Vector2{};
        const Color c = i < colors.size() ? colors[i] : Color::White();
        v[0] = p.x, v[1] = p.y, v[2] = p.z;
        v[3] = normal.x, v[4] = normal.y, v[5] = normal.z;
        v[6] = uv.x, v[7] = uv.y;
        v[8] = c.r, v[9] = c.g, v[10] = c.b, v[11] = c.a;
    }
    const auto& triangles = mesh.Triangles();
    const GLenum usage = mesh.IsDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    // Refills in place when the data fits. With room for 100 vertices, 60 go in by glBufferSubData
    // and the capacity stays 100, while 120 make a new store of 120. A capacity of 0 takes the
    // second way, since there is no store to fill yet.
    if (static_cast<int>(n) <= gpu.vertexCapacity && gpu.vertexCapacity > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_staging.size() * sizeof(float)),
                        _staging.data());
    } else {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_staging.size() * sizeof(float)),
                     _staging.data(), usage);
        gpu.vertexCapacity = static_cast<int>(n);
    }
    // Element buffers belong to the vertex array, which is bound.
    if (static_cast<int>(triangles.size()) <= gpu.indexCapacity && gpu.indexCapacity > 0) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(triangles.size() * sizeof(int)),
                        triangles.data());
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(int)),
                     triangles.data(), usage);
        gpu.indexCapacity = static_cast<int>(triangles.size());
    }
    // Kept apart from the capacity: after a mesh shrinks, old indices past this count are still in
    // the buffer and must not be drawn.
    gpu.indexCount = static_cast<int>(triangles.size());
    return &gpu;
}

void GlRenderBackend::SetFrameUniforms(const GlProgram& p) {
    SetMatrix(p, GlUniformEnum::ViewProjection, _viewProjection);
    SetVector(p, GlUniformEnum::CameraPosition, _cameraPosition);
}

// Solid meshes are drawn at once and ignore sortingOrder; transparent ones wait for EndCamera. A
// deferred entry keeps plain pointers, so its mesh and material must stay alive until then.
void GlRenderBackend::DrawMesh(const Camera&, const Mesh& mesh, const Material* material,
                               const Matrix4x4& localToWorld, int sortingOrder) {
    if (mesh.Triangles().empty()) return;
    if (IsTransparent(material)) {
        if (_deferred.size() == _deferred.capacity()) return;  // beyond the reserve: dropped, not allocated
        Deferred& d = _deferred.emplace_back();
        d.mesh = &mesh;
        d.material = material;
        d.localToWorld = localToWorld;
        d.sortingOrder = sortingOrder;
        const Vector3 centre = localToWorld.MultiplyPoint3x4(mesh.GetBounds().center);
        // Depth along the view direction, not the straight-line distance: a centre 3 to the side
        // and 4 ahead counts as 4, not 5.
        d.distance = Vector3::Dot(centre - _cameraPosition, _cameraForward);
        return;
    }
    DrawMeshNow(mesh, material, localToWorld);
}

// Chooses a shader variant from the material's name, properties and texture, sets its uniforms and
// draws. Blending and the depth mask are the caller's business: solid draws come with blending off
// and depth writes on, deferred ones the other way round.
void GlRenderBackend::DrawMeshNow(const Mesh& mesh, const Material* material, const Matrix4x4& localToWorld) {
    GpuMesh* gpu = Upload(mesh);
    if (!gpu || gpu->indexCount == 0) return;
    const bool lit = !material || !Contains(material->ShaderName(), "Unlit");
    const int pattern = material ? static_cast<int>(std::lround(material->GetFloat(kPatternId))) : 0;
    // Looked up before the draw's own texture is bound, since a render texture not seen before is
    // created here, which changes the texture binding.
    const unsigned texture = material ? TextureNamed(material->GetTexture(kMainTexId)) : 0;
    const bool reflective = texture && Contains(material->ShaderName(), "Reflective");
    const int textureMode = texture ? (reflective ? 2 : 1) : 0;
    const bool fog = material && material->FogEnabled() && Shader::Globals().HasProperty(kFogColorId);
    const GlProgram& p =
        MeshProgram(lit, pattern, textureMode, fog, FloatValue(nullptr, kVertexLightId, 0.0f) != 0.0f);
    p.Use();
    SetFrameUniforms(p);
    SetMatrix(p, GlUniformEnum::Model, localToWorld);
    // The inverse transpose keeps normals at right angles to their surface under uneven scale:
    // scaling x by 2 scales a normal's x by 0.5. The nine numbers picked skip the fourth of each
    // column (3, 7 and 11).
    const Matrix4x4 normal4 = localToWorld.Inverse().Transpose();
    const float normal3[9] = {normal4.m[0], normal4.m[1], normal4.m[2], normal4.m[4], normal4.m[5],
                              normal4.m[6], normal4.m[8], normal4.m[9], normal4.m[10]};
    glUniformMatrix3fv(p.Location(GlUniformEnum::NormalMatrix), 1, GL_FALSE, normal3);

    const Color color = material ? material->GetColor(kColorId) : Color::White();
    SetColor(p, GlUniformEnum::Color, color);
    SetColor(
        p, GlUniformEnum::Emission,
        material && material->HasProperty(kEmissionId) ? material->GetColor(kEmissionId) : Color::Clear());
    SetColor(p, GlUniformEnum::PatternColor,
             material && material->HasProperty(kPatternColorId) ? material->GetColor(kPatternColorId)
                                                                : Color::Clear());
    glUniform1f(p.Location(GlUniformEnum::PatternScale), FloatValue(material, kPatternScaleId, 2.0f));
    if (texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glUniform1i(p.Location(GlUniformEnum::Texture), 0);
        glUniform4f(p.Location(GlUniformEnum::ViewportRect), _viewport.x, _viewport.y, _viewport.width,
                    _viewport.height);
        SetColor(
            p, GlUniformEnum::TintColor,
            material->HasProperty(kTintColorId) ? material->GetColor(kTintColorId) : Color{1, 1, 1, 0.5f});
    }

    const Vector4 light = Shader::Globals().HasProperty(kLightDirectionId)
                              ? Shader::Globals().GetVector(kLightDirectionId)
                              : Vector4{0.35f, -0.8f, 0.45f, 0.0f};
    const Vector3 lightDirection = light.XYZ().Normalized();
    SetVector(p, GlUniformEnum::LightDirection, lightDirection);
    SetRgb(p, GlUniformEnum::LightColor, ColorValue(nullptr, kLightColorId, {0.85f, 0.82f, 0.75f, 1.0f}));
    SetRgb(p, GlUniformEnum::Ambient, ColorValue(nullptr, kAmbientColorId, {0.42f, 0.45f, 0.52f, 1.0f}));
    SetRgb(p, GlUniformEnum::FogColor, ColorValue(nullptr, kFogColorId, Color::White()));
    glUniform1f(p.Location(GlUniformEnum::FogStart), FloatValue(nullptr, kFogStartId, 0.0f));
    glUniform1f(p.Location(GlUniformEnum::FogEnd), FloatValue(nullptr, kFogEndId, 50.0f));

    // Culling stays on unless the material sets "_Cull" to 0. Which side counts as the front was
    // decided by the glFrontFace call in BeginCamera.
    const bool cull = !material || !material->HasProperty(kCullId) || material->GetFloat(kCullId) != 0.0f;
    if (cull)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
    glBindVertexArray(gpu->vao);
    glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    ++_drawCalls;
}

// Particles are deferred whatever their material. The span only points at the caller's array,
// which must stay alive and in place until EndCamera. The entry's mesh is left unset, which is how
// EndCamera tells particles from a mesh.
void GlRenderBackend::DrawParticles(const Camera&, std::span<const Particle> particles,
                                    const Material* material, const Matrix4x4& simulationToWorld,
                                    int sortingOrder) {
    if (particles.empty() || _deferred.size() == _deferred.capacity()) return;
    Deferred& d = _deferred.emplace_back();
    d.material = material;
    d.sortingOrder = sortingOrder;
    d.localToWorld = simulationToWorld;
    d.particles = particles;
    // The first particle stands for the whole group in the sort, so groups are ordered as wholes,
    // not particle by particle.
    const Vector3 centre = simulationToWorld.MultiplyPoint3x4(particles.front().position);
    d.distance = Vector3::Dot(centre - _cameraPosition, _cameraForward);
}

// Packs the particles into _instances, sends them to the instance buffer and draws them all as
// copies of one quad in a single call. Needs the blend mode set by the caller and the camera axes
// from BeginCamera.
void GlRenderBackend::DrawParticlesNow(std::span<const Particle> particles, const Material* material,
                                       const Matrix4x4& simulationToWorld) {
    const std::size_t count = particles.size();
    _instances.resize(count * kFloatsPerParticle);
    for (std::size_t i = 0; i < count; ++i) {
        const Particle& particle = particles[i];
        float* v = &_instances[i * kFloatsPerParticle];
        v[0] = particle.position.x, v[1] = particle.position.y, v[2] = particle.position.z;
        v[3] = particle.size;
        v[4] = particle.color.r, v[5] = particle.color.g, v[6] = particle.color.b;
        v[7] = particle.color.a;
        v[8] = particle.rotation * Mathf::kDeg2Rad;
        v[9] = Mathf::Clamp01(particle.NormalizedAge());
    }
    glBindVertexArray(_quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(_instances.size() * sizeof(float));
    // The buffer only grows, as glBufferSubData cannot enlarge a store: 10 particles make room for
    // 256, then 300 make room for 300, and 50 after that fit as they are.
    if (static_cast<int>(count) > _instanceCapacity) {
        _instanceCapacity = std::max(static_cast<int>(count), 256);
        glBufferData(GL_ARRAY_BUFFER, _instanceCapacity * kFloatsPerParticle * sizeof(float), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, _instances.data());

    // A displacement material bends the camera's solid picture; without one it draws its shape.
    const unsigned screen = material && Contains(material->ShaderName(), "Displacement")
                                ? TextureNamed(Shader::Globals().GetTexture(kScreenTexId))
                                : 0;
    constexpr int kLensShape = 6;
    // Ordinary shapes are held to 0..5, so a material that asks for 6 gets 5; the lens shape is
    // reached only when the screen picture was found.
    const int shape =
        screen ? kLensShape
               : std::clamp(static_cast<int>(std::lround(material ? material->GetFloat(kShapeId) : 0.0f)), 0,
                            kLensShape - 1);
    const GlProgram& p = ParticleProgram(shape);
    p.Use();
    SetMatrix(p, GlUniformEnum::ViewProjection, _viewProjection);
    SetMatrix(p, GlUniformEnum::Model, simulationToWorld);
    SetVector(p, GlUniformEnum::CameraRight, _cameraRight);
    SetVector(p, GlUniformEnum::CameraUp, _cameraUp);
    SetColor(p, GlUniformEnum::Color, material ? material->GetColor(kColorId) : Color::White());
    if (screen) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, screen);
        glUniform1i(p.Location(GlUniformEnum::Texture), 0);
        glUniform4f(p.Location(GlUniformEnum::ViewportRect), _viewport.x, _viewport.y, _viewport.width,
                    _viewport.height);
    }
    // A mesh drawn before may have left culling on, and the quads are to show from either side.
    glDisable(GL_CULL_FACE);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(count));
    ++_drawCalls;
}

// Draws the deferred entries over the solid picture and gives back a borrowed depth. It has to run
// before the next BeginCamera, which empties _deferred.
void GlRenderBackend::EndCamera(const Camera&) {
    if (!_deferred.empty()) {
        // Lower sorting orders come first, and within one order the farthest first, since blending
        // needs what lies behind to be there already. Distances 4 and 10 in order 0 and 20 in
        // order 1 are drawn as 10, 4, 20.
        std::sort(_deferred.begin(), _deferred.end(), [](const Deferred& a, const Deferred& b) {
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            return a.distance > b.distance;
        });
        glEnable(GL_BLEND);
        // Transparent draws are still tested against the solid depth but do not write their own,
        // so they do not cut holes in each other. The mask goes back on afterwards, as glClear
        // would leave the depth alone without it.
        glDepthMask(GL_FALSE);
        for (const Deferred& d : _deferred) {
            SetBlend(d.material);
            if (d.mesh)
                DrawMeshNow(*d.mesh, d.material, d.localToWorld);
            else
                DrawParticlesNow(d.particles, d.material, d.localToWorld);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        _deferred.clear();
    }

    glDisable(GL_SCISSOR_TEST);
    if (_borrowedDepthFbo) {
        // The picture goes back to being a plain texture of the pool, without a depth of its own.
        glBindFramebuffer(GL_FRAMEBUFFER, _borrowedDepthFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, _cameraFramebuffer);
        _borrowedDepthFbo = 0;
    }
}

// Returns the framebuffer and textures behind a render texture, creating them on first request,
// and stamps them as used. An entry that the driver cannot draw into stays in the map, so the
// error is not logged again at each request.
GlRenderBackend::GpuTarget* GlRenderBackend::Target(RenderTexture& texture) {
    auto [it, added] = _targets.try_emplace(texture.Id());
    GpuTarget& target = it->second;
    target.lastUsedFrame = _frame;
    if (!added) return &target;
    target.id = texture.Id();
    if (!CreateFramebuffer(target, texture.Width(), texture.Height(), texture.DepthBits() > 0, _depthFormat))
        Log::Error("[GlRenderBackend] render texture " + texture.Name() + " cannot be drawn into");
    // This can happen in the middle of a camera's draws, when a material names a render texture
    // not seen before. Without binding the camera's framebuffer again, the draws that follow would
    // land in the new texture.
    glBindFramebuffer(GL_FRAMEBUFFER, _cameraFramebuffer);
    glBindTexture(GL_TEXTURE_2D, 0);
    return &target;
}

// A render texture wins over a library texture of the same name. An empty or unknown name gives 0,
// which DrawMeshNow takes as untextured.
unsigned GlRenderBackend::TextureNamed(const std::string& name) {
    if (name.empty()) return 0;
    if (RenderTexture* texture = RenderTexture::Find(name)) return Target(*texture)->color;
    if (Texture* texture = TextureLibrary::Find(name)) return _textures->Bind(texture, _frame);
    return 0;
}

// Finds the pass by shader name and number, and falls back to the plain copy when there is no
// material or no match: "Hidden/KawaseDOF" with pass 0 has no entry and so copies. An entry holds
// two programs, without and with a depth write, and each is built on first use.
const GlProgram& GlRenderBackend::PostProgramFor(const Material* material, int pass, bool writesDepth) {
    PostProgram* chosen = _post.front().get();
    if (material)
        for (const auto& program : _post)
            if (program->pass == pass && material->ShaderName() == program->shaderName) {
                chosen = program.get();
                break;
            }
    GlProgram& program = writesDepth ? chosen->withDepth : chosen->program;
    if (!program.Id()) {
        std::string source = chosen->source;
        if (writesDepth) {
            // The pass as it is, then the picture's depth where it draws.
            const std::size_t entry = source.find("void main()");
            // The pass source must contain exactly this text; otherwise find gives npos and
            // replace throws. Renaming the old main lets the new one call it for the colour.
            source.replace(entry, std::string("void main()").size(), "void PassMain()");
            // vUV times the texture's size gives the texel, so 0.5 in a texture 800 wide reads
            // texel 400. The added code uses uDepth and vUV, which the pass source has to declare.
            source +=
                "void main() {\n    PassMain();\n    gl_FragDepth = texelFetch(uDepth, ivec2(vUV * "
                "vec2(textureSize(uDepth, 0))), 0).r;\n}\n";
        }
        Build(program, chosen->shaderName, GlPostShaders::kVertex, source.c_str());
    }
    return program;
}

// Saves what the Blits up to EndImageEffects share: the camera's picture with its depth, the
// camera's own target and rectangle, and the clip planes. A null target texture stands for the
// screen.
void GlRenderBackend::BeginImageEffects(const Camera& camera, RenderTexture& source, bool carryDepth) {
    _effectSource = Target(source);
    _effectCarryDepth = carryDepth;
    _effectCameraTarget = camera.TargetTexture().get();
    _effectScreenRect = camera.PixelRect();
    _effectNear = camera.NearClipPlane();
    _effectFar = camera.FarClipPlane();
}

// Runs one effect pass from source into destination, or into the camera's rectangle on the screen
// when destination is null. A null source does nothing. Without a material, and with no depth to
// carry, it first tries CopyPicture, which needs no shader.
void GlRenderBackend::Blit(RenderTexture* source, RenderTexture* destination, const Material* material,
                           int pass) {
    if (!source) return;
    GpuTarget* from = Target(*source);
    GpuTarget* original = _effectSource ? _effectSource : from;
    // Into the camera's own target, for the camera to draw on over: the solid surfaces' depth too.
    const bool carryDepth = _effectCarryDepth && destination == _effectCameraTarget && original->depth;
    if (!material && !carryDepth && CopyPicture(*from, destination)) return;
    // The depth goes over by a copy where the driver can, so that the pass need not write it.
    const bool writesDepth = carryDepth && !CopyDepth(*original, destination);
    if (destination) {
        GpuTarget* to = Target(*destination);
        glBindFramebuffer(GL_FRAMEBUFFER, to->fbo);
        glViewport(0, 0, to->width, to->height);
    } else {
        ClearScreenUnlessCovered(carryDepth && CoversScreen(_effectScreenRect));
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(static_cast<GLint>(std::lround(_effectScreenRect.x)),
                   static_cast<GLint>(std::lround(_effectScreenRect.y)),
                   static_cast<GLsizei>(std::lround(_effectScreenRect.width)),
                   static_cast<GLsizei>(std::lround(_effectScreenRect.height)));
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // OpenGL writes depth only while the depth test is enabled, so the test is on but lets
    // everything through.
    if (writesDepth) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_ALWAYS);
        glDepthMask(GL_TRUE);
    } else {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
    }
    const GlProgram& p = PostProgramFor(material, pass, writesDepth);
    p.Use();
    // Writing back into the camera's picture: it must not be read at the same time.
    const bool intoOriginal = destination && _effectSource && Target(*destination) == _effectSource;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, from->color);
    glUniform1i(p.Location(GlUniformEnum::MainTexture), 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, intoOriginal ? 0 : original->color);
    glUniform1i(p.Location(GlUniformEnum::OriginalTexture), 1);
    glActiveTexture(GL_TEXTURE2);
    // A picture without depth lends its colour texture, so that the unit is not left without a
    // texture.
    glBindTexture(GL_TEXTURE_2D, intoOriginal ? 0 : (original->depth ? original->depth : original->color));
    glUniform1i(p.Location(GlUniformEnum::DepthTexture), 2);
    const unsigned noiseTexture = material ? TextureNamed(material->GetTexture(kNoiseTexId)) : 0;
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, noiseTexture);
    glUniform1i(p.Location(GlUniformEnum::NoiseTexture), 3);
    glUniform1f(p.Location(GlUniformEnum::UseTexture), noiseTexture ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    const Vector4 texel = VectorValue(material, kTexelSizeId);
    glUniform4f(p.Location(GlUniformEnum::TexelSize), texel.x, texel.y, texel.z, texel.w);
    const Vector4 offset = VectorValue(material, kOffsetId);
    glUniform4f(p.Location(GlUniformEnum::Offset), offset.x, offset.y, offset.z, offset.w);
    const Vector4 noise = VectorValue(material, kNoiseParamsId);
    glUniform4f(p.Location(GlUniformEnum::NoiseParams), noise.x, noise.y, noise.z, noise.w);
    glUniform3f(p.Location(GlUniformEnum::Focus), FloatValue(material, kFocusOffsetId, 10.0f),
                FloatValue(material, kFocusDepthId, 1.0f), FloatValue(material, kFocusFalloffId, 0.3f));
    glUniform2f(p.Location(GlUniformEnum::ZParams), _effectNear, _effectFar);
    glBindVertexArray(_emptyVao);
    // One triangle is the whole draw; the bound vertex array has no attributes, so the vertex
    // shader must make the corners from the vertex number.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_drawCalls;
    if (writesDepth) {
        glDisable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
    }
}

// Returns false, with nothing copied or cleared, when the sizes differ; Blit then goes on with its
// copy shader.
bool GlRenderBackend::CopyPicture(const GpuTarget& from, RenderTexture* destination) {
    // A copy of the same size is a copy of memory for the driver, no pass over the pixels.
    GLint x = 0, y = 0;
    unsigned into = 0;
    if (destination) {
        const GpuTarget* to = Target(*destination);
        if (to->width != from.width || to->height != from.height) return false;
        into = to->fbo;
    } else {
        if (std::lround(_effectScreenRect.width) != from.width ||
            std::lround(_effectScreenRect.height) != from.height)
            return false;
        ClearScreenUnlessCovered(false);
        x = static_cast<GLint>(std::lround(_effectScreenRect.x));
        y = static_cast<GLint>(std::lround(_effectScreenRect.y));
    }
    // The scissor test limits framebuffer blits as well, so a leftover rectangle would crop the
    // copy.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
    // On the screen, a camera rectangle at (100, 50) of 640 by 360 is filled from (100, 50) to
    // (740, 410), while the source is read from its own corner.
    glBlitFramebuffer(0, 0, from.width, from.height, x, y, x + from.width, y + from.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, into);
    ++_drawCalls;
    return true;
}

// Copies the solid surfaces' depth without a shader. False is a normal answer that makes Blit
// choose a program that writes depth itself: the sizes may differ, a depth texture may be absent,
// or an earlier copy may have been refused.
bool GlRenderBackend::CopyDepth(const GpuTarget& from, RenderTexture* destination) {
    if (!_depthCopyWorks || !from.depth) return false;
    GLint x = 0, y = 0;
    unsigned into = 0;
    if (destination) {
        const GpuTarget* to = Target(*destination);
        if (!to->depth || to->width != from.width || to->height != from.height) return false;
        into = to->fbo;
    } else {
        if (std::lround(_effectScreenRect.width) != from.width ||
            std::lround(_effectScreenRect.height) != from.height)
            return false;
        x = static_cast<GLint>(std::lround(_effectScreenRect.x));
        y = static_cast<GLint>(std::lround(_effectScreenRect.y));
    }
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // Old errors must go first, or the check after the copy would take one for its own and turn
    // depth copies off.
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
    glBlitFramebuffer(0, 0, from.width, from.height, x, y, x + from.width, y + from.height,
                      GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, into);
    // Depth formats must match for the copy; where they do not, the passes write the depth.
    if (glGetError() != GL_NO_ERROR) {
        // Tested at the top of this method, so one refused copy ends the later tries as well.
        _depthCopyWorks = false;
        return false;
    }
    return true;
}

// Drops the pointer into _targets before EndFrame can evict its entry, and makes later Blits treat
// their source as the original. Depth writes go back on because Blit turns them off.
void GlRenderBackend::EndImageEffects(const Camera&) {
    _effectSource = nullptr;
    _effectCarryDepth = false;
    _effectCameraTarget = nullptr;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDepthMask(GL_TRUE);
    glViewport(0, 0, _screenWidth, _screenHeight);
}

void GlRenderBackend::DrawInterface(const UIDrawList& list) {
    ClearScreenUnlessCovered(false);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (list.Indices().empty()) return;
    BuildStandingPrograms();
    _drawCalls += _interface->Draw(list, *_textures, _screenWidth, _screenHeight, _frame);
}

// Sets up drawing for the rest of the camera's draws after the effects, without clearing. The
// effects may have ended in the camera's own target, in another picture of the same size, which
// then borrows the depth, or in the picture the camera drew into, where framebuffer and depth
// already fit.
void GlRenderBackend::ResumeCamera(const Camera& camera, RenderTexture* picture) {
    RenderTexture* own = camera.TargetTexture().get();
    GpuTarget* drawn = _target ? Target(*_target) : nullptr;
    if (picture == own) {
        // The effects drew into the camera's own target, with the solid surfaces' depth.
        _cameraFramebuffer = own ? Target(*own)->fbo : 0;
        _viewport = camera.PixelRect();
    } else if (GpuTarget* into = Target(*picture); into != drawn && drawn && drawn->depth &&
                                                   into->width == drawn->width &&
                                                   into->height == drawn->height) {
        // The effects' result takes the solid surfaces' depth for the rest of the camera's draws.
        glBindFramebuffer(GL_FRAMEBUFFER, into->fbo);
        // Both framebuffers now share one depth texture, so later draws are hidden by solid
        // surfaces drawn before the effects. EndCamera finds the borrower through
        // _borrowedDepthFbo and detaches the depth.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, drawn->depth, 0);
        _borrowedDepthFbo = into->fbo;
        _cameraFramebuffer = into->fbo;
    } else if (into != drawn) {
        Log::Error("[GlRenderBackend] a camera cannot draw on over its effects' picture");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _cameraFramebuffer);
    const GLint x = static_cast<GLint>(std::lround(_viewport.x)),
                y = static_cast<GLint>(std::lround(_viewport.y));
    const GLsizei w = static_cast<GLsizei>(std::lround(_viewport.width)),
                  h = static_cast<GLsizei>(std::lround(_viewport.height));
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glFrontFace(camera.InvertCulling() ? GL_CCW : GL_CW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Draws the queued rectangles and texts in list order, later ones on top, in screen pixels with y
// pointing up.
void GlRenderBackend::DrawOverlay() {
    const auto& items = ScreenOverlay::Items();
    if (items.empty()) return;
    ClearScreenUnlessCovered(false);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, _screenWidth, _screenHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    BuildStandingPrograms();
    _flat.Use();
    glUniform4f(_flat.Location(GlUniformEnum::ScreenSize), 0.0f, 0.0f, static_cast<float>(_screenWidth),
                static_cast<float>(_screenHeight));
    glUniform1i(_flat.Location(GlUniformEnum::Texture), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, _overlayVbo);
    auto quad = [&](float x0, float y0, float x1, float y1, float v0, float v1) {
        // Two triangles; v0 at the top edge (y1), v1 at the bottom edge (y0).
        const float data[] = {x0, y0, 0, v1, x1, y0, 1, v1, x1, y1, 1, v0,
                              x0, y0, 0, v1, x1, y1, 1, v0, x0, y1, 0, v0};
        glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof data, data);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        ++_drawCalls;
    };
    for (const ScreenOverlay::Item& item : items) {
        SetColor(_flat, GlUniformEnum::Color, item.color);
        if (item.kind == ScreenOverlay::Item::KindEnum::Rect) {
            glUniform1f(_flat.Location(GlUniformEnum::UseTexture), 0.0f);
            quad(item.rect.x, item.rect.y, item.rect.XMax(), item.rect.YMax(), 0.0f, 1.0f);
            continue;
        }
        if (!_text) _text = std::make_unique<GlText>();
        const GlText::Texture* texture =
            _text->Get(item.Text(), static_cast<int>(std::lround(item.pixelHeight)), _frame);
        if (!texture) continue;
        float x = item.position.x;
        // position.x is the left edge, the middle or the right edge, depending on the alignment:
        // at 400 with a text 100 wide, the quad starts at 400, 350 or 300.
        if (item.align == ScreenOverlay::TextAlignEnum::Center) x -= texture->width * 0.5f;
        if (item.align == ScreenOverlay::TextAlignEnum::Right) x -= static_cast<float>(texture->width);
        // position.y is the baseline. With y = 100, an ascent of 20 and a height of 26, the quad
        // spans 94 to 120.
        const float top = item.position.y + static_cast<float>(texture->ascent);
        glUniform1f(_flat.Location(GlUniformEnum::UseTexture), 1.0f);
        glBindTexture(GL_TEXTURE_2D, texture->id);
        quad(x, top - static_cast<float>(texture->height), x + static_cast<float>(texture->width), top, 0.0f,
             1.0f);
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Frees mesh copies and render targets that have not been stamped lately, and has the text and
// texture caches trim themselves by the same limit. A mesh is uploaded again at its next use, but
// a render target comes back with undefined contents.
void GlRenderBackend::EvictUnusedMeshes() {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (_frame - it->second.lastUsedFrame > kEvictAfterFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ebo);
            // extract invalidates the iterator it is given, so the next one is taken beforehand.
            const auto next = std::next(it);
            // The node keeps its outdated key and object names; Upload overwrites both before
            // using it.
            _spareMeshEntries.push_back(_meshes.extract(it));
            it = next;
        } else {
            ++it;
        }
    }
    for (auto it = _targets.begin(); it != _targets.end();) {
        if (_frame - it->second.lastUsedFrame > kEvictAfterFrames) {
            glDeleteFramebuffers(1, &it->second.fbo);
            glDeleteTextures(1, &it->second.color);
            if (it->second.depth) glDeleteTextures(1, &it->second.depth);
            it = _targets.erase(it);
        } else {
            ++it;
        }
    }
    if (_text) _text->Trim(_frame, kEvictAfterFrames);
    _textures->Trim(_frame, kEvictAfterFrames);
}

// Cheap to call before each use. _interface doubles as the mark that everything is built and is
// made last, so if a build throws, the next call starts over.
void GlRenderBackend::BuildStandingPrograms() {
    if (_interface) return;
    Build(_sky, "sky", GlShaders::kSkyVertex, GlShaders::kSkyFragment);
    Build(_flat, "overlay", GlShaders::kFlatVertex, GlShaders::kFlatFragment);
    _interface = std::make_unique<GlInterfaceRenderer>();
}

// A warm-up is BeginWarmUp, then a call per material, then EndWarmUp. The list holds bare
// pointers, so the materials must live until EndWarmUp has drawn them.
void GlRenderBackend::BeginWarmUp() { _warmUp.clear(); }

void GlRenderBackend::WarmUpMesh(const Material* material) { _warmUp.push_back({material, false}); }

void GlRenderBackend::WarmUpParticles(const Material* material) { _warmUp.push_back({material, true}); }

// Draws the listed materials in the ways they may appear during play, into a single pixel, since a
// driver may put off part of its compiling until the first draw with a given framebuffer format
// and blend mode. It overwrites the camera state, so it must not run between BeginCamera and
// EndCamera.
void GlRenderBackend::EndWarmUp() {
    BuildStandingPrograms();
    if (!_warmUpMesh) {
        _warmUpMesh = std::make_unique<Mesh>();
        // With an identity view the corners reach past the clip square, so the triangle covers the
        // pixel. They run clockwise, which is the front under the glFrontFace setting of
        // BeginFrame.
        const Vector3 corners[] = {{-1.0f, -1.0f, 0.5f}, {-1.0f, 3.0f, 0.5f}, {3.0f, -1.0f, 0.5f}};
        const int triangle[] = {0, 1, 2};
        _warmUpMesh->SetVertices(corners);
        _warmUpMesh->SetTriangles(triangle);
    }
    const int drawsBefore = _drawCalls;
    if (!_warmUpTarget.fbo && !CreateFramebuffer(_warmUpTarget, 1, 1, true, _depthFormat))
        Log::Error("[GlRenderBackend] the warm-up picture cannot be drawn into");
    // The formats of the cameras' pictures (render textures), then the screen's, whose pixel the
    // next frame clears.
    for (const unsigned framebuffer : {_warmUpTarget.fbo, 0u}) {
        // A material may name a render texture not seen before; Target then creates it and binds
        // this framebuffer again.
        _cameraFramebuffer = framebuffer;
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, 1, 1);
        glScissor(0, 0, 1, 1);
        glEnable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        DrawWarmUp();
    }
    _drawCalls += _interface->WarmUp(*_textures, _frame);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glBindTexture(GL_TEXTURE_2D, 0);
    _cameraFramebuffer = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _warmUp.clear();
    _lastWarmUpDraws = _drawCalls - drawsBefore;
}

// Uses a simple camera at z = -1 looking along +z, with an identity view-projection so that
// positions are clip coordinates. These values stay in the camera fields until the next
// BeginCamera.
void GlRenderBackend::DrawWarmUp() {
    _viewProjection = Matrix4x4::Identity();
    _cameraPosition = {0.0f, 0.0f, -1.0f};
    _cameraRight = {1.0f, 0.0f, 0.0f};
    _cameraUp = {0.0f, 1.0f, 0.0f};
    _cameraForward = {0.0f, 0.0f, 1.0f};
    _viewport = {0.0f, 0.0f, 1.0f, 1.0f};
    Particle particle;
    particle.position = {0.0f, 0.0f, 0.5f};
    const Matrix4x4 identity = Matrix4x4::Identity();
    auto solid = [] {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    };
    auto blended = [](const Material* blend) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        SetBlend(blend);
    };
    for (const WarmUpItem& item : _warmUp) {
        const Material* material = item.material;
        if (item.particles) {
            blended(material);
            DrawParticlesNow({&particle, 1}, material, identity);
            continue;
        }
        // A solid material may fade (blended over); "_Blend" may make one add its light.
        const bool alwaysAdds = material && Contains(material->ShaderName(), "Additive");
        // The number of draws follows from these tests: a plain material gets two (solid and
        // blended), one that also has "_Blend" gets three, a "Transparent" one without it gets
        // one, and an "Additive" one gets one.
        const bool neverSolid = alwaysAdds || (material && Contains(material->ShaderName(), "Transparent"));
        if (!neverSolid) {
            solid();
            DrawMeshNow(*_warmUpMesh, material, identity);
        }
        if (!alwaysAdds) {
            blended(nullptr);
            DrawMeshNow(*_warmUpMesh, material, identity);
        }
        if (alwaysAdds || (material && material->HasProperty(kBlendId))) {
            blended(material);
            // "_Blend" may be 0 now and 1 during play. SetBlend goes by the current value, so the
            // additive mode is set by hand here.
            if (!IsAdditive(material)) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            DrawMeshNow(*_warmUpMesh, material, identity);
        }
    }
}

// The overlay comes last so that it lies on top, and eviction follows the draws, when entries used
// in this frame already carry its number. The count is saved in _lastDrawCalls because BeginFrame
// resets _drawCalls.
void GlRenderBackend::EndFrame() {
    DrawOverlay();
    ClearScreenUnlessCovered(false);  // nothing drew into it
    if (_frame % 60 == 0) EvictUnusedMeshes();
    _lastDrawCalls = _drawCalls;
}

}  // namespace platform
