#include "scenes/eating/EatingScene.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/Require.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/ComponentCheck.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/Device.h"
#include "platform/services/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace nook {

namespace {

// Hides the image of each of the first `count` children that has one.
void hideChildImages(SceneObject& parent, int count) {
  for (int i = 0; i < count && i < static_cast<int>(parent.childCount()); ++i)
    if (Image* image = parent.child(static_cast<size_t>(i))->getComponent<Image>()) image->setEnabled(false);
}

}  // namespace

template <class F>
void EatingScene::guardedTap(F&& f) {
  // A tap never breaks the room: what was done before the failing step stays.
  try {
    f();
  } catch (const std::exception& e) {
    log::error(e.what());
  }
}

bool EatingScene::inRange(size_t size, int index, const char* listName) const {
  if (index >= 0 && index < static_cast<int>(size)) return true;
  log::error("EatingScene on \"" + object().path() + "\": " + listName + " has no entry " + std::to_string(index));
  return false;
}

void EatingScene::start() {
  tempColliders.clear();
  if (SceneObject* base = frigBase.get())
    for (BoxCollider2D* c : base->getComponentsInChildren<BoxCollider2D>()) tempColliders.emplace_back(c);
}

void EatingScene::WarmClicked(int index) {
  guardedTap([&] {
    if (!inRange(warms.size(), index, "warms")) return;
    SceneObject* worm = warms[static_cast<size_t>(index)].get();
    if (!worm) {
      log::error("EatingScene on \"" + object().path() + "\": warms entry " + std::to_string(index) + " is gone");
      return;
    }
    // A worm tapped while it grows ducks again from the start: two routines on one worm would
    // grow it during the new one's wait.
    auto same = [id = worm->id()](const Hiding& h) { return h.worm == id; };
    if (auto it = std::find_if(hiding_.begin(), hiding_.end(), same); it != hiding_.end()) {
      stopCoroutine(it->routine);
      hiding_.erase(it);
    }
    const uint64_t id = worm->id();
    RoutineRef r = startCoroutine(hideAndGrow(ObjectRef(worm)), "HideAndGrow");
    if (r) hiding_.push_back({id, r});
  });
}

Routine EatingScene::hideAndGrow(ObjectRef worm) {
  const uint64_t id = worm ? worm->id() : 0;
  // z stays 1: a flat z axis would make the worm's world matrix singular.
  if (SceneObject* w = worm.get()) w->setLocalScale(glm::vec3(w->localScale().x, 0.0f, 1.0f));
  co_await WaitForSeconds{kWormHidden};
  while (SceneObject* w = worm.get()) {
    const glm::vec3 s = w->localScale();
    if (s.y >= 1.0f) break;
    co_await WaitForSeconds{kWormGrowStep};
    if (!(w = worm.get())) break;
    // Ten steps of a tenth reach 1 exactly instead of falling a hair short and taking an eleventh.
    w->setLocalScale(glm::vec3(s.x, std::min(1.0f, s.y + kWormGrowStep + 1e-4f), 1.0f));
  }
  std::erase_if(hiding_, [id](const Hiding& h) { return h.worm == id; });
}

void EatingScene::CrackerClicked() {
  guardedTap([&] {
    SceneObject& one = *crackerFace1;
    SceneObject& two = *crackerFace2;
    const bool first = one.activeSelf();
    one.setActive(!first);
    two.setActive(first);
  });
}

void EatingScene::RadioClicked() {
  guardedTap([&] {
    Animation& dance = *radio;
    AudioSource& tune = require<AudioSource>(dance.object(), "AudioSource");
    if (dance.isPlaying()) {
      dance.stop();
      hideChildImages(dance.object(), kRadioNotes);
      tune.stop();
      bgSound->setActive(true);
      return;
    }
    if (radioClips.empty()) {
      log::error("EatingScene on \"" + object().path() + "\": radioClips is empty");
      return;
    }
    dance.play();
    const int pick = Device::current().random().Range(0, static_cast<int>(radioClips.size()));
    tune.clip = radioClips[static_cast<size_t>(pick)];
    // The tune lasts as long as the dance: a tap then always switches the radio off.
    tune.loop = true;
    tune.play();
    bgSound->setActive(false);
  });
}

void EatingScene::ChangeFoodSprite(int index) {
  guardedTap([&] {
    if (!inRange(food.size(), index, "food") || !inRange(cookedFood.size(), index, "cookedFood")) return;
    Image& raw = *food[static_cast<size_t>(index)];
    SceneObject& o = raw.object();
    raw.sprite = cookedFood[static_cast<size_t>(index)];
    require<BoxCollider2D>(o, "BoxCollider2D").setEnabled(true);
    require<Button>(o, "Button").setEnabled(false);
  });
}

void EatingScene::FireClicked(int index) {
  guardedTap([&] {
    if (!inRange(fire.size(), index, "fire")) return;
    Animation& flames = *fire[static_cast<size_t>(index)];
    // The burner's own crackle, when it has one, burns with the flames.
    AudioSource* crackle = flames.object().getComponent<AudioSource>();
    if (!flames.isPlaying()) {
      flames.play();
      if (crackle) {
        crackle->loop = true;
        crackle->play();
      }
    } else {
      flames.stop();
      hideChildImages(flames.object(), kFlames);
      if (crackle) crackle->stop();
    }
  });
}

void EatingScene::FrigDoorClicked() {
  guardedTap([&] {
    Image& open = *doorOpen;
    Image& closed = *doorClose;
    if (open.enabled()) {
      open.setEnabled(false);
      closed.setEnabled(true);
      BoxColliderStatus(false);
    } else {
      open.setEnabled(true);
      closed.setEnabled(false);
      BoxColliderStatus(true);
    }
  });
}

void EatingScene::BoxColliderStatus(bool status) {
  // Food eaten since the start has taken its collider with it.
  for (auto& c : tempColliders)
    if (BoxCollider2D* collider = c.get()) collider->setEnabled(status);
}

void EatingScene::describe(TypeBuilder<EatingScene>& t) {
  using E = EatingScene;
  t.field("warms", &E::warms)
      .field("crackerFace1", &E::crackerFace1)
      .field("crackerFace2", &E::crackerFace2)
      .field("radio", &E::radio)
      .field("bgSound", &E::bgSound)
      .field("radioClips", &E::radioClips)
      .field("cookedFood", &E::cookedFood)
      .field("food", &E::food)
      .field("fire", &E::fire)
      .field("frigBase", &E::frigBase)
      .field("doorOpen", &E::doorOpen)
      .field("doorClose", &E::doorClose)
      .field("tempColliders", &E::tempColliders)
      .op("WarmClicked", &E::WarmClicked)
      .op("CrackerClicked", &E::CrackerClicked)
      .op("RadioClicked", &E::RadioClicked)
      .op("ChangeFoodSprite", &E::ChangeFoodSprite)
      .op("FireClicked", &E::FireClicked)
      .op("FrigDoorClicked", &E::FrigDoorClicked)
      .op("BoxColliderStatus", &E::BoxColliderStatus)
      .check([](const E& e, ComponentCheck& c) {
        // A radio whose dance ends by itself would read as off while its tune still plays.
        if (Animation* a = e.radio.get(); a && a->clip && !a->clip->loop)
          c.warning("radio", "the radio's clip \"" + a->clip->name + "\" does not loop: a tap after it ends starts it again");
        if (e.food.size() != e.cookedFood.size())
          c.problem("cookedFood", "has " + std::to_string(e.cookedFood.size()) + " entries for " +
                                      std::to_string(e.food.size()) + " foods");
      });
}

}  // namespace nook
