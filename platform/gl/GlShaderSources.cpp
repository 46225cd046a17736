// The GLSL of the lit, shadow and UI programs (common part of GLSL 330 core and ES 3.00).
#include "platform/gl/GlProgram.h"

namespace rd::gl {

const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadowPosition;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vNormal = mat3(uNormalMatrix) * aNormal;
  vUv = aUv;
  vShadowPosition = uLightViewProjection * world;
  gl_Position = uViewProjection * world;
}
)";

// Image rows are uploaded top first, so a mesh's upward v samples at 1 - v.
const char* const kLitFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadowPosition;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform sampler2D uLightmap;
uniform sampler2DShadow uShadowMap;
uniform int uUseLightmap;
uniform vec4 uLightmapScaleOffset;
uniform vec3 uLightmapMultiplier;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uShadowMode;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
layout(location = 0) out vec4 fragColor;

float lightVisibility() {
  if (uShadowMode == 0) return 1.0;
  vec3 p = vShadowPosition.xyz / vShadowPosition.w * 0.5 + 0.5;
  if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
  p.z -= 0.0015;
  if (uShadowMode == 1) return texture(uShadowMap, p);
  float sum = 0.0;
  for (int y = -2; y <= 2; ++y)
    for (int x = -2; x <= 2; ++x)
      sum += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel, p.z));
  return sum / 25.0;
}

void main() {
  vec4 base = uColor * texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
  vec3 light;
  if (uUseLightmap != 0) {
    vec2 luv = vUv * uLightmapScaleOffset.xy + uLightmapScaleOffset.zw;
    light = texture(uLightmap, vec2(luv.x, 1.0 - luv.y)).rgb * uLightmapMultiplier;
  } else {
    float lambert = max(dot(normalize(vNormal), uToLight), 0.0);
    float shadow = 1.0 - uShadowStrength * (1.0 - lightVisibility());
    light = uAmbient + uLightColor * lambert * shadow;
  }
  fragColor = vec4(base.rgb * light, base.a);
}
)";

const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() {
  gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

const char* const kShadowFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = vec4(1.0);
}
)";

// Screen pixels from the top-left, y downwards, to clip space. aKind: 0 plain, 1 sprite
// atlas, 2 font atlas (coverage in alpha).
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aKind;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vKind;
void main() {
  vUv = aUv;
  vColor = aColor;
  vKind = aKind;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0,
                     0.0, 1.0);
}
)";

// Both atlases are sampled every time: a texture read under a varying condition is undefined.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vKind;
uniform sampler2D uSprites;
uniform sampler2D uFont;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 sprite = texture(uSprites, vUv);
  vec4 glyph = vec4(1.0, 1.0, 1.0, texture(uFont, vUv).a);
  vec4 t = vKind < 0.5 ? vec4(1.0) : (vKind < 1.5 ? sprite : glyph);
  fragColor = t * vColor;
}
)";

}  // namespace rd::gl
