#pragma once
// A simple clip player: a list of named clips, one selected; play runs it from the start, once or
// looping as the clip says; isPlaying turns false when a clip that does not loop reaches its end.
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;

class Animation : public Component {
 public:
  AnimClipRef clip;  // the selected clip
  std::vector<AnimClipRef> clips;
  bool playAutomatically = true;  // plays `clip` whenever the component becomes enabled

  // Selects a clip of the list (or the selected one) by name; false and an error line when unknown.
  bool selectClip(const std::string& name);
  bool play();  // the selected clip, from the start; false without one
  bool play(const std::string& name) { return selectClip(name) && play(); }
  void stop();
  bool isPlaying() const { return playing_; }
  float time() const { return time_; }

  void awake() override;
  void onEnable() override;
  void onDisable() override { stop(); }
  void evaluate(float dt);

  static void describe(TypeBuilder<Animation>& t);

 private:
  AnimBases bases_;
  AnimClipRef current_;
  bool playing_ = false;
  float time_ = 0.0f;
  uint64_t epoch_ = 0;
};

}  // namespace nook
