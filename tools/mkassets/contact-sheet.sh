#!/usr/bin/env bash
# contact-sheet.sh <mkassets> <root> <png>: every picture the game loads
# (as `mkassets --list` names them, from <root>/bmp/) on one sheet, scaled
# 8x with nearest neighbour and named, so the art can be seen without
# running the game. Black, the transparent colour, shows each picture's
# extent. Run by `make assets`.
set -euo pipefail
mkassets=$1
root=$2
out=$3
mkdir -p "$(dirname "$out")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sheet='#303040'
title=() player=() aliens=()

# scaled <name> [width]: the picture 8x as a PNG, its path printed; with
# a width, centred on a strip of the sheet's colour that wide, to leave
# room for its label.
scaled() {
  local strip=()
  [ $# -lt 2 ] || strip=(-background "$sheet" -gravity center -extent "$2x")
  convert "$root/bmp/$1.bmp" -scale 800% "${strip[@]}" "$tmp/$1.png"
  echo "$tmp/$1.png"
}
# The first picture is the title; the species are the animated ones.
while read -r kind file label; do
  name=$(basename "$file" .bmp)
  case $kind in
    image) if [ ${#title[@]} -eq 0 ]; then
        title+=(-label "$name.bmp ($label)" "$(scaled "$name")")
      else
        player+=(-label "$name.bmp" "$(scaled "$name" 160)")
      fi ;;
    animimage) aliens+=(-label "$name.bmp: $label" "$(scaled "$name" 220)") ;;
  esac
done < <("$mkassets" --list)

# row <png> <tiles across> <tiles...>: one montage of labelled tiles.
row() {
  local png=$1 across=$2
  shift 2
  montage -background "$sheet" -fill white -pointsize 18 -geometry +16+12 \
    -tile "${across}x" "$@" "$png"
}
row "$tmp/a.png" 1 "${title[@]}"
row "$tmp/b.png" 3 "${player[@]}"
row "$tmp/c.png" 5 "${aliens[@]}"
convert "$tmp/a.png" "$tmp/b.png" "$tmp/c.png" -background "$sheet" \
  -gravity center -append -strip -define png:exclude-chunks=date,time "$out"
