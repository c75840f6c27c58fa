#pragma once
// The line mesh of the lightning: many thin polylines laid out in a unit strip (x along the bolt
// from 0 to 1, y the line's number from 1), shared by every renderer that uses it. Files:
// content/fx/<name>.lightning, {"lineCount": 20, "vertexCount": 30}.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace nook {

class Assets;

struct Mesh {
  enum class Topology { Lines };
  std::string name;
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;  // pairs, one segment each
  Topology topology = Topology::Lines;
  glm::vec3 boundsCentre{0.0f};
  glm::vec3 boundsSize{0.0f};
  bool uploaded = false;  // handed to the line drawing; the geometry never changes afterwards

  void clear();
};

class LightningMesh {
 public:
  static constexpr const char* kAssetKind = "lightningMesh";

  int _lineCount = 20;
  int _vertexCount = 30;
  std::shared_ptr<Mesh> _mesh;

  std::string name;
  std::string path;

  int lineCount() const { return _lineCount; }
  int vertexCount() const { return _vertexCount; }
  const Mesh* sharedMesh() const { return _mesh.get(); }

  void onEnable();     // makes the empty mesh "Lines" when there is none
  void RebuildMesh();  // fills the mesh with the strip layout

  // The asset kind, for every run (content/fx/**.lightning).
  static void registerAssetKind();
  // Reads one file; problems name the file and the JSON path.
  static std::shared_ptr<const void> load(Assets& assets, const std::string& name, std::string& error);
};

using LightningMeshRef = std::shared_ptr<const LightningMesh>;

}  // namespace nook
