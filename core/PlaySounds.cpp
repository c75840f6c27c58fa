/*
 * Forwards sound requests to the handlers last given to answerWith; an unset handler makes its
 * call do nothing.
 */
#include "core/PlaySounds.h"

namespace nook {

namespace {
PlaySounds::Player g_player;
}  // namespace

void PlaySounds::answerWith(Player player) { g_player = player; }

void PlaySounds::PlayObjectsSounds(int index) {
  if (g_player.play) g_player.play(index);
}

void PlaySounds::StopSound() {
  if (g_player.stop) g_player.stop();
}

}  // namespace nook
