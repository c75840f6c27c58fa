#pragma once
#include <memory>
#include <string>
#include <vector>

namespace nook {

class SceneObject;

// The objects of one loaded scene (or of the survivors kept across loads).
class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  const std::vector<std::shared_ptr<SceneObject>>& roots() const { return roots_; }
  void addRoot(std::shared_ptr<SceneObject> o, int index = -1);
  std::shared_ptr<SceneObject> removeRoot(SceneObject* o);
  int rootIndex(const SceneObject* o) const;
  void moveRoot(SceneObject* o, int index);

 private:
  std::string name_;
  std::vector<std::shared_ptr<SceneObject>> roots_;
};

}  // namespace nook
