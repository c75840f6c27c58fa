/*
 * Recomputes a bolt's end points, axes and shader parameters every frame, then has the line shader
 * write the visible lines into a buffer this component owns. The buffer is attached to the
 * engine's line drawing on enable and detached on disable, while update refills it in between. The
 * material is made on the first update and keeps its parameters from frame to frame.
 */
#include "scenes/effects/LightningRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

namespace {
glm::vec4 v4(glm::vec3 v) { return glm::vec4(v, 0.0f); }
glm::vec4 v4(glm::vec2 v) { return glm::vec4(v, 0.0f, 0.0f); }
}  // namespace

// A live transform wins over the stored position, which serves as the fallback when there is none.
glm::vec3 LightningRenderer::emitterPosition() const {
  if (SceneObject* t = _emitterTransform.get()) return t->position();
  return _emitterPosition;
}

glm::vec3 LightningRenderer::receiverPosition() const {
  if (SceneObject* t = _receiverTransform.get()) return t->position();
  return _receiverPosition;
}

void LightningRenderer::onEnable() {
  if (Engine* e = Engine::currentOrNull())
    if (auto* drawing = e->system<LineDrawing>()) drawing->attach(*this, lines_);
}

// onDestroy comes through here too, so the buffer is detached before it goes away with this
// component.
void LightningRenderer::onDisable() {
  if (Engine* e = Engine::currentOrNull())
    if (auto* drawing = e->system<LineDrawing>()) drawing->detach(lines_);
}

void LightningRenderer::update() {
  if (!_material) {
    _material = std::make_unique<Material>(_shader);
    _material->dontSave = true;
  }
  if (!_materialProps) _materialProps = std::make_unique<MaterialPropertyBlock>();

  // The lines are drawn in local units, so both world points are converted first; w = 1 makes the
  // object's translation count.
  const glm::mat4 toLocal = object().worldToLocal();
  const glm::vec3 p0 = glm::vec3(toLocal * glm::vec4(emitterPosition(), 1.0f));
  const glm::vec3 p1 = glm::vec3(toLocal * glm::vec4(receiverPosition(), 1.0f));
  Material& m = *_material;
  m.setVector("_Point0", v4(p0));
  m.setVector("_Point1", v4(p1));
  const float distance = glm::length(p1 - p0);
  m.setFloat("_Distance", distance);

  // Emitter on the receiver has no direction: zero axes, and the shader draws nothing.
  glm::vec3 a0(0.0f), a1(0.0f), a2(0.0f);
  if (distance > 1e-6f) {
    a0 = (p1 - p0) / distance;
    // The helper axis must not be parallel to the bolt: for a vertical bolt, crossing with y would
    // give a zero vector and normalizing it NaN.
    const glm::vec3 h = std::abs(a0.y) > 0.707f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    a1 = glm::normalize(glm::cross(a0, h));
    a2 = glm::cross(a0, a1);
  }
  m.setVector("_Axis0", v4(a0));
  m.setVector("_Axis1", v4(a1));
  m.setVector("_Axis2", v4(a2));
  m.setFloat("_Throttle", _throttle);
  // The shader draws nothing unless the second part is above zero, so a pulse interval of 0.01 or
  // less hides the bolt.
  m.setVector("_Interval", v4(glm::vec2(0.01f, _pulseInterval - 0.01f)));
  // Shortest and longest reach as fractions of the distance: the defaults 0.85 and 0.8 give 0.17
  // to 0.85.
  m.setVector("_Length", v4(glm::vec2(1.0f - _lengthRandomness, 1.0f) * _boltLength));
  m.setVector("_NoiseAmplitude", v4(glm::vec2(1.0f, 0.1f) * _noiseAmplitude));
  m.setVector("_NoiseFrequency", v4(glm::vec2(1.0f, 10.0f) * _noiseFrequency));
  m.setVector("_NoiseMotion", v4(glm::vec2(1.0f, 10.0f) * _noiseMotion));
  m.setColor("_Color", _color);
  // Stepping by the line count keeps the line numbers of different seeds apart: with 20 lines,
  // seed 0 uses 1 to 20 and seed 1 uses 21 to 40.
  m.setFloat("_Seed", static_cast<float>(_randomSeed * (_mesh ? _mesh->lineCount() : 0)));
  draw();
}

// One draw a frame: the shader fills the line buffer, drawn in this object's local units.
void LightningRenderer::draw() {
  ++drawCalls_;
  lines_.local = true;
  lines_.additive = true;
  // The colour may be brighter than white; the line takes what a screen shows, the glow the rest.
  const float peak = std::max({_color.r, _color.g, _color.b, 1.0f});
  // Dividing by the peak keeps the hue: (2, 1, 0.5) becomes (1, 0.5, 0.25) with a glow alpha of
  // 0.5, which reaches its limit at a peak of 4.
  lines_.color = Color{_color.r / peak, _color.g / peak, _color.b / peak, 1.0f};
  lines_.glowColor = Color{lines_.color.r, lines_.color.g, lines_.color.b, std::min(1.0f, 0.25f * peak)};
  lines_.width = 3.0f;
  lines_.glowWidth = 16.0f;
  const Mesh* mesh = _mesh ? _mesh->sharedMesh() : nullptr;
  if (!mesh || !_shader) {
    // Without a mesh or shader the buffer is set to no lines, so the last frame's bolts don't
    // linger.
    lines_.resize(0, 2);
    return;
  }
  _shader->draw(*_material, *mesh, Time::time(), lines_);
}

void LightningRenderer::describe(TypeBuilder<LightningRenderer>& t) {
  using L = LightningRenderer;
  t.field("_emitterTransform", &L::_emitterTransform)
      .field("_emitterPosition", &L::_emitterPosition)
      .field("_receiverTransform", &L::_receiverTransform)
      .field("_receiverPosition", &L::_receiverPosition)
      .field("_throttle", &L::_throttle, FieldRange{0.0, 1.0})
      .field("_pulseInterval", &L::_pulseInterval)
      .field("_boltLength", &L::_boltLength, FieldRange{0.0, 1.0})
      .field("_lengthRandomness", &L::_lengthRandomness, FieldRange{0.0, 1.0})
      .field("_noiseAmplitude", &L::_noiseAmplitude)
      .field("_noiseFrequency", &L::_noiseFrequency)
      .field("_noiseMotion", &L::_noiseMotion)
      .field("_color", &L::_color)
      .field("_mesh", &L::_mesh)
      .field("_randomSeed", &L::_randomSeed);
}

}  // namespace nook
