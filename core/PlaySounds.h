#pragma once
// The play core's sounds: an object sound by its index (1 to 48), or silence. The rooms' sound
// manager answers them once it is awake; before that, and in a scene without one, play is silent.
namespace nook {

class PlaySounds {
 public:
  struct Player {
    void (*play)(int index) = nullptr;
    void (*stop)() = nullptr;
  };
  static void answerWith(Player player);

  static void PlayObjectsSounds(int index);
  static void StopSound();
};

}  // namespace nook
