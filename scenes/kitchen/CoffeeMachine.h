#pragma once
// The coffee machine: a cup put on it becomes its cup, and a tap pours for a second and fills it.
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class Image;
class CoffeeCups_WaterGlass;

class CoffeeMachine : public Component {
 public:
  Handle<Image> coffeeLayer;             // the coffee stream
  Handle<CoffeeCups_WaterGlass> tempCup;  // the current cup; it stays the cup when dragged away

  static constexpr float kPour = 1.0f;  // seconds

  void CoffeeMachineClicked();
  void CoffeeLayerOff();

  void onTriggerEnter2D(BoxCollider2D& other) override;
  void onCollisionEnter2D(BoxCollider2D& other) override;

  static void describe(TypeBuilder<CoffeeMachine>& t);

 private:
  void takeCupFrom(BoxCollider2D& other);
  // The cup, unless it was binned, eaten or taken into a hand since: then it is forgotten.
  CoffeeCups_WaterGlass* cup();
};

}  // namespace nook
