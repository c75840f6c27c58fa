#pragma once
// Opens the rate-us popup on every third start of its scene until the player has rated ("AppRate",
// "ratePopupCount"); its RateUs button opens the store page of the running app.
#include <cstdint>

#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class PopupHandler_KQ : public Component {
 public:
  int32_t ratePopupCount = 0;  // the start counter read at this start
  ObjectRef rateUsPopUp;       // inactive at start

  void start() override;
  void RateUs();

  static void describe(TypeBuilder<PopupHandler_KQ>& t);
};

}  // namespace nook
