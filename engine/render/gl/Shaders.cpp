/*
 * Holds the GLSL text of the built-in programs and pairs it into vertex and fragment sources. Mesh
 * programs read the attribute layout that GpuCache::Fill sets up, while sprites and UI use their
 * own layout of position, texture coordinate and colour. Several programs share a stage, so
 * changing one string can affect two of them. Uniform names and attribute locations are the
 * contract with the code that draws: renaming or renumbering one here needs the same change there.
 */
#include "engine/render/gl/Shaders.h"

namespace Engine::Render::Gl {
namespace {

// Vertex streams of meshes: 0 position, 1 normal, 2 texture coordinates, 3 smoothed outline normal.
constexpr const char* MESH_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform mat4 uLightViewProjection;
out vec3 vWorldPosition;
out vec3 vLocalPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLightPosition;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vLocalPosition = aPosition;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vLightPosition = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// Dissolve noise comes from the local position, so the pattern sticks to a moving mesh. It stays
// below 1, so uDissolve 1 discards every fragment; the edge glow fades out over the 0.06 above the
// threshold. Back faces flip their normal and are lit from their own side. Points outside the
// shadow map count as lit. Elsewhere four comparisons are averaged, with a depth bias growing from
// 1.5 to 4.5 times uShadowTexel as the surface turns edge-on to the light, against self-shadowing.
// With two of four lit and strength 0.8, the factor is 1 - 0.8 * 0.5 = 0.6.
constexpr const char* LIT_FRAGMENT = R"(#version 330 core
in vec3 vWorldPosition;
in vec3 vLocalPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLightPosition;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform float uTextureScale;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uSmoothness;
uniform float uMetallic;
uniform vec3 uEmission;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform float uDissolve;
uniform vec3 uDissolveEdge;
out vec4 fragColor;

float Hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float Noise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(Hash(i + vec3(0, 0, 0)), Hash(i + vec3(1, 0, 0)), f.x),
                   mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x),
                   mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}

float Lighting(vec3 n) {
    if (uShadowStrength <= 0.0) return 1.0;
    vec3 p = vLightPosition.xyz / vLightPosition.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float slope = clamp(1.0 - abs(dot(n, -uLightDirection)), 0.0, 1.0);
    float ref = p.z - uShadowTexel * (1.5 + 3.0 * slope);
    float lit = 0.0;
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, ref));
    lit += texture(uShadowMap, vec3(p.xy + vec2( 0.5, -0.5) * uShadowTexel, ref));
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5,  0.5) * uShadowTexel, ref));
    lit += texture(uShadowMap, vec3(p.xy + vec2( 0.5,  0.5) * uShadowTexel, ref));
    return 1.0 - uShadowStrength * (1.0 - lit * 0.25);
}

void main() {
    vec3 edge = vec3(0.0);
    if (uDissolve > 0.0) {
        float n = Noise(vLocalPosition * 6.0) * 0.7 + Noise(vLocalPosition * 17.0) * 0.3;
        if (n < uDissolve) discard;
        edge = uDissolveEdge * (1.0 - smoothstep(0.0, 0.06, n - uDissolve));
    }
    vec4 albedo = uColor * texture(uMainTex, vUv * uTextureScale);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toLight = -uLightDirection;
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 toEye = normalize(uCameraPosition - vWorldPosition);
    vec3 halfway = normalize(toLight + toEye);
    float shininess = mix(8.0, 160.0, uSmoothness);
    float specular = diffuse > 0.0 ? pow(max(dot(n, halfway), 0.0), shininess) * uSmoothness : 0.0;
    vec3 specularTint = mix(vec3(0.5), albedo.rgb, uMetallic);
    float shadow = diffuse > 0.0 ? Lighting(n) : 1.0;
    vec3 colour = albedo.rgb * (uAmbient + uLightColor * diffuse * shadow * (1.0 - 0.5 * uMetallic))
                + uLightColor * specularTint * specular * shadow + uEmission + edge;
    fragColor = vec4(colour, albedo.a);
}
)";

// Runs behind the mesh vertex shader and ignores its other outputs. Alpha is multiplied too:
// colour alpha 0.5 on texture alpha 0.5 gives 0.25.
constexpr const char* UNLIT_FRAGMENT = R"(#version 330 core
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform float uTextureScale;
out vec4 fragColor;
void main() { fragColor = uColor * texture(uMainTex, vUv * uTextureScale); }
)";

// Must transform positions just as MESH_VERTEX computes vLightPosition, or the depths stored in
// the map would not match those the lit shader compares. Only attribute 0 is read, so the ordinary
// mesh vertex arrays fit.
constexpr const char* SHADOW_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * (uModel * vec4(aPosition, 1.0)); }
)";

// Writing no colour is enough here, because depth and stencil updates do not depend on a fragment
// output.
constexpr const char* EMPTY_FRAGMENT = R"(#version 330 core
void main() {}
)";

// Uses the same transform as MESH_VERTEX without any growth, so the mark covers the mesh's own
// silhouette and the grown fill reaches beyond it.
constexpr const char* MASK_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0)); }
)";

// Pushes each vertex outwards on screen by a fixed number of pixels. Clip space spans 2 units
// across the viewport, and multiplying by clip.w cancels the later perspective divide, so distance
// does not thin the line. A width of 4 on an 800 pixel wide viewport moves a sideways normal by 4
// * 2 / 800 = 0.01, which is 4 pixels. A zero smoothed normal, which GpuCache::Fill leaves when
// the mesh has none, falls back to the plain normal. A normal with almost no screen direction
// moves nothing, which avoids dividing by zero.
constexpr const char* FILL_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec3 aSmoothNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform float uOutlineWidth;
uniform vec2 uViewportSize;
void main() {
    vec3 n = dot(aSmoothNormal, aSmoothNormal) > 1e-6 ? aSmoothNormal : aNormal;
    vec4 clip = uViewProjection * (uModel * vec4(aPosition, 1.0));
    vec4 clipNormal = uViewProjection * vec4(normalize(uNormalMatrix * n), 0.0);
    vec2 dir = clipNormal.xy;
    float len = length(dir);
    if (len > 1e-6) clip.xy += dir / len * uOutlineWidth * 2.0 / uViewportSize * clip.w;
    gl_Position = clip;
}
)";

constexpr const char* FILL_FRAGMENT = R"(#version 330 core
uniform vec4 uOutlineColor;
out vec4 fragColor;
void main() { fragColor = uOutlineColor; }
)";

// There is no model matrix, so vertices must already be in world space. Attribute 2 is a colour
// here but a texture coordinate in the mesh layout, so mesh vertex arrays cannot be drawn with
// this program.
constexpr const char* SPRITE_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Also serves the UI program, so both vertex shaders must output vUv and vColor. A white texture
// leaves the plain vertex colour.
constexpr const char* SPRITE_FRAGMENT = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uMainTex, vUv); }
)";

// Maps pixels to clip space and flips y, as GL's y axis points up. On an 800 by 600 screen, (200,
// 150) becomes (-0.5, 0.5). Depth is constant, so it cannot order overlapping quads.
constexpr const char* UI_VERTEX = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    vec2 ndc = vec2(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0);
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

} // namespace

// The returned pointers refer to string literals, so they stay valid for the whole run and must
// not be freed.
ShaderSource LitSource() { return {MESH_VERTEX, LIT_FRAGMENT}; }
ShaderSource UnlitSource() { return {MESH_VERTEX, UNLIT_FRAGMENT}; }
ShaderSource ShadowSource() { return {SHADOW_VERTEX, EMPTY_FRAGMENT}; }
ShaderSource OutlineMaskSource() { return {MASK_VERTEX, EMPTY_FRAGMENT}; }
ShaderSource OutlineFillSource() { return {FILL_VERTEX, FILL_FRAGMENT}; }
ShaderSource SpriteSource() { return {SPRITE_VERTEX, SPRITE_FRAGMENT}; }
ShaderSource UiSource() { return {UI_VERTEX, SPRITE_FRAGMENT}; }

} // namespace Engine::Render::Gl
