#!/usr/bin/env bash
# Writes the application icon: app/desktop/icons/hicolor/scalable/apps/ID.svg (tools/art/icon.py) and
# the PNG sizes desktops look for, rendered with the game's SVG rasteriser.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
id="com.nookville.town"
icons="$root/app/desktop/icons/hicolor"
bin="${TMPDIR:-/tmp}/nook-icon-png"
if [ ! -x "$bin" ] || [ "$here/icon_png.cpp" -nt "$bin" ]; then
  g++ -std=c++20 -O2 -Wall -Wextra -o "$bin" "$here/icon_png.cpp" $(pkg-config --cflags --libs sdl2 SDL2_image)
fi
mkdir -p "$icons/scalable/apps"
python3 "$here/icon.py" "$icons/scalable/apps/$id.svg"
"$bin" "$icons/scalable/apps/$id.svg" "$icons" "$id" 16 22 24 32 48 64 128 256 512
echo "icon: $icons"
