#!/usr/bin/env bash
# Installs what is missing, builds the program, prepares the program folder ~/Velmora from data/
# (copying only files that are missing there) and starts the program in it.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
velmora_install_packages
# The program alone: the tests and tools are built by test.sh.
velmora_build velmora

ROOT="$(pwd)"
FOLDER="${HOME}/Velmora"
mkdir -p "$FOLDER"
# A folder of an older version keeps the reserve copies of its own release: the shipped marks
# of this release's copies (Reserve/Marks) would call them foreign. Without the marks the
# program judges those copies by their format and marks them itself.
OLDER_FOLDER=0
if [ -d "$FOLDER/Reserve" ] && [ ! -e "$FOLDER/Reserve/Marks" ]; then OLDER_FOLDER=1; fi
cp -r -n "$ROOT/data/." "$FOLDER/" 2>/dev/null || true
if [ "$OLDER_FOLDER" = 1 ]; then rm -f "$FOLDER/Reserve/Marks"; fi

# The glyph fonts go to the user's fonts too, so exported documents show them.
"$ROOT/tools/install_fonts.sh" "$ROOT/data/Fonts"

cd "$FOLDER"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # No screen to show the program on: it runs on a virtual one, which nothing shows, and
  # waits there for input. Say so, with the display to look at (README.md).
  velmora_install_packages xvfb xauth
  echo "No display: the program runs on a virtual screen (Xvfb) that nothing shows."
  echo "It is not hung. Stop it with Ctrl+C; README.md tells how to look at that screen."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" \
    sh -c 'echo "Virtual screen: DISPLAY=$DISPLAY XAUTHORITY=$XAUTHORITY"; exec "$0"' "$ROOT/build/velmora"
fi
exec "$ROOT/build/velmora"
