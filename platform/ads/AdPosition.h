#pragma once
// Where a banner ad sits on the screen; stored and compared as integers.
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

}  // namespace nook
