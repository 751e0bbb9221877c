#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/gl/GlProgram.h"

namespace platform {

class GlInterfaceRenderer;
class GlText;
class GlTextureCache;

/// Draws the render step with OpenGL 3.3 core. Needs the context current on the calling thread
/// from construction to destruction (the window makes it).
///
/// Materials: the shader name picks the look: names containing "Unlit" skip lighting (an unlit
/// material shows its colour times the vertex colours, alpha included), all others get one
/// directional light, ambient light and a soft rim; a colour alpha below 1 (or a shader name
/// containing "Transparent" or "Additive") draws blended after the opaque draws of the camera,
/// lower sorting orders first, then farthest first; "Additive" names (or "_Blend" 1) add their
/// light instead of blending over. "_MainTex" names a render texture: sampled with the mesh's
/// uvs, or, for shader names containing "Reflective", at the screen position and tinted by
/// "_TintColor" (its alpha: how much of the surface shows the reflection). Particles read
/// "_Shape" (see `GlShaders::kParticleFragment`); a "Displacement" particle material bends the
/// global "_ScreenTex" picture behind it (drawing its shape when there is none). Mesh and particle
/// programs are built per variant of what a material uses, so a software renderer runs no unused
/// branch, each on first use; the warm-up draws a scene's in every state before its second frame.
/// Image effect passes (built on first use too) are the programs of
/// `GlPostShaders`, chosen by the shader names "Hidden/SimpleDOF" (passes 0-5),
/// "Hidden/KawaseDOF" (passes 1-3) and "Hidden/Dithering"; other names copy. Other parameters read: "_Color",
/// "_EmissionColor", "_Pattern" (0 none, 1 diagonal stripes, 2 dots, 3 chequers, drawn in the mesh's own
/// units on the face's plane), "_PatternColor",
/// "_PatternScale" (repeats per unit), "_Cull" (0 draws both sides). Fog (when the material has
/// it) is linear in the distance from the camera with the global values "_FogColor",
/// "_FogStart", "_FogEnd"; the light comes from the globals "_LightDirection" (where the light
/// travels), "_LightColor" and "_AmbientColor"; with the global "_VertexLight" at 1 the light is
/// worked out per vertex and a reflection read once, without ripples (the cheapest frames). A camera that
/// clears with its skybox draws a vertical gradient from the globals "_SkyBottomColor" to "_SkyTopColor" (its
/// background colour when they are not set).
///
/// Meshes are uploaded once and again only when their version changes (dynamic meshes update
/// their buffers in place); particles are drawn as camera-facing soft quads in one instanced
/// draw per system. After the cameras come the interface's draw list, then the screen overlay
/// (`ScreenOverlay`). Allocation-free per frame once its caches and scratch buffers have grown.
class GlRenderBackend : public RenderBackend {
public:
    GlRenderBackend();
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    void BeginFrame(int screenWidth, int screenHeight) override;
    void Prepare(const Mesh& mesh) override;
    void SetRenderTarget(RenderTexture* target) override { _target = target; }
    void BeginCamera(const Camera& camera, const Matrix4x4& viewProjection) override;
    void DrawMesh(const Camera& camera, const Mesh& mesh, const Material* material,
                  const Matrix4x4& localToWorld, int sortingOrder = 0) override;
    void DrawParticles(const Camera& camera, std::span<const Particle> particles, const Material* material,
                       const Matrix4x4& simulationToWorld, int sortingOrder = 0) override;
    void EndCamera(const Camera& camera) override;
    void BeginImageEffects(const Camera& camera, RenderTexture& source, bool carryDepth = false) override;
    void Blit(RenderTexture* source, RenderTexture* destination, const Material* material, int pass) override;
    void EndImageEffects(const Camera& camera) override;
    void ResumeCamera(const Camera& camera, RenderTexture* picture) override;
    void DrawInterface(const UIDrawList& list) override;
    void EndFrame() override;
    void BeginWarmUp() override;
    void WarmUpMesh(const Material* material) override;
    void WarmUpParticles(const Material* material) override;
    void EndWarmUp() override;

    /// How render targets keep their depth (GL enums).
    struct DepthFormat {
        int internalFormat = 0;
        unsigned format = 0, type = 0, attachment = 0x8D00;  // GL_DEPTH_ATTACHMENT
    };

    /// The GL textures of `Texture`s drawn by this back end.
    GlTextureCache& Textures() { return *_textures; }

    /// Draw calls of the last finished frame (meshes, particle systems, overlay items).
    int LastDrawCalls() const { return _lastDrawCalls; }
    /// Draws of the last warm-up.
    int LastWarmUpDraws() const { return _lastWarmUpDraws; }
    /// Meshes held on the GPU (the warm-up's own triangle not counted).
    std::size_t CachedMeshCount() const {
        return _meshes.size() - (_warmUpMesh && _meshes.contains(_warmUpMesh.get()) ? 1 : 0);
    }

private:
    struct GpuMesh {
        uint64_t id = 0;
        uint64_t version = 0;
        unsigned vao = 0, vbo = 0, ebo = 0;
        int vertexCapacity = 0;
        int indexCapacity = 0;
        int indexCount = 0;
        int lastUsedFrame = 0;
    };
    struct Deferred {
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        Matrix4x4 localToWorld;
        std::span<const Particle> particles;
        float distance = 0.0f;
        int sortingOrder = 0;
    };
    struct GpuTarget {
        uint64_t id = 0;
        unsigned fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
        int lastUsedFrame = 0;
    };
    struct PostProgram {
        const char* shaderName;
        int pass;
        const char* source;
        GlProgram program;
        GlProgram withDepth;
    };

    GpuMesh* Upload(const Mesh& mesh);
    void DrawMeshNow(const Mesh& mesh, const Material* material, const Matrix4x4& localToWorld);
    void DrawParticlesNow(std::span<const Particle> particles, const Material* material,
                          const Matrix4x4& simulationToWorld);
    void DrawSky(const Camera& camera);
    /// The screen is cleared just before the first draw into it in a frame, unless that draw
    /// fills all of its colour and depth (`covered`).
    void ClearScreenUnlessCovered(bool covered);
    bool CoversScreen(const Rect& pixels) const;
    void DrawOverlay();
    void SetFrameUniforms(const GlProgram& program);
    void EvictUnusedMeshes();
    /// Copies `from` into `destination` (null: the camera's rectangle of the screen) as it is,
    /// when both are of one size; false (nothing done) otherwise.
    bool CopyPicture(const GpuTarget& from, RenderTexture* destination);
    /// Copies the depth of `from` likewise; false (nothing done) where it cannot.
    bool CopyDepth(const GpuTarget& from, RenderTexture* destination);
    GpuTarget* Target(RenderTexture& texture);
    /// The colour texture of a material's texture name (render textures), or 0.
    unsigned TextureNamed(const std::string& name);
    /// The program of an image effect's pass (a copy for unknown names), built on first use; with
    /// `writesDepth`, its variant that also writes the original picture's depth.
    const GlProgram& PostProgramFor(const Material* material, int pass, bool writesDepth);

    /// The sky, overlay and interface programs, built together on the first need of any.
    void BuildStandingPrograms();
    /// The mesh program of a material's variant (see `GlShaders::kLitFragment`), built on first use.
    const GlProgram& MeshProgram(bool lit, int pattern, int textureMode, bool fog, bool vertexLight);
    /// The particle program of a shape (0-5, 6 the lens), built on first use.
    const GlProgram& ParticleProgram(int shape);

    /// Draws the materials of the warm-up into the bound framebuffer, in each state they may take.
    void DrawWarmUp();

    static constexpr int kMeshVariants = 2 * 2 * 4 * 3 * 2;
    static constexpr int kParticleVariants = 7;
    std::array<std::unique_ptr<GlProgram>, kMeshVariants> _meshPrograms;
    std::array<std::unique_ptr<GlProgram>, kParticleVariants> _particlePrograms;
    GlProgram _sky;
    GlProgram _flat;
    unsigned _emptyVao = 0;
    unsigned _quadVao = 0, _quadVbo = 0;
    unsigned _instanceVbo = 0;
    int _instanceCapacity = 0;
    unsigned _overlayVao = 0, _overlayVbo = 0;
    std::unique_ptr<GlText> _text;
    std::unique_ptr<GlTextureCache> _textures;
    std::unique_ptr<GlInterfaceRenderer> _interface;

    std::vector<std::unique_ptr<PostProgram>> _post;
    std::unordered_map<uint64_t, GpuTarget> _targets;

    using MeshMap = std::unordered_map<const Mesh*, GpuMesh>;
    MeshMap _meshes;
    std::vector<MeshMap::node_type> _spareMeshEntries;  // entries of _meshes to come, allocated
    std::vector<float> _staging;                        // scratch: interleaved vertices of an upload
    std::vector<float> _instances;                      // scratch: particle instances of one draw
    std::vector<Deferred> _deferred;

    // The warm-up: the materials handed over, a triangle and a particle to draw them with, and a
    // picture of one pixel in the formats of the cameras' own pictures.
    struct WarmUpItem {
        const Material* material;
        bool particles;
    };
    std::vector<WarmUpItem> _warmUp;
    std::unique_ptr<Mesh> _warmUpMesh;
    GpuTarget _warmUpTarget;
    int _lastWarmUpDraws = 0;

    // This frame and camera.
    int _screenWidth = 0, _screenHeight = 0;
    int _frame = 0;
    int _drawCalls = 0, _lastDrawCalls = 0;
    Matrix4x4 _viewProjection;
    Vector3 _cameraPosition;
    Vector3 _cameraRight{1, 0, 0}, _cameraUp{0, 1, 0}, _cameraForward{0, 0, 1};
    Rect _viewport;                   // what the camera draws into, pixels
    unsigned _cameraFramebuffer = 0;  // the framebuffer the camera draws into
    RenderTexture* _target = nullptr;
    DepthFormat _depthFormat;        // of render targets' depth textures
    bool _depthCopyWorks = true;     // false once the driver refused to copy a depth between formats
    bool _screenToClear = false;     // nothing has drawn into the screen yet this frame
    unsigned _borrowedDepthFbo = 0;  // a picture drawn on with the camera target's depth, until EndCamera

    // The image effects of the current camera.
    GpuTarget* _effectSource = nullptr;
    Rect _effectScreenRect;
    float _effectNear = 0.3f, _effectFar = 1000.0f;
    bool _effectCarryDepth = false;
    RenderTexture* _effectCameraTarget = nullptr;
};

}  // namespace platform
