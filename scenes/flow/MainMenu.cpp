/*
 * Turns two glows a little on every frame and plays a welcome sound once per run, with a run-wide
 * counter deciding whether it is still due.
 */
#include "scenes/flow/MainMenu.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

RunStatic<int> MainMenu::playSound{0};

void MainMenu::start() {
  if (playSound.get() == 0) {
    welcomeSound->play();
    playSound.get() += 1;
  }
}

void MainMenu::update() {
  // A fixed step per frame, about the glow's own z axis.
  const glm::quat step = glm::angleAxis(glm::radians(-1.0f), glm::vec3(0.0f, 0.0f, 1.0f));
  // Bounded by the list's size as well: one entry turns one glow, an empty list none.
  for (size_t i = 0; i < 2 && i < glow.size(); ++i) {
    if (SceneObject* g = glow[i].get()) g->setLocalRotation(g->localRotation() * step);
  }
}

void MainMenu::describe(TypeBuilder<MainMenu>& t) {
  t.field("glow", &MainMenu::glow).field("welcomeSound", &MainMenu::welcomeSound);
}

}  // namespace nook
