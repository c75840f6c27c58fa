#include "core/characters/SleepingMatCollider.h"

#include "core/DragAndDropVantor.h"
#include "core/Require.h"
#include "platform/anim/Animation.h"
#include "platform/base/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"

namespace nook {

void SleepingMatCollider::awake() {
  if (auto* image = object().getComponent<Image>()) emptyColor_ = image->color;
}

ObjectRef* SleepingMatCollider::slotFor(const std::string& matName) {
  const std::string& place = object().name();
  if (place == "Mivel1" && matName == "Green") return &greemMat;
  if (place == "Mivel2" && matName == "Red") return &RedMat;
  if (place == "Mivel3" && matName == "Purple") return &PurpleMat;
  return nullptr;
}

bool SleepingMatCollider::isUnrolled() const {
  const std::string& place = object().name();
  if (place == "Mivel1") return static_cast<bool>(greemMat);
  if (place == "Mivel2") return static_cast<bool>(RedMat);
  if (place == "Mivel3") return static_cast<bool>(PurpleMat);
  return false;
}

void SleepingMatCollider::onTriggerEnter2D(BoxCollider2D& other) {
  log::info("working");
  SceneObject& mat = *other.gameObject();
  if (mat.tag() != "MatRoller") return;
  ObjectRef* slot = slotFor(mat.name());
  if (!slot) return;
  if (rolledUp_.get() == &mat) return;  // it lies where it was rolled up; it must be taken away first
  require<Image>(object(), "Image").color = Color{1.0f, 1.0f, 1.0f, 1.0f};
  // The finger lets go of a mat that unrolls out of it.
  if (auto* drag = DragAndDropVantor::Instance(); drag && drag->draggedObject.get() == &mat)
    drag->draggedObject.reset();
  mat.setActive(false);
  require<Animation>(object(), "Animation").play();
  *slot = ObjectRef(&mat);
  mat.setPosition(object().position());
}

void SleepingMatCollider::onTriggerExit2D(BoxCollider2D& other) {
  if (rolledUp_.get() == other.gameObject()) rolledUp_.reset();
}

void SleepingMatCollider::SleepingMatClicked(int number) {
  const std::string& place = object().name();
  ObjectRef* slot = nullptr;
  if (number == 1 && place == "Mivel1") slot = &greemMat;
  if (number == 2 && place == "Mivel2") slot = &RedMat;
  if (number == 3 && place == "Mivel3") slot = &PurpleMat;
  if (!slot) return;
  SceneObject* mat = slot->get();
  if (!mat) return;  // nothing unrolled here
  mat->setActive(true);
  // Back as a prop lying still: it left the finger as a trigger with gravity on.
  if (auto* c = mat->getComponent<BoxCollider2D>()) c->isTrigger = false;
  if (auto* body = mat->getComponent<Rigidbody2D>()) {
    body->gravityScale = 0.0f;
    body->velocity = glm::vec2(0.0f);
  }
  // The place stays, empty, to take the mat again once it has been carried off.
  rolledUp_ = *slot;
  slot->reset();
  if (auto* anim = object().getComponent<Animation>()) anim->stop();
  if (auto* image = object().getComponent<Image>()) image->color = emptyColor_;
}

void SleepingMatCollider::describe(TypeBuilder<SleepingMatCollider>& t) {
  using S = SleepingMatCollider;
  t.field("greemMat", &S::greemMat)
      .field("RedMat", &S::RedMat)
      .field("PurpleMat", &S::PurpleMat)
      .op("SleepingMatClicked", &S::SleepingMatClicked);
}

}  // namespace nook
