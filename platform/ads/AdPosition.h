#pragma once
// Where a banner ad sits on the screen; stored and compared as integers.
#include <array>

namespace nook {

enum class AdPosition {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6,
};
constexpr std::array<AdPosition, 7> enumValues(AdPosition) {
  return {AdPosition::Top,        AdPosition::Bottom,      AdPosition::TopLeft, AdPosition::TopRight,
          AdPosition::BottomLeft, AdPosition::BottomRight, AdPosition::Center};
}

}  // namespace nook
