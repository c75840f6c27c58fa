#pragma once
// The place of a sleeping mat: the matching rolled mat dropped on it unrolls here; a tap on the
// unrolled mat rolls it up again and the rolled mat lies where the mat was.
#include "platform/scene/Component.h"
#include "platform/scene/Types.h"

namespace nook {

template <class T>
class TypeBuilder;

class SleepingMatCollider : public Component {
 public:
  ObjectRef greemMat, RedMat, PurpleMat;  // the rolled mat unrolled here ("Mivel1", "Mivel2", "Mivel3")

  void awake() override;
  void onTriggerEnter2D(BoxCollider2D& other) override;
  void onTriggerExit2D(BoxCollider2D& other) override;
  void SleepingMatClicked(int number);

  // A rolled mat lies unrolled here.
  bool isUnrolled() const;

  static void describe(TypeBuilder<SleepingMatCollider>& t);

 private:
  ObjectRef* slotFor(const std::string& matName);
  Color emptyColor_;    // how the place looks with no mat on it
  ObjectRef rolledUp_;  // the mat just rolled up here, lying on the place until it is taken away
};

}  // namespace nook
