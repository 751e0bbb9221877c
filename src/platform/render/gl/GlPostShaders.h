#pragma once

// GLSL 3.30 sources of the image effect passes. Every pass draws one full-screen triangle and
// reads: uMain, the pass's source; uOriginal and uDepth, the picture the camera drew and its
// depth; uNoise, the material's noise texture (a hashed noise when it has none);
// uTexelSize, uOffset, uNoiseParams from the material; uFocus (offset, depth, falloff) from the
// globals; uZParams, the camera's near and far planes.

namespace platform::GlPostShaders {

inline constexpr const char* kVertex = R"(#version 330 core
out vec2 vUV;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vUV = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

#define QUILLIBAR_POST_HEADER                                                                        \
    "#version 330 core\n"                                                                            \
    "in vec2 vUV;\n"                                                                                 \
    "out vec4 oColor;\n"                                                                             \
    "uniform sampler2D uMain;\n"                                                                     \
    "uniform sampler2D uOriginal;\n"                                                                 \
    "uniform sampler2D uDepth;\n"                                                                    \
    "uniform sampler2D uNoise;\n"                                                                    \
    "uniform float uUseTexture;\n"                                                                   \
    "uniform vec4 uTexelSize;\n"                                                                     \
    "uniform vec4 uOffset;\n"                                                                        \
    "uniform vec4 uNoiseParams;\n"                                                                   \
    "uniform vec3 uFocus;\n"                                                                         \
    "uniform vec2 uZParams;\n"                                                                       \
    "float LinearDepth(vec2 uv) {\n"                                                                 \
    "    float d = texelFetch(uDepth, ivec2(uv * vec2(textureSize(uDepth, 0))), 0).r * 2.0 - 1.0;\n" \
    "    float n = uZParams.x, f = uZParams.y;\n"                                                    \
    "    return 2.0 * n * f / (f + n - d * (f - n));\n"                                              \
    "}\n"                                                                                            \
    "float CircleOfConfusion(vec2 uv) {\n"                                                           \
    "    float z = LinearDepth(uv);\n"                                                               \
    "    return clamp((abs(z - uFocus.x) - uFocus.y) * uFocus.z, 0.0, 1.0);\n"                       \
    "}\n"                                                                                            \
    "float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }\n"        \
    "float NoiseAt(vec2 uv) {\n"                                                                     \
    "    vec2 p = uv * uNoiseParams.xy + uNoiseParams.z * vec2(17.0, 31.0);\n"                       \
    "    return uUseTexture > 0.5 ? texture(uNoise, p).r : Hash(floor(p * 64.0));\n"                 \
    "}\n"

inline constexpr const char* kCopy = QUILLIBAR_POST_HEADER R"(
void main() { oColor = texture(uMain, vUV); }
)";

// Depth of field, simple method. Pass 0 shows the blur amount; 1 composites the sharp picture
// with the blurred one by it; 2 downsamples, keeping the blur amount in alpha; 3 and 4 blur; 5
// copies.
inline constexpr const char* kSimpleDofShowDepth = QUILLIBAR_POST_HEADER R"(
void main() { float c = CircleOfConfusion(vUV); oColor = vec4(c, c, c, 1.0); }
)";
inline constexpr const char* kSimpleDofComposite = QUILLIBAR_POST_HEADER R"(
void main() {
    vec4 sharp = texelFetch(uOriginal, ivec2(vUV * vec2(textureSize(uOriginal, 0))), 0);
    vec4 blurred = texture(uMain, vUV);
    float c = CircleOfConfusion(vUV);
    oColor = vec4(mix(sharp.rgb, blurred.rgb, smoothstep(0.0, 1.0, c) * 0.8), 1.0);
}
)";
inline constexpr const char* kSimpleDofDownsample = QUILLIBAR_POST_HEADER R"(
void main() {
    vec2 t = uTexelSize.xy;
    vec4 c = texture(uMain, vUV + vec2(-t.x, -t.y)) + texture(uMain, vUV + vec2(t.x, -t.y)) +
             texture(uMain, vUV + vec2(-t.x, t.y)) + texture(uMain, vUV + vec2(t.x, t.y));
    oColor = vec4(c.rgb * 0.25, 1.0);
}
)";
inline constexpr const char* kSimpleDofBlur = QUILLIBAR_POST_HEADER R"(
void main() {
    vec2 t = uTexelSize.xy;
    vec3 c = texture(uMain, vUV).rgb * 0.2;
    c += (texture(uMain, vUV + vec2(t.x, 0)).rgb + texture(uMain, vUV - vec2(t.x, 0)).rgb +
          texture(uMain, vUV + vec2(0, t.y)).rgb + texture(uMain, vUV - vec2(0, t.y)).rgb) * 0.12;
    c += (texture(uMain, vUV + t).rgb + texture(uMain, vUV - t).rgb + texture(uMain, vUV + vec2(t.x, -t.y)).rgb +
          texture(uMain, vUV + vec2(-t.x, t.y)).rgb) * 0.08;
    oColor = vec4(c, 1.0);
}
)";

// Depth of field, Kawase method: pass 2 is one Kawase blur step (four taps at uOffset); pass 1
// composites; pass 3 composites and dithers.
inline constexpr const char* kKawaseBlur = QUILLIBAR_POST_HEADER R"(
void main() {
    vec3 c = texture(uMain, vUV + uOffset.xy).rgb + texture(uMain, vUV - uOffset.xy).rgb +
             texture(uMain, vUV + uOffset.zw).rgb + texture(uMain, vUV - uOffset.zw).rgb;
    oColor = vec4(c * 0.25, 1.0);
}
)";
inline constexpr const char* kKawaseDitherComposite = QUILLIBAR_POST_HEADER R"(
void main() {
    vec4 sharp = texelFetch(uOriginal, ivec2(vUV * vec2(textureSize(uOriginal, 0))), 0);
    vec4 blurred = texture(uMain, vUV);
    float c = CircleOfConfusion(vUV);
    vec3 rgb = mix(sharp.rgb, blurred.rgb, smoothstep(0.0, 1.0, c) * 0.8);
    rgb += (NoiseAt(vUV) - 0.5) * (2.0 / 255.0);
    oColor = vec4(rgb, 1.0);
}
)";

// Dithering: a little noise against banding in the soft gradients of the sky and the fog.
inline constexpr const char* kDithering = QUILLIBAR_POST_HEADER R"(
void main() {
    vec3 rgb = texture(uMain, vUV).rgb + (NoiseAt(vUV) - 0.5) * (2.0 / 255.0);
    oColor = vec4(rgb, 1.0);
}
)";

#undef QUILLIBAR_POST_HEADER

}  // namespace platform::GlPostShaders
