/*
 * GLSL sources for two programs, one for instanced meshes and one for flat sprites. Each vertex
 * stage passes values to its fragment stage by name, so an out and its matching in must change
 * together. Attribute locations and uniform names are a contract with the C++ side: SpriteBatch
 * sets up locations 0 to 4 of the sprite program to match.
 */
#include "platform/render/Shaders.h"

namespace platform {

// The four iModel vectors are the columns of the model matrix, which needs an inverse for the
// normals, so no axis may be scaled to zero. V is flipped because uUvRect starts at the top: with
// uUvRect (0.5, 0, 1, 0.25), aUV (0, 0) gives (0.5, 0.25) and (1, 1) gives (1, 0).
const char* const Shaders::kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmissive;
uniform mat4 uViewProj;
uniform vec4 uUvRect;  // u0, v0 (top), u1, v1 (bottom)
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUV;
out vec4 vColor;
out vec3 vEmissive;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPos, 1.0);
    // Inverse transpose keeps normals right under the non-uniform scales toys are built with.
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vWorld = world.xyz;
    vUV = vec2(mix(uUvRect.x, uUvRect.z, aUV.x), mix(uUvRect.w, uUvRect.y, aUV.y));
    vColor = iColor;
    vEmissive = iEmissive.rgb;
    gl_Position = uViewProj * world;
}
)";

// uLightDir points towards the light and must have unit length, as only the normal is normalised
// here. Ambient follows the normal's height: n.y of 1 takes the sky colour, -1 the ground colour
// and 0 an even mix. Colour is capped at 1 after highlight and glow are added, while alpha passes
// through unchanged.
const char* const Shaders::kMeshFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uTex;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
uniform float uUnlit;
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUV;
in vec4 vColor;
in vec3 vEmissive;
out vec4 fragColor;
void main() {
    vec4 base = vColor * texture(uTex, vUV);
    vec3 rgb;
    if (uUnlit > 0.5) {
        rgb = base.rgb + vEmissive;
    } else {
        vec3 n = normalize(vNormal);
        float ndl = max(dot(n, uLightDir), 0.0);
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        // A small, tight highlight: the sheen of moulded plastic.
        vec3 v = normalize(uCameraPos - vWorld);
        vec3 h = normalize(uLightDir + v);
        float spec = ndl > 0.0 ? pow(max(dot(n, h), 0.0), 48.0) * 0.22 : 0.0;
        rgb = base.rgb * (ambient + uLightColor * ndl) + uLightColor * spec + vEmissive;
    }
    fragColor = vec4(min(rgb, vec3(1.0)), base.a);
}
)";

// There is no model matrix, so positions must already be in the space uViewProj starts from.
const char* const Shaders::kSpriteVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in vec2 aSdf;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
out vec4 vOutline;
out vec2 vSdf;
void main() {
    vUV = aUV;
    vColor = aColor;
    vOutline = aOutline;
    vSdf = aSdf;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Glyph edges are softened over a width taken from the screen-space change of the distance, so
// they stay smooth at any text size. With edge 0.5, outline width 0.2 and w 0.02, a distance of
// 0.4 gives fill 0 and outer 1, which is pure outline colour; below 0.28 the pixel is fully
// transparent.
const char* const Shaders::kSpriteFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uTex;
in vec2 vUV;
in vec4 vColor;
in vec4 vOutline;
in vec2 vSdf;  // edge, outline width (distance units); edge 0 = a plain texture, below 0 no texture
out vec4 fragColor;
void main() {
    if (vSdf.x < -0.5) {
        fragColor = vColor;
        return;
    }
    vec4 t = texture(uTex, vUV);
    if (vSdf.x <= 0.0) {
        fragColor = t * vColor;
        return;
    }
    float d = t.r;
    float w = max(fwidth(d) * 0.75, 0.004);
    float fill = smoothstep(vSdf.x - w, vSdf.x + w, d);
    if (vSdf.y > 0.0) {
        float edge = vSdf.x - vSdf.y;
        float outer = smoothstep(edge - w, edge + w, d);
        vec4 c = mix(vOutline, vColor, fill);
        fragColor = vec4(c.rgb, c.a * outer);
    } else {
        fragColor = vec4(vColor.rgb, vColor.a * fill);
    }
}
)";

}  // namespace platform
