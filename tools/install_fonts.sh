#!/usr/bin/env bash
# Copies the glyph fonts of data/Fonts into the user's fonts folder (only those missing
# there) and refreshes the font cache only when it copied one.
# Usage: tools/install_fonts.sh FONTS_SOURCE_FOLDER
set -uo pipefail
source_folder="${1:?}"
[ -d "$source_folder" ] || exit 0
target_folder="${HOME}/.local/share/fonts"
mkdir -p "$target_folder" || exit 0
installed=0
for font in "$source_folder"/*.ttf; do
  [ -e "$font" ] || continue
  target="$target_folder/$(basename "$font")"
  if [ ! -e "$target" ] && cp "$font" "$target" 2>/dev/null; then installed=1; fi
done
if [ "$installed" = 1 ] && command -v fc-cache >/dev/null; then
  fc-cache -f "$target_folder" >/dev/null 2>&1 || true
fi
exit 0
