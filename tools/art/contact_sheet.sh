#!/usr/bin/env bash
# Builds the contact-sheet renderer and writes docs/contact-sheet.png (or the given file).
# Extra arguments go to the renderer (e.g. --filter Boy1 --figure 500).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="${1:-$root/docs/contact-sheet.png}"
shift || true
bin="${TMPDIR:-/tmp}/nook-contact-sheet"
if [ ! -x "$bin" ] || [ "$here/contact_sheet.cpp" -nt "$bin" ]; then
  g++ -std=c++20 -O2 -Wall -Wextra -o "$bin" "$here/contact_sheet.cpp" $(pkg-config --cflags --libs sdl2 SDL2_image)
fi
mkdir -p "$(dirname "$out")"
"$bin" "$out" --root "$root" "$@"
