#!/usr/bin/env bash
# Packs the files the game loads into the Android app's assets folder and writes their list
# (asset_list.txt: one path a line, relative to the folder), which the game unpacks from on first start.
#   scripts/android_assets.sh [DEST]   pack into DEST (default: android/app/src/main/assets)
#   scripts/android_assets.sh --list   print the list only
# Packed: sounds (.wav, .ogg), fonts (.ttf) with their licence, the JSON tables and maps, the baked
# navigation meshes (.nav). Notes for developers (README.md) stay behind.
set -euo pipefail
cd "$(dirname "$0")/.."

packed_files() {
  find assets data -type f \( \
      -path 'assets/sounds/*.wav' -o -path 'assets/sounds/*.ogg' \
      -o -path 'assets/fonts/*.ttf' -o -path 'assets/fonts/*LICENSE*' \
      -o -path 'data/*.json' -o -path 'data/maps/*.nav' \) | LC_ALL=C sort
}

if [ "${1:-}" = "--list" ]; then
  packed_files
  exit 0
fi

dest=${1:-android/app/src/main/assets}
rm -rf "$dest/assets" "$dest/data"
mkdir -p "$dest"
packed_files > "$dest/asset_list.txt.new"
while IFS= read -r file; do
  mkdir -p "$dest/$(dirname "$file")"
  cp "$file" "$dest/$file"
done < "$dest/asset_list.txt.new"
mv "$dest/asset_list.txt.new" "$dest/asset_list.txt"
echo "android_assets: $(wc -l < "$dest/asset_list.txt") files packed into $dest"
