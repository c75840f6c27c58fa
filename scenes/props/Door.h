#pragma once
// A set of doors, each open or closed; a tap swaps the two pictures of one door.
#include <vector>

#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
template <class R>
class RecordBuilder;
class Image;

struct Doorimage {
  Handle<Image> open, close;
  static void describe(RecordBuilder<Doorimage>& r);
};

class Door : public Component {
 public:
  std::vector<Doorimage> doorItems;

  static constexpr int kDoorSound = 10;

  void DoorClicked(int Index);

  static void describe(TypeBuilder<Door>& t);
};

}  // namespace nook
