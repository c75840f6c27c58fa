#pragma once
// A procedural lightning bolt between two points. Each frame it works out the bolt's frame of
// reference and the shader's parameters from its settings; the line shader turns the shared strip
// mesh into bolts, drawn once with this object's matrix by the engine's line drawing.
#include <memory>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/services/LineDrawing.h"
#include "scenes/effects/LightningMaterial.h"
#include "scenes/effects/LightningMesh.h"

namespace nook {

template <class T>
class TypeBuilder;

class LightningRenderer : public Component {
 public:
  ObjectRef _emitterTransform;
  glm::vec3 _emitterPosition{-5.0f, 0.0f, 0.0f};  // world
  ObjectRef _receiverTransform;
  glm::vec3 _receiverPosition{5.0f, 0.0f, 0.0f};  // world
  float _throttle = 0.1f;
  float _pulseInterval = 0.2f;  // seconds
  float _boltLength = 0.85f;
  float _lengthRandomness = 0.8f;
  float _noiseAmplitude = 1.2f;
  float _noiseFrequency = 0.1f;
  float _noiseMotion = 0.1f;
  Color _color;
  LightningMeshRef _mesh;
  int _randomSeed = 0;
  const LightningLineShader* _shader = &LightningLineShader::standard();
  std::unique_ptr<Material> _material;                  // not saved
  std::unique_ptr<MaterialPropertyBlock> _materialProps;  // not saved

  // --- properties
  SceneObject* emitterTransform() const { return _emitterTransform.get(); }
  void setEmitterTransform(SceneObject* o) { _emitterTransform = ObjectRef(o); }
  SceneObject* receiverTransform() const { return _receiverTransform.get(); }
  void setReceiverTransform(SceneObject* o) { _receiverTransform = ObjectRef(o); }
  glm::vec3 emitterPosition() const;
  void setEmitterPosition(glm::vec3 p) { _emitterPosition = p; }
  glm::vec3 receiverPosition() const;
  void setReceiverPosition(glm::vec3 p) { _receiverPosition = p; }
  float throttle() const { return _throttle; }
  void setThrottle(float v) { _throttle = v; }
  float pulseInterval() const { return _pulseInterval; }
  void setPulseInterval(float v) { _pulseInterval = v; }
  float boltLength() const { return _boltLength; }
  void setBoltLength(float v) { _boltLength = v; }
  float lengthRandomness() const { return _lengthRandomness; }
  void setLengthRandomness(float v) { _lengthRandomness = v; }
  float noiseAmplitude() const { return _noiseAmplitude; }
  void setNoiseAmplitude(float v) { _noiseAmplitude = v; }
  float noiseFrequency() const { return _noiseFrequency; }
  void setNoiseFrequency(float v) { _noiseFrequency = v; }
  float noiseMotion() const { return _noiseMotion; }
  void setNoiseMotion(float v) { _noiseMotion = v; }
  Color color() const { return _color; }
  void setColor(Color c) { _color = c; }

  const Material* material() const { return _material.get(); }
  const LineBuffer& lines() const { return lines_; }
  int drawCalls() const { return drawCalls_; }  // one per frame

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override { onDisable(); }
  void update() override;

  static void describe(TypeBuilder<LightningRenderer>& t);

 private:
  void draw();
  LineBuffer lines_;
  int drawCalls_ = 0;
};

}  // namespace nook
