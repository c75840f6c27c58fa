#pragma once
// The sand bucket's two sounds on the bucket's own audio source; its animation events call them.
#include <memory>

#include "platform/scene/Component.h"

namespace nook {

struct AudioClipAsset;
using AudioClipRef = std::shared_ptr<const AudioClipAsset>;
template <class T>
class TypeBuilder;
class AudioSource;

class BucketSoundController : public Component {
 public:
  AudioClipRef sand1;  // sand going in
  AudioClipRef sand2;  // sand coming out

  void start() override;
  void SandInPlay();
  void SandOutPlay();

  static void describe(TypeBuilder<BucketSoundController>& t);

 private:
  void play(const AudioClipRef& clip);
  Handle<AudioSource> myAudio;
};

}  // namespace nook
