/*
 * Turns a small JSON file with two counts into a strip of polylines that renderers share as
 * read-only geometry. Loading reads and checks the counts, creates the empty mesh and then fills
 * it, in that order, because filling without a mesh only logs an error. The positions are just a
 * layout; the line shader works out where each vertex really goes.
 */
#include "scenes/effects/LightningMesh.h"

#include <algorithm>

#include "platform/assets/Assets.h"
#include "platform/base/JsonFile.h"
#include "platform/base/Log.h"
#include "platform/base/ObjectReader.h"

namespace nook {

void Mesh::clear() {
  vertices.clear();
  indices.clear();
  boundsCentre = glm::vec3(0.0f);
  boundsSize = glm::vec3(0.0f);
  uploaded = false;
}

void LightningMesh::onEnable() {
  if (!_mesh) {
    _mesh = std::make_shared<Mesh>();
    _mesh->name = "Lines";
  }
}

// With 2 lines of 3 vertices, x runs 0, 0.5, 1 on each line, y is 1 and then 2, and the index
// pairs are 0-1, 1-2, 3-4, 4-5.
void LightningMesh::RebuildMesh() {
  if (!_mesh) {
    log::error("Mesh asset is missing.");
    return;
  }
  const int lines = std::max(_lineCount, 1);
  // At least two vertices, since x is divided by perLine - 1.
  const int perLine = std::max(_vertexCount, 2);
  Mesh& m = *_mesh;
  m.clear();
  m.vertices.reserve(static_cast<size_t>(lines) * perLine);
  // The shader takes the line count from the last vertex's y, so lines must stay in order and be
  // numbered from 1.
  for (int n = 1; n <= lines; ++n)
    for (int j = 0; j < perLine; ++j)
      m.vertices.emplace_back(static_cast<float>(j) / static_cast<float>(perLine - 1), static_cast<float>(n), 0.0f);
  m.indices.reserve(static_cast<size_t>(lines) * (perLine - 1) * 2);
  for (int l = 0; l < lines; ++l) {
    // Each line starts from its own first vertex, so no segment joins two lines.
    const auto b = static_cast<std::uint32_t>(l * perLine);
    for (int k = 0; k < perLine - 1; ++k) {
      m.indices.push_back(b + static_cast<std::uint32_t>(k));
      m.indices.push_back(b + static_cast<std::uint32_t>(k) + 1);
    }
  }
  // Never culled, wherever the shader moves the vertices.
  m.boundsCentre = glm::vec3(0.0f);
  m.boundsSize = glm::vec3(1000.0f);
  m.uploaded = true;
}

std::shared_ptr<const void> LightningMesh::load(Assets& assets, const std::string& name, std::string& error) {
  auto& idx = assets.index("fx", {".lightning"});
  auto it = idx.find(name);
  if (it == idx.end()) {
    error = "missing lightning mesh \"" + name + "\" (no content/fx/**/" + name + ".lightning)";
    return nullptr;
  }
  const std::string& file = it->second;
  std::string text;
  nlohmann::json doc;
  if (!readRegularFile(file, text, error) || !parseJson(text, doc, error)) {
    error = file + ": " + error;
    return nullptr;
  }
  auto mesh = std::make_shared<LightningMesh>();
  mesh->name = name;
  mesh->path = file;
  std::vector<std::string> problems;
  auto report = [&](const std::string& at, const std::string& message) {
    problems.push_back(file + ": " + (at.empty() ? "/" : at) + ": " + message);
  };
  // Problems are gathered rather than returned at the first one, so a single load reports them
  // all, one per line.
  ObjectReader r(doc, "", report, {"lineCount", "vertexCount"}, "a JSON object");
  if (r.isObject()) {
    r.read("lineCount", mesh->_lineCount);
    r.read("vertexCount", mesh->_vertexCount);
    // Kept to what a frame can draw; 0 and 1 are raised when the mesh is built.
    if (mesh->_lineCount < 0 || mesh->_lineCount > 1000) r.error("lineCount", "must be from 0 to 1000");
    if (mesh->_vertexCount < 0 || mesh->_vertexCount > 1000) r.error("vertexCount", "must be from 0 to 1000");
  }
  if (!problems.empty()) {
    error.clear();
    for (auto& p : problems) error += (error.empty() ? "" : "\n") + p;
    return nullptr;
  }
  mesh->onEnable();
  mesh->RebuildMesh();
  return mesh;
}

void LightningMesh::registerAssetKind() {
  Assets::registerKindForEveryRun(kAssetKind, &LightningMesh::load, "fx", ".lightning");
}

}  // namespace nook
