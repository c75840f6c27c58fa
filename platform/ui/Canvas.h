#pragma once
// A canvas lifts its subtree into its own drawing (and hit-testing) order. A root canvas in screen
// space carries the scale 1/108, so that its children are authored in canvas units while the world
// sees one unit per 108 canvas units.
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  // A nested canvas keeps its parent canvas's order unless it has one of its own: a sorting order
  // other than 0, or this flag set.
  bool overrideSorting = false;
  bool screenSpace = true;  // only meaningful on a root object

  void awake() override { applyScale(); }
  void onEnable() override { applyScale(); }
  bool sortingOrderOverride(int& order) const override;
  void applyScale();

  static void describe(TypeBuilder<Canvas>& t);
};

}  // namespace nook
