#pragma once
// Checks of a loaded scene that only the game can make (a drag controller without its drag layer, a
// button naming a scene that does not exist). A component type describes its own check in
// `describe` (`TypeBuilder::check`); the content check runs it on every component of that type in
// every scene, active or not. A problem fails the content check; a warning is reported and the
// scene still counts as good.
#include <string>
#include <vector>

namespace nook {

class SceneObject;

class ComponentCheck {
 public:
  virtual ~ComponentCheck() = default;
  // About the component being checked; `field` names the field concerned ("" for the component).
  virtual void problem(const std::string& field, const std::string& message) = 0;
  virtual void warning(const std::string& field, const std::string& message) = 0;
  virtual bool sceneExists(const std::string& name) const = 0;
  // Every object of the scene being checked, active or not, in hierarchy order.
  virtual const std::vector<SceneObject*>& objects() const = 0;
};

}  // namespace nook
