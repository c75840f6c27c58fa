#pragma once
// Keyframed animation clips and animator controllers, loaded from content/anim/ (NAME.anim and
// NAME.controller, JSON; the format is in docs/content-format-anim.md).
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Value.h"

namespace nook {

class Assets;
class SceneObject;
struct SpriteAsset;

enum class AnimProperty { Position, Rotation, Scale, Color, Alpha, Sprite, ImageEnabled, Active };

struct AnimKey {
  float time = 0.0f;
  glm::vec4 value{0.0f};  // numbers; bools as 0/1
  std::shared_ptr<const SpriteAsset> sprite;
};

struct AnimCurve {
  std::string path;  // "" = the animated object itself, else a descendant path "A/B"
  AnimProperty property = AnimProperty::Position;
  int mask = 0;       // which of x, y, z, w the keys set (bits 0..3)
  bool step = false;  // hold each key's value until the next (always for sprite, enabled, active)
  // Position, rotation, scale: keys are offsets from (scale: factors of) the value the object was
  // placed at, so one clip fits an object placed anywhere and at any size.
  bool relative = false;
  std::vector<AnimKey> keys;
};

struct AnimEvent {
  float time = 0.0f;
  std::string op;
  Arg arg;
};

struct AnimationClip {
  static constexpr const char* kAssetKind = "anim";
  static constexpr float kMinLength = 0.001f;  // seconds, unless 0
  std::string name;
  std::string path;
  float length = 0.0f;
  bool loop = false;
  std::vector<AnimCurve> curves;
  std::vector<AnimEvent> events;  // sorted by time
};
using AnimClipRef = std::shared_ptr<const AnimationClip>;

struct AnimCondition {
  enum Mode { Equals, NotEquals, Greater, Less };
  std::string param;
  Mode mode = Equals;
  int value = 0;
};

struct AnimTransition {
  int from = -1;  // state index; -1 = from any state
  int to = 0;
  std::vector<AnimCondition> conditions;
  bool onEnd = false;  // also waits for the source state's clip to end
};

struct AnimState {
  std::string name;
  AnimClipRef clip;  // may be none (an empty state)
  bool loop = false;
  float speed = 1.0f;
};

struct AnimatorController {
  static constexpr const char* kAssetKind = "animator";
  std::string name;
  std::string path;
  std::map<std::string, int> parameters;  // integer parameters with their defaults
  std::vector<AnimState> states;
  int entry = 0;
  std::vector<AnimTransition> transitions;
  int stateIndex(const std::string& n) const;
};
using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

// --- playback helpers shared by Animator and Animation

// One property of one object, as captured for rebinding and as written by sampling.
struct AnimValue {
  glm::vec4 v{0.0f};
  std::shared_ptr<const SpriteAsset> sprite;
};
bool readProperty(SceneObject& target, const AnimCurve& c, AnimValue& out);
void writeProperty(SceneObject& target, const AnimCurve& c, const AnimValue& v);
AnimValue sampleCurve(const AnimCurve& c, float t);

// The placed values a player's relative curves are keyed from: one per animated object and
// property, taken when the player binds (or, for a clip given later, when it first samples).
class AnimBases {
 public:
  void capture(const AnimationClip& clip, SceneObject& root);  // every relative curve's target, as it is now
  glm::vec3 of(SceneObject& target, const AnimCurve& c);       // captured now on first use
  void clear() { entries_.clear(); }

 private:
  struct Entry {
    std::string path;
    AnimProperty property;
    glm::vec3 value;
  };
  std::vector<Entry> entries_;
};

// Sample every curve at time t on `root` (and its named descendants); relative curves are applied
// to the values in `bases`.
void sampleClip(const AnimationClip& clip, SceneObject& root, float t, AnimBases& bases);
// The content check's view of the clips a player's object can play: an absolute position, rotation
// or scale curve must start or end at the value its object is placed at (a looping one: sway about
// it), or the object would jump, or be left moved, turned or resized for good. Enough that one of
// the clips does so for each animated property (the others go on from the pose it reaches). Empty
// when they fit.
struct PlayedClip {
  const AnimationClip* clip = nullptr;
  bool loop = false;
};
std::vector<std::string> misfitTransformCurves(const std::vector<PlayedClip>& clips, SceneObject& player);
// The events due when the play head moves from `from` to `to` (unwrapped seconds); for a clip that
// does not loop, the end is inclusive. `ended` is set when the clip's end (or a loop's end) is passed.
std::vector<const AnimEvent*> dueEvents(const AnimationClip& clip, bool loop, float from, float to,
                                        bool& ended);
// The time to sample for an unwrapped play-head position.
float clipTime(const AnimationClip& clip, bool loop, float t);

// Registers the "anim" and "animator" asset kinds.
void registerAnimAssetKinds(Assets& assets);

}  // namespace nook
