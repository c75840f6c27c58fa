#pragma once
// The beach room: gold fish, octopus, worms in the sand, the sand bucket, the submarine with its
// fan and door, balloons and two showers, driven by the room's buttons.
#include <vector>

#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class Animation;
class Animator;
class AudioSource;
class ParticleSystem;
class Routine;

class BeachScene : public Component {
 public:
  Handle<Animation> goldFish;
  Handle<Animation> octupus;  // with the three octopus clips
  std::vector<ObjectRef> warms;
  Handle<Animator> sandBucket;
  ObjectRef submarineFan;
  Handle<Animation> submarineDoor;
  std::vector<Handle<Animation>> balloons;
  std::vector<Handle<ParticleSystem>> shower;
  int fanState = 0;
  Handle<AudioSource> showerAudio;
  int count = 0;

  static constexpr float kOctopusBack = 8.0f;    // seconds after a tap
  static constexpr float kOctopusIdle = 1.5f;    // seconds after going back
  static constexpr float kWormHidden = 5.0f;     // seconds
  static constexpr float kWormGrowStep = 0.1f;   // scale per step, and seconds per step
  static constexpr float kShowerCheck = 1.0f;    // seconds

  void start() override;
  void update() override;

  void GlodFishClicked();
  void WarmClicked(int index);
  void SandBucketClicked();
  void SubmarineClicked();
  void BalloonClicked(int index);
  void OctupusClicked();
  void OctupusBack();
  void OcotupusDefaultState();
  void ShowerBtnClicked(int index);

  static void describe(TypeBuilder<BeachScene>& t);

 private:
  Routine hideAndGrow(ObjectRef worm);
  Routine showerCheck();
  bool anyShowerPlaying() const;
  std::vector<uint64_t> hiding_;  // worms inside a hide-and-grow routine, by object id
};

// The octopus chain shared by the beach and the surfing view.
namespace octopus {
inline constexpr const char* kOut = "Ocotupus_Beach";
inline constexpr const char* kBack = "Ocotupus_back_Beach";
inline constexpr const char* kIdle = "Ocotupus_idel_Beach";
void playClip(Animation* player, const char* clip, const Component& owner);
}  // namespace octopus

// Shows or hides the banner when the ad configuration is in the scene; without one, nothing.
void setBannerShown(bool shown);

}  // namespace nook
