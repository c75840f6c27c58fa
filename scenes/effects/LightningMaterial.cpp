#include "scenes/effects/LightningMaterial.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/services/LineDrawing.h"
#include "scenes/effects/LightningMesh.h"

namespace nook {

void Material::setVector(const std::string& name, glm::vec4 v) {
  for (auto& p : params_)
    if (p.first == name) {
      p.second = v;
      return;
    }
  params_.emplace_back(name, v);
}

glm::vec4 Material::getVector(const std::string& name) const {
  for (auto& p : params_)
    if (p.first == name) return p.second;
  return glm::vec4(0.0f);
}

bool Material::has(const std::string& name) const {
  return std::any_of(params_.begin(), params_.end(), [&](auto& p) { return p.first == name; });
}

namespace {

std::uint32_t mix32(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// 0..1 from a few integers.
float hash(std::int64_t a, std::int64_t b = 0, std::int64_t c = 0) {
  std::uint32_t h = mix32(static_cast<std::uint32_t>(a) ^ mix32(static_cast<std::uint32_t>(b) + 0x9e3779b9U) ^
                          mix32(static_cast<std::uint32_t>(c) + 0x85ebca6bU));
  return static_cast<float>(h >> 8) / static_cast<float>(1U << 24);
}

// Smooth value noise in -1..1.
float noise(float x, std::int64_t seed) {
  const float f = std::floor(x);
  const float t = x - f;
  const auto i = static_cast<std::int64_t>(f);
  const float a = hash(i, seed, 7) * 2.0f - 1.0f;
  const float b = hash(i + 1, seed, 7) * 2.0f - 1.0f;
  const float s = t * t * (3.0f - 2.0f * t);
  return a + (b - a) * s;
}

// The noise is laid out over a bolt ten units long and scaled with the real length, so a bolt looks
// the same at any size.
constexpr float kReferenceLength = 10.0f;

}  // namespace

void LightningLineShader::draw(const Material& m, const Mesh& mesh, float time, LineBuffer& out) const {
  const glm::vec3 p0(m.getVector("_Point0"));
  const glm::vec3 a0(m.getVector("_Axis0")), a1(m.getVector("_Axis1")), a2(m.getVector("_Axis2"));
  const float distance = m.getFloat("_Distance");
  const float throttle = m.getFloat("_Throttle");
  const glm::vec4 interval = m.getVector("_Interval");
  const glm::vec4 length = m.getVector("_Length");
  const glm::vec4 amp = m.getVector("_NoiseAmplitude");
  const glm::vec4 freq = m.getVector("_NoiseFrequency");
  const glm::vec4 motion = m.getVector("_NoiseMotion");
  const auto seed = static_cast<std::int64_t>(m.getFloat("_Seed"));

  // The strip: vertices line by line, x along the bolt, y the line's number.
  int lines = 0, points = 0;
  if (!mesh.vertices.empty()) {
    lines = static_cast<int>(mesh.vertices.back().y);
    points = lines > 0 ? static_cast<int>(mesh.vertices.size()) / lines : 0;
  }
  // Nothing to draw for a bolt of no length or a pulse too short to show (and no NaN from either).
  if (!(distance > 1e-6f) || !(interval.y > 0.0f) || !(throttle > 0.0f) || points < 2) {
    out.resize(0, std::max(points, 2));
    return;
  }
  const float scale = distance / kReferenceLength;
  out.resize(lines, points);  // room for every line; shrunk to the lines shown below
  int shown = 0;
  for (int l = 0; l < lines; ++l) {
    const glm::vec3* strip = mesh.vertices.data() + static_cast<size_t>(l) * points;
    const auto n = static_cast<std::int64_t>(strip[0].y) + seed;
    // Each line keeps its own rhythm: a pulse of interval.x..interval.x + interval.y seconds.
    const float cycle = interval.x + interval.y * (0.5f + hash(n, 1));
    const float phase = time / cycle + hash(n, 2);
    const auto slot = static_cast<std::int64_t>(std::floor(phase));
    if (hash(n, slot, 3) >= throttle) continue;
    const float reach = length.x + (length.y - length.x) * hash(n, slot, 4);
    const auto shape = n * 7919 + slot;
    glm::vec3* dst = out.line(shown++);
    for (int j = 0; j < points; ++j) {
      const float x = strip[j].x;
      const float along = x * reach * kReferenceLength;
      const float d1 = amp.x * noise(along * freq.x + time * motion.x, shape) +
                       amp.y * noise(along * freq.y + time * motion.y, shape + 1);
      const float d2 = amp.x * noise(along * freq.x + time * motion.x, shape + 2) +
                       amp.y * noise(along * freq.y + time * motion.y, shape + 3);
      const float envelope = std::min(1.0f, x * 4.0f);  // leaves the emitter at the point itself
      dst[j] = p0 + a0 * (x * reach * distance) + (a1 * d1 + a2 * d2) * (envelope * scale);
    }
  }
  out.resize(shown, points);
}

const LightningLineShader& LightningLineShader::standard() {
  static const LightningLineShader shader;
  return shader;
}

}  // namespace nook
