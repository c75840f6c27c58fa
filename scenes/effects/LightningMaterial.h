#pragma once
// The lightning's material: the line shader it was made from and its named parameters. The shader
// runs on the processor and writes the bolts into a line buffer for the engine's line drawing.
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Types.h"

namespace nook {

struct Mesh;
class LineBuffer;

// Draws each polyline of a strip mesh as a bolt from "_Point0" towards "_Point1".
class LightningLineShader {
 public:
  std::string name = "Lightning/Lines";
  // Lines are drawn in pulses: a line shows in a pulse with the chance "_Throttle".
  void draw(const class Material& m, const Mesh& mesh, float time, LineBuffer& out) const;

  static const LightningLineShader& standard();
};

class Material {
 public:
  explicit Material(const LightningLineShader* s) : shader(s) {}

  const LightningLineShader* shader;
  bool dontSave = false;  // made at run time, never written with the scene

  void setVector(const std::string& name, glm::vec4 v);
  void setFloat(const std::string& name, float f) { setVector(name, glm::vec4(f, 0.0f, 0.0f, 0.0f)); }
  void setColor(const std::string& name, Color c) { setVector(name, glm::vec4(c.r, c.g, c.b, c.a)); }
  glm::vec4 getVector(const std::string& name) const;  // zero when never set
  float getFloat(const std::string& name) const { return getVector(name).x; }
  bool has(const std::string& name) const;

 private:
  // A handful of parameters: a list beats a map, and once every name is in, setting allocates nothing.
  std::vector<std::pair<std::string, glm::vec4>> params_;
};

// Per-draw overrides; the renderer passes an empty one.
struct MaterialPropertyBlock {
  bool empty() const { return true; }
};

}  // namespace nook
