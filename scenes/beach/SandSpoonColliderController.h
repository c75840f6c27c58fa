#pragma once
// The sand spoon scoops sand where it touches the sand and tips it into the bucket.
#include <memory>

#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class AudioSource;
class Image;
struct AudioClipAsset;
using AudioClipRef = std::shared_ptr<const AudioClipAsset>;

class SandSpoonColliderController : public Component {
 public:
  Handle<Image> spoonSand;
  Handle<AudioSource> myAudio;  // none when the bucket's animation plays the sand sounds
  AudioClipRef sandIn, sandOut;

  void onTriggerEnter2D(BoxCollider2D& other) override;
  void SandOut();

  static void describe(TypeBuilder<SandSpoonColliderController>& t);

 private:
  void play(const AudioClipRef& clip);
};

}  // namespace nook
