/*
 * Reacts to taps on a prop by swapping its sprite. Clicked() has two modes: with a filled
 * ChangeSprites list it steps through the list, otherwise it toggles between Image1 and Image2.
 * Both go through show(), and the toggle also drives sparkles() when start() has found an
 * UnderwaterScene. The object's name picks the sound and the particle range, so renaming a prop
 * changes what it does.
 */
#include "scenes/props/ChangeSpritesOnClick.h"

#include <string>

#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Image.h"
#include "scenes/beach/UnderwaterScene.h"
#include "scenes/kitchen/CoffeeCups_WaterGlass.h"
#include "scenes/sound/SoundManager.h"

namespace nook {

namespace {
SoundManager* sounds() {
  SoundManager* s = SoundManager::Instance().get();
  if (!s) log::error("ChangeSpritesOnClick: no SoundManager in the scene");
  return s;
}
}  // namespace

void ChangeSpritesOnClick::start() {
  MyImage = Handle<Image>(object().getComponent<Image>());
  tempScene = Handle<UnderwaterScene>(Engine::current().findObjectOfType<UnderwaterScene>(true));
}

void ChangeSpritesOnClick::show(const SpriteRef& s) {
  Image* img = MyImage.get();
  if (!img) {
    log::error("ChangeSpritesOnClick on \"" + object().path() + "\": no image");
    return;
  }
  img->sprite = s;
  // An empty sprite has no size to take, so the resize is skipped.
  if (s) img->setNativeSize();
}

void ChangeSpritesOnClick::sparkles(bool on) {
  UnderwaterScene* scene = tempScene.get();
  if (!scene) return;
  const std::string& n = object().name();
  // Inclusive range in jewleryParticles: "Shell" uses entry 0, "TreasureBox1" 1 to 4 and
  // "TreasureBox" 5 to 8. Another name leaves first at -1 and nothing happens.
  int first = -1, last = -1;
  if (n == "Shell") first = last = 0;
  if (n == "TreasureBox1") first = 1, last = 4;
  if (n == "TreasureBox") first = 5, last = 8;
  if (first < 0) return;
  for (int i = first; i <= last; ++i) {
    if (i >= static_cast<int>(scene->jewleryParticles.size())) {
      log::error("ChangeSpritesOnClick on \"" + object().path() + "\": jewleryParticles has no entry " +
                 std::to_string(i));
      break;
    }
    if (ParticleSystem* p = scene->jewleryParticles[static_cast<size_t>(i)].get()) {
      if (on)
        p->play();
      else
        p->stop();
    }
  }
  if (on && n != "Shell")
    if (AudioSource* a = object().getComponent<AudioSource>()) a->play();
}

void ChangeSpritesOnClick::Clicked() {
  const std::string& n = object().name();
  if (!ChangeSprites.empty()) {
    // tempIndex is a registered field, so it may hold a value that doesn't fit the list; it then
    // starts over at 0.
    if (tempIndex < 0 || tempIndex >= static_cast<int>(ChangeSprites.size())) tempIndex = 0;
    show(ChangeSprites[static_cast<size_t>(tempIndex)]);
    if (SoundManager* s = sounds()) {
      if (n == "Numbers")
        s->NumbersClicked(tempIndex + 1);
      else if (n == "Bird")
        s->PlayBirds();
      else
        s->playClick();
    }
    // Advances after the picture and the sound are chosen. With three sprites and tempIndex 2, the
    // third is shown, "Numbers" calls NumbersClicked(3), and the index wraps to 0.
    tempIndex = tempIndex + 1 >= static_cast<int>(ChangeSprites.size()) ? 0 : tempIndex + 1;
    return;
  }
  Image* img = MyImage.get();
  // An empty sprite doesn't count as the first picture, so a prop that starts blank shows Image1
  // on its first tap.
  const bool showsFirst = img && img->sprite && img->sprite == Image1;
  if (showsFirst) {
    show(Image2);
    if (tempScene.get())
      sparkles(true);
    else if (n == "Umbrallah")
      if (SoundManager* s = sounds()) s->PlayObjectsSounds(kUmbrellaSound);
  } else {
    show(Image1);
    sparkles(false);
  }
  // These three sound on both halves of the toggle, whereas "Umbrallah" above sounds only when it
  // changes to Image2 outside the underwater scene.
  if (n == "Umberalla1" || n == "Umberalla2" || n == "Umberalla3")
    if (SoundManager* s = sounds()) s->PlayObjectsSounds(kUmbrellaSound);
}

void ChangeSpritesOnClick::EnableOrDisableImage() {
  if (SoundManager* s = sounds()) s->playClick();
  if (Image* img = MyImage.get()) img->setEnabled(!img->enabled());
}

void ChangeSpritesOnClick::FillGlass() {
  if (auto* cup = Engine::current().findObjectOfType<CoffeeCups_WaterGlass>()) cup->ChangeSprite(CoffeeCups_WaterGlass::kFull);
}

void ChangeSpritesOnClick::describe(TypeBuilder<ChangeSpritesOnClick>& t) {
  using C = ChangeSpritesOnClick;
  t.field("Image1", &C::Image1)
      .field("Image2", &C::Image2)
      .field("ChangeSprites", &C::ChangeSprites)
      .field("MyImage", &C::MyImage)
      .field("tempScene", &C::tempScene)
      .field("tempIndex", &C::tempIndex)
      .op("Clicked", &C::Clicked)
      .op("EnableOrDisableImage", &C::EnableOrDisableImage)
      .op("FillGlass", &C::FillGlass);
}

}  // namespace nook
