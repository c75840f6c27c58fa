#pragma once
// Scenes (content/scenes/NAME.json) and templates (content/templates/NAME.json) from files. The format
// is described in docs/content-format.md. Problems are reported with the file and the JSON path.
#include <functional>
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
  std::vector<std::string> warnings;  // loadable but suspicious (a flat scale; the content check's warnings)
  bool ok() const { return errors.empty(); }
};

// A check of the game's own content rules (the loader knows no game types): `scene` runs on every
// scene that checkAll loads (its file as named in messages, its roots), `finish` once after the last,
// for rules across scenes. Each adds its problems, naming the file and the object.
struct ContentCheck {
  std::function<void(const std::string& file, const std::vector<std::shared_ptr<SceneObject>>& roots,
                     std::vector<std::string>& problems)>
      scene;
  std::function<void(std::vector<std::string>& problems)> finish;
};

class SceneLoader {
 public:
  // Registers a check for every later checkAll; `make` gives a fresh one (with empty state) each time.
  static void addContentCheck(std::function<ContentCheck()> make);
  // "Root/Child/Object", for messages.
  static std::string objectPath(const SceneObject& o);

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
  // (TypeBuilder::check), whose problems count as errors and whose warnings join the others.
  LoadResult checkScene(const std::string& name);
  LoadResult checkSceneFile(const std::string& path);

  // Loads every scene and template and returns every problem found (and the warnings, when asked).
  std::vector<std::string> checkAll(std::vector<std::string>* warnings = nullptr);

  // How a file is named in messages: relative to the content folder's parent when inside it.
  std::string label(const std::string& path) const;

 private:
  LoadResult parseScene(const std::string& text, const std::string& label, bool check);
  std::shared_ptr<SceneObject> readTemplate(const std::string& name, std::string& error);

  Engine& engine_;
  std::map<std::string, std::shared_ptr<SceneObject>> templates_;
  std::map<std::string, std::string> templateErrors_;
  std::map<std::string, std::vector<std::string>> templateWarnings_;
  std::set<std::string> loadingTemplates_;
};

}  // namespace nook
