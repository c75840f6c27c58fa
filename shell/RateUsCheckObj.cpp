/*
 * Takes a star press, locks the stars and branches on the rating. A high one goes straight to the
 * thanks, a low one goes through the suggestion box and PostClick() to the same thanks. Both ways
 * end in the Closing() coroutine, which unlocks and unlights the stars for the next use.
 */
#include "shell/RateUsCheckObj.h"

#include <algorithm>

#include "ads/AssignAdIds_KQ.h"
#include "platform/anim/Tween.h"
#include "platform/base/Log.h"
#include "platform/scene/Routine.h"
#include "platform/scene/TypeInfo.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "shell/ShellLinks.h"

namespace nook {

namespace {
constexpr float kPopSeconds = 0.2f;
}

void RateUsCheckObj::popIn(SceneObject& o, float delay) {
  o.setActive(true);
  TweenSystem::current().scale(o, glm::vec3(1.0f), kPopSeconds, delay);
}

// The object disappears at once; the tween aims at scale 0, the size popIn() grows from.
void RateUsCheckObj::popOut(SceneObject& o, float delay) {
  o.setActive(false);
  TweenSystem::current().scale(o, glm::vec3(0.0f, 0.0f, 1.0f), kPopSeconds, delay);  // z stays 1
}

void RateUsCheckObj::StarClick(int i) {
  Device::current().store().setInt("AppRate", 1);
  // The stars stay locked until Closing() runs, so a second press cannot start another branch
  // meanwhile.
  for (auto& b : All_StarsBtn)
    if (Button* button = b.get()) button->interactable = false;
  // The sign is tested before the cast, since a negative i would become a huge size_t and light
  // every star. With five stars, i = 3 lights indices 0 to 3, and i = 9 is cut to 4.
  if (i >= 0 && !SelectedStars_Img.empty()) {
    // A star beyond the last lights them all.
    const size_t last = std::min(static_cast<size_t>(i), SelectedStars_Img.size() - 1);
    for (size_t k = 0; k <= last; ++k)
      if (SceneObject* star = SelectedStars_Img[k].get()) star->setActive(true);
  }
  if (i >= 3) {
    log::info("RatesUs Link");
    openConfiguredLink(&AssignAdIds_KQ::rates_us, "rate us");
    popIn(*ThankYou_Text, 0.5f);
    startCoroutine(&RateUsCheckObj::Closing);
  } else {
    popIn(*SuggestionBox, 0.3f);
  }
}

void RateUsCheckObj::PostClick() {
  popOut(*SuggestionBox, 0.3f);
  popIn(*ThankYou_Text, 0.2f);
  startCoroutine(&RateUsCheckObj::Closing);
}

// Dismissing the suggestion box ends in the same thanks as posting.
void RateUsCheckObj::CrossRAteUSClick() { PostClick(); }

Routine RateUsCheckObj::Closing() {
  // The thanks reach full size after 0.7 s from a high rating (0.5 delay, 0.2 pop) and after 0.4 s
  // from PostClick(), so both are readable before this second ends.
  co_await WaitForSeconds{1.0f};
  for (auto& b : All_StarsBtn)
    if (Button* button = b.get()) button->interactable = true;
  for (auto& s : SelectedStars_Img)
    if (SceneObject* star = s.get()) star->setActive(false);
  popOut(*ThankYou_Text, 0.0f);
  MainPanel->setActive(false);
}

void RateUsCheckObj::describe(TypeBuilder<RateUsCheckObj>& t) {
  using R = RateUsCheckObj;
  t.field("SelectedStars_Img", &R::SelectedStars_Img)
      .field("All_StarsBtn", &R::All_StarsBtn)
      .field("SuggestionBox", &R::SuggestionBox)
      .field("ThankYou_Text", &R::ThankYou_Text)
      .field("MainPanel", &R::MainPanel)
      .op("StarClick", &R::StarClick)
      .op("PostClick", &R::PostClick)
      .op("CrossRAteUSClick", &R::CrossRAteUSClick)
      .routine("Closing", &R::Closing);
}

}  // namespace nook
