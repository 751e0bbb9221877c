#pragma once

// GLSL 3.30 sources of the OpenGL back end's programs.

namespace platform::GlShaders {

// Meshes. Vertex layout: position, normal, uv, colour (locations 0 to 3). Built in variants with
// the fragment shader (the back end puts the defines in front):
//   VERTEX_LIGHT  1: the light is worked out per vertex (vLight, vGlow) and only interpolated
//                 per pixel, for a software renderer's cheapest frames; needs LIT 1
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;
out vec3 vLocalNormal;
out vec4 vColor;
out vec2 vUV;
#if VERTEX_LIGHT
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec3 vLight;  // what the surface colour is multiplied by
out vec3 vGlow;   // what is added over it (highlight and rim)
#endif
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vUV = aUV;
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vLocal = aPos;
    vLocalNormal = aNormal;
    vColor = aColor;
#if VERTEX_LIGHT
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPos - vWorld);
    if (dot(n, v) < 0.0) n = -n;  // the side facing the camera (two-sided surfaces)
    vec3 l = normalize(-uLightDir);
    float diffuse = max(dot(n, l), 0.0);
    float specular = pow(max(dot(n, normalize(l + v)), 0.0), 40.0) * 0.18;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.22;
    vLight = uAmbient + uLightColor * diffuse;
    vGlow = uLightColor * specular + rim * uAmbient;
#endif
    gl_Position = uViewProjection * world;
}
)";

// The mesh fragment shader is built in variants, one per use, so that a software renderer (which
// runs every branch of a shader) only pays for what a material needs. The source starts after the
// version line; the back end puts the variant's defines in front:
//   LIT           1: one directional light, ambient light, a highlight and a soft rim; 0: unlit
//   PATTERN       0 none, 1 diagonal stripes, 2 dots, 3 chequers (uPatternColor over the colour)
//   TEXTURE_MODE  0 none, 1 uTexture at the mesh's uvs, 2 a reflection at the screen position
//   FOG           1: linear fog by the distance from the camera
inline constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
in vec3 vLocalNormal;
in vec4 vColor;
in vec2 vUV;
#if VERTEX_LIGHT
in vec3 vLight;
in vec3 vGlow;
#endif
out vec4 oColor;
uniform vec4 uColor;
uniform vec4 uEmission;
uniform sampler2D uTexture;
uniform vec4 uViewportRect;  // x, y, width, height of what is drawn into, pixels
uniform vec4 uTintColor;     // a reflection's tint; alpha: how much of the surface it covers
uniform vec4 uPatternColor;
uniform float uPatternScale;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;

#if PATTERN > 0
// 0..1 coverage of the pattern, in the mesh's own units on the plane the face mostly lies in,
// so that it sticks to a moving piece and keeps its size on pieces of any length.
float PatternMask() {
    vec3 an = abs(vLocalNormal);
    vec2 p = an.z >= max(an.x, an.y) ? vLocal.xy : (an.y >= an.x ? vLocal.xz : vLocal.zy);
    p *= uPatternScale;
#if PATTERN == 1
    float t = p.x + p.y;
    float wave = abs(fract(t) - 0.5) * 2.0;
    float w = max(fwidth(t) * 2.0, 1e-4);
    return smoothstep(0.5 - w, 0.5 + w, wave);
#elif PATTERN == 2
    vec2 c = fract(p) - 0.5;
    float w = max(fwidth(p.x), 1e-4);
    return 1.0 - smoothstep(0.24 - w, 0.24 + w, length(c));
#else
    vec2 f = floor(p);
    return mod(f.x + f.y, 2.0);
#endif
}
#endif

void main() {
    vec3 base = uColor.rgb * vColor.rgb;
    float alpha = uColor.a * vColor.a;
#if TEXTURE_MODE == 1
    vec4 t = texture(uTexture, vUV);
    base *= t.rgb;
    alpha *= t.a;
#endif
#if PATTERN > 0
    base = mix(base, uPatternColor.rgb, PatternMask() * uPatternColor.a);
#endif
#if TEXTURE_MODE == 2 && VERTEX_LIGHT
    // The reflection in one lookup, without ripples.
    vec2 s = (gl_FragCoord.xy - uViewportRect.xy) / uViewportRect.zw;
    base = mix(base, texture(uTexture, clamp(s, 0.001, 0.999)).rgb * uTintColor.rgb, uTintColor.a);
#elif TEXTURE_MODE == 2
    // A planar reflection drawn by a mirrored camera lines up with the screen; small
    // ripples move the lookup.
    vec2 s = (gl_FragCoord.xy - uViewportRect.xy) / uViewportRect.zw;
    s.x += sin(vWorld.x * 1.7 + vWorld.z * 2.3) * 0.0025 + sin(vWorld.z * 5.1) * 0.0015;
    s.y += sin(vWorld.x * 2.9 - vWorld.z * 1.3) * 0.002;
    // The reflection is drawn small: two lookups across a texel's diagonal soften its steps.
    vec2 texel = vec2(1.2, -1.2) / vec2(textureSize(uTexture, 0));
    vec3 mirrored = (texture(uTexture, clamp(s + texel, 0.001, 0.999)).rgb +
                     texture(uTexture, clamp(s - texel, 0.001, 0.999)).rgb) * 0.5 * uTintColor.rgb;
    base = mix(base, mirrored, uTintColor.a);
#endif
    vec3 c = base;
#if VERTEX_LIGHT
    c = base * vLight + vGlow;
#elif LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = normalize(-uLightDir);
    vec3 v = normalize(uCameraPos - vWorld);
    float diffuse = max(dot(n, l), 0.0);
    float specular = pow(max(dot(n, normalize(l + v)), 0.0), 40.0) * 0.18;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.22;
    c = base * (uAmbient + uLightColor * diffuse) + uLightColor * specular + rim * uAmbient;
#endif
    c += uEmission.rgb;
#if FOG
    float d = length(vWorld - uCameraPos);
    float f = clamp((uFogEnd - d) / max(uFogEnd - uFogStart, 1e-4), 0.0, 1.0);
    c = mix(uFogColor, c, f);
#endif
    oColor = vec4(c, alpha);
}
)";

// Particles: a unit quad (location 0) and per-instance position + size, colour, rotation + age.
inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPosSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aRotationAge;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
out float vAge;
void main() {
    float c = cos(aRotationAge.x);
    float s = sin(aRotationAge.x);
    vec2 k = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y) * aPosSize.w * 0.5;
    vec3 world = (uModel * vec4(aPosSize.xyz, 1.0)).xyz + uCameraRight * k.x + uCameraUp * k.y;
    vColor = aColor;
    vCorner = aCorner;
    vAge = aRotationAge.y;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Particles, in variants like the meshes (the back end puts the defines in front):
//   SHAPE  0 a soft dot, 1 a thin ring, 2 a puff of smoke, 3 a four-pointed spark, 4 a hard-edged
//          chip, 5 a soft square ("_Shape"), 6 a lens: a ring that bends the picture behind it
//          (uTexture, the camera's solid picture, looked up at the fragment's place in
//          uViewportRect), pushing it outwards as the ring grows and fading with the alpha.
inline constexpr const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in float vAge;
out vec4 oColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec4 uViewportRect;
float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
float Noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1, 0)), f.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), f.x), f.y);
}
void main() {
    float r = length(vCorner);
#if SHAPE == 6
    float band = 1.0 - smoothstep(0.0, 0.3, abs(r - 0.68));
    float strength = band * vColor.a * uColor.a;
    if (strength <= 0.003 || r >= 1.0) discard;
    vec2 s = (gl_FragCoord.xy - uViewportRect.xy) / uViewportRect.zw;
    // Inside the crest the picture is pulled in, outside pushed out: a travelling ripple.
    vec2 dir = vCorner / max(r, 1e-4);
    float bend = sin((r - 0.68) * 10.5) * strength * 0.018;
    vec3 behind = texture(uTexture, clamp(s - dir * bend, 0.001, 0.999)).rgb;
    vec3 glint = vColor.rgb * uColor.rgb * band * band * 0.12;
    oColor = vec4(behind + glint, smoothstep(0.0, 0.25, strength));
#else
    float a;
#if SHAPE == 0
    a = 1.0 - smoothstep(0.55, 1.0, r);
#elif SHAPE == 1
    float w = 0.12 + 0.1 * (1.0 - vAge);
    a = 1.0 - smoothstep(0.0, w, abs(r - 0.78));
#elif SHAPE == 2
    float n = Noise(vCorner * 2.6 + vec2(vAge * 1.5, 0.0)) * 0.55 + Noise(vCorner * 5.3) * 0.3;
    a = clamp((1.0 - r) * 1.6 - 0.25 + n * 0.6, 0.0, 1.0);
    a *= a;
#elif SHAPE == 3
    vec2 q = abs(vCorner);
    float star = max(1.0 - (q.x * 6.0 + q.y) , 1.0 - (q.y * 6.0 + q.x));
    a = clamp(star * 1.4, 0.0, 1.0) + (1.0 - smoothstep(0.0, 0.35, r)) * 0.8;
#elif SHAPE == 4
    vec2 q = abs(vCorner);
    a = 1.0 - smoothstep(0.7, 0.78, max(q.x, q.y * 1.35));
#else
    vec2 q = abs(vCorner);
    a = 1.0 - smoothstep(0.45, 1.0, max(q.x, q.y));
#endif
    a = clamp(a, 0.0, 1.0);
    if (a <= 0.003) discard;
    oColor = vec4(vColor.rgb * uColor.rgb, vColor.a * uColor.a * a);
#endif
}
)";

// The sky: one triangle over the camera's rectangle; the colour follows the height of the view
// direction, so the horizon stays level when the camera tilts.
inline constexpr const char* kSkyVertex = R"(#version 330 core
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    gl_Position = vec4(p, 0.999, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
out vec4 oColor;
uniform mat4 uInverseViewProjection;
uniform vec4 uScreenSize;  // the camera's rectangle: x, y, width, height in pixels
uniform vec3 uSkyBottom;
uniform vec3 uSkyTop;
void main() {
    vec2 ndc = (gl_FragCoord.xy - uScreenSize.xy) / uScreenSize.zw * 2.0 - 1.0;
    vec4 a = uInverseViewProjection * vec4(ndc, -1.0, 1.0);
    vec4 b = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float t = smoothstep(-0.35, 0.75, dir.y);
    oColor = vec4(mix(uSkyBottom, uSkyTop, t), 1.0);
}
)";

// The screen overlay: pixel positions (origin bottom-left) and uvs.
inline constexpr const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
uniform vec4 uScreenSize;
out vec2 vUV;
void main() {
    vUV = aUV;
    gl_Position = vec4(aPos / uScreenSize.zw * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kFlatFragment = R"(#version 330 core
in vec2 vUV;
out vec4 oColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform float uUseTexture;
void main() {
    vec4 t = uUseTexture > 0.5 ? texture(uTexture, vUV) : vec4(1.0);
    oColor = uColor * t;
}
)";

}  // namespace platform::GlShaders
