#pragma once
// Scenes (content/scenes/NAME.json) and templates (content/templates/NAME.json) from files. The format
// is described in docs/content-format.md. Problems are reported with the file and the JSON path.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace nook {

class Engine;
class SceneObject;

struct LoadResult {
  std::vector<std::shared_ptr<SceneObject>> roots;
  std::vector<std::string> errors;
  std::vector<std::string> warnings;  // from the content check only
  bool ok() const { return errors.empty(); }
};

class SceneLoader {
 public:
  explicit SceneLoader(Engine& engine);
  ~SceneLoader();

  std::string scenePath(const std::string& name) const;
  std::string templatePath(const std::string& name) const;
  bool sceneExists(const std::string& name) const;
  std::vector<std::string> sceneNames() const;
  std::vector<std::string> templateNames() const;

  LoadResult loadScene(const std::string& name);
  LoadResult loadSceneFile(const std::string& path);
  LoadResult loadSceneText(const std::string& text, const std::string& label);

  // The loaded original of a template: detached, never active; copies are made of it. Cached.
  std::shared_ptr<SceneObject> templateRoot(const std::string& name, std::string& error);

  // Loads a scene as the content check does: also runs the component types' own checks
  // (TypeBuilder::check), whose problems count as errors and whose warnings are returned apart.
  LoadResult checkScene(const std::string& name);
  LoadResult checkSceneFile(const std::string& path);

  // Loads every scene and template and returns every problem found; the scenes' warnings go to
  // `warnings` when given.
  std::vector<std::string> checkAll(std::vector<std::string>* warnings = nullptr);

  // How a file is named in messages: relative to the content folder's parent when inside it.
  std::string label(const std::string& path) const;

 private:
  LoadResult parseScene(const std::string& text, const std::string& label, bool check);

  Engine& engine_;
  std::map<std::string, std::shared_ptr<SceneObject>> templates_;
  std::map<std::string, std::string> templateErrors_;
  std::set<std::string> loadingTemplates_;
};

}  // namespace nook
