#!/bin/bash
# The desktop entry, the metainfo and the window name one another: the
# entry's StartupWMClass is the window's class (the app id, which the
# window test reads off the window), and each screenshot of the metainfo
# is one of the game's own pictures in docs/, at the project's address
# (the package's Homepage), with that picture's true size.
# Usage: names_test.sh SOURCE_DIR APP_ID HOMEPAGE
set -euo pipefail

source=$1
id=$2
homepage=$3
desktop=$source/dist/$id.desktop
metainfo=$source/dist/$id.metainfo.xml

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ "$class" = "$id" ] || fail "StartupWMClass '$class' is not the app id $id"

home=$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' "$metainfo")
[ "$home" = "$homepage" ] ||
  fail "the metainfo's homepage '$home' is not the package's $homepage"
count=0
while read -r width height url; do
  picture=${url#"$home"}
  [[ $picture == docs/*.png && -f $source/$picture ]] ||
    fail "screenshot $url is not one of docs/*.png at $home"
  size=$(identify -format '%w %h' "$source/$picture")
  [ "$size" = "$width $height" ] ||
    fail "$picture is $size, the metainfo says $width $height"
  count=$((count + 1))
done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">\(.*\)</image>.*|\1 \2 \3|p' "$metainfo")
[ "$count" -gt 0 ] || fail "no screenshot in $metainfo"
echo "StartupWMClass $class; $count screenshots from docs/ at $home"
