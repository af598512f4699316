#!/usr/bin/env bash
# contact-sheet.sh <root> <png>: every picture of <root>/bmp/ on one sheet,
# scaled 8x with nearest neighbour and named, so the art can be seen
# without running the game. Black, the transparent colour, shows each
# picture's extent. Run by `make assets`.
set -euo pipefail
root=$1
out=$2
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
title+=(-label "zelmaris.bmp (title)" "$(scaled zelmaris)")
for name in ship playerbullett alienbullett; do
  player+=(-label "$name.bmp" "$(scaled "$name" 160)")
done
species=(Cyber Spazmoid "Galactic Hulk" Hep-Hep Graber Bum-Fluff Phantom Orb
  "Mega Bod")
for n in {1..9}; do
  aliens+=(-label "alien$n.bmp: ${species[n - 1]}" "$(scaled "alien$n" 220)")
done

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
