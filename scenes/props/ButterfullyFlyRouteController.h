#pragma once
// The butterfly: a tap sends it along its flight animation with its fluttering sound; it can be
// tapped again once it has landed.
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class Animator;
class Button;
class AudioSource;

class ButterfullyFlyRouteController : public Component {
 public:
  Handle<Animator> myAnim;
  Handle<Button> myBtn;
  Handle<Button> myBtn2;
  Handle<AudioSource> _myaudio;

  void start() override;
  void ButterFlyClicked();
  void DisableAnimator();

  static void describe(TypeBuilder<ButterfullyFlyRouteController>& t);
};

}  // namespace nook
