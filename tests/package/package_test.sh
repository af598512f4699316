#!/bin/bash
# Builds the Debian package from a build tree, unpacks it into a scratch
# root and checks it the way a user meets it: the control fields, the exact
# file list and modes, the desktop entry, the metainfo, the icons, the
# manual page, the versions of the documents, the launchers run from another
# folder (through a link on PATH, with a blank in every path), and lintian.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR REPLAY_PROGRAM MKASSETS_PROGRAM
set -euo pipefail

build=$1
source=$2
replay=$3
mkassets=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/zelmaris package.XXXXXX")
trap 'rm -rf "$work"' EXIT
root="$work/unpacked root"
data=$root/usr/share/games/zelmaris
doc=$root/usr/share/doc/zelmaris
app_id=org.example.zelmaris
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# expect WHAT EXPECTED ACTUAL
expect() {
  [ "$2" = "$3" ] || fail "$1: expected [$2], got [$3]"
}

build_package() {
  if ! cpack --config "$build/CPackConfig.cmake" -B "$work/cpack" \
    >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    echo "FAIL: cpack" >&2
    exit 1
  fi
  deb=$(echo "$work"/cpack/zelmaris_1.0.0_*.deb)
  [ -f "$deb" ] || { echo "FAIL: no zelmaris_1.0.0_*.deb" >&2; exit 1; }
  dpkg-deb -x "$deb" "$root"
}

check_control() {
  local field
  expect Package zelmaris "$(dpkg-deb -f "$deb" Package)"
  expect Version 1.0.0 "$(dpkg-deb -f "$deb" Version)"
  expect Section games "$(dpkg-deb -f "$deb" Section)"
  expect Homepage "$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' \
    "$source/dist/$app_id.metainfo.xml")" "$(dpkg-deb -f "$deb" Homepage)"
  expect Architecture "$(dpkg --print-architecture)" \
    "$(dpkg-deb -f "$deb" Architecture)"
  [[ $(dpkg-deb -f "$deb" Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] ||
    fail "Maintainer is not 'Name <address>'"
  [[ $(dpkg-deb -f "$deb" Description) == *$'\n'* ]] ||
    fail "Description has no long part"
  # Computed from the programs' shared libraries, and the mixer that the
  # game loads at run time.
  local depends
  depends=$(dpkg-deb -f "$deb" Depends)
  for field in libc6 libsdl2-2.0-0 libsdl2-mixer-2.0-0; do
    grep -qE "(^|, )$field( |,|$)" <<<"$depends" ||
      fail "Depends lacks $field: $depends"
  done
}

expected_files() {
  local asset
  printf '%s\n' usr/games/zelmaris usr/games/zelmaris-replay \
    usr/lib/games/zelmaris/zelmaris usr/lib/games/zelmaris/zelmaris-replay \
    usr/share/applications/$app_id.desktop \
    usr/share/metainfo/$app_id.metainfo.xml \
    usr/share/doc/zelmaris/{changelog.gz,copyright,NEWS.md.gz} \
    usr/share/icons/hicolor/{48x48,64x64,128x128}/apps/zelmaris.png \
    usr/share/icons/hicolor/scalable/apps/zelmaris.svg \
    usr/share/man/man6/zelmaris.6.gz usr/share/man/man6/zelmaris-replay.6.gz
  for asset in "$source"/bmp/*.bmp "$source"/wav/*.wav; do
    echo "usr/share/games/zelmaris/${asset#"$source"/}"
  done
}

# Every file the game loads, whatever else the asset folders hold.
check_assets() {
  local name count=0
  while read -r _ name _; do
    [ -f "$data/$name" ] || fail "asset $name is not packaged"
    count=$((count + 1))
  done < <("$mkassets" --list)
  [ "$count" -gt 0 ] || fail "mkassets --list named no asset"
}

# Owned by root, programs and folders 755, everything else 644, the second
# man page a link to the first.
check_files() {
  expect "file list" "$(expected_files | sort)" \
    "$(cd "$root" && find . ! -type d | sed 's|^\./||' | sort)"
  local mode owner path rest
  while read -r mode owner _ _ _ path rest; do
    path=${path#./}
    expect "owner of /$path" root/root "$owner"
    case $mode:$path in
      d*) expect "mode of /$path" drwxr-xr-x "$mode" ;;
      l*:usr/share/man/man6/zelmaris-replay.6.gz)
        expect "link /$path" "-> zelmaris.6.gz" "$rest" ;;
      *:usr/games/* | *:usr/lib/games/zelmaris/*)
        expect "mode of /$path" -rwxr-xr-x "$mode" ;;
      *) expect "mode of /$path" -rw-r--r-- "$mode" ;;
    esac
  done < <(dpkg-deb -c "$deb")
  gzip -t "$root"/usr/share/man/man6/zelmaris.6.gz "$doc"/*.gz ||
    fail "bad gzip file"
}

check_desktop_entry() {
  local entry=$root/usr/share/applications/$app_id.desktop line
  for line in '[Desktop Entry]' Type=Application Name=Zelmaris Exec=zelmaris \
    Icon=zelmaris 'Categories=Game;ArcadeGame;'; do
    grep -qxF "$line" "$entry" || fail "desktop entry lacks $line"
  done
}

# Each icon, brought back down to 8x8 on black, is frame 0 of alien 1. The
# scalable one, drawn at sizes that are and are not multiples of 8, holds
# only the frame's own colours: each pixel a square with sharp edges.
check_icons() {
  local size icon svg=$root/usr/share/icons/hicolor/scalable/apps/zelmaris.svg
  convert "$source/bmp/alien1.bmp" -crop 8x8+0+0 +repage "$work/frame.png"
  for size in 8 48 77 128; do
    rsvg-convert -w $size -h $size -b black "$svg" -o "$work/svg.png"
    convert "$work/svg.png" -alpha off -sample 8x8 "$work/back.png"
    expect "scalable icon at $size pixels" 0 \
      "$(compare -metric AE "$work/frame.png" "$work/back.png" null: 2>&1)"
    expect "colours of the scalable icon at $size" "$(colours "$work/frame.png")" \
      "$(colours "$work/svg.png")"
  done
  for size in 48 64 128; do
    icon=$root/usr/share/icons/hicolor/${size}x$size/apps/zelmaris.png
    expect "icon $size" "PNG ${size}x$size" "$(identify -format '%m %wx%h' "$icon")"
    convert "$icon" -background black -alpha remove -sample 8x8 "$work/back.png"
    expect "icon $size pixels" 0 \
      "$(compare -metric AE "$work/frame.png" "$work/back.png" null: 2>&1)"
  done
}

# colours PNG: the colours an opaque picture holds, one a line.
colours() {
  convert "$1" -alpha off -unique-colors -depth 8 txt:- |
    awk '!/^#/ { print $3 }' | sort
}

# The desktop entry and the metainfo, checked together as installed, name
# each other and the icons.
check_metadata() {
  local report
  report=$(appstreamcli validate-tree --pedantic --no-net "$root" 2>&1) ||
    fail "appstreamcli validate-tree: $report"
  grep -qE '^[EWIP]: ' <<<"$report" && fail "appstreamcli validate-tree: $report"
  desktop-file-validate "$root/usr/share/applications/$app_id.desktop" ||
    fail "desktop-file-validate"
}

# The documents' newest entries are this package's version, of one date:
# the metainfo's releases, NEWS.md and the changelog; the manual page
# names the version too.
check_versions() {
  local version metainfo news changelog
  version=$(dpkg-deb -f "$deb" Version)
  metainfo=$(grep -m1 -oP '<release version="\K[^"]*" date="[^"]*' \
    "$root/usr/share/metainfo/$app_id.metainfo.xml" | sed 's/" date="/ /')
  news=$(zcat "$doc/NEWS.md.gz" | grep -m1 -oP '^## \K[0-9.]+ \([0-9-]+' |
    tr -d '(')
  changelog="$(zcat "$doc/changelog.gz" | head -n 1 | grep -oP '^zelmaris \(\K[^)]*')"
  changelog+=" $(date -u -d "$(zcat "$doc/changelog.gz" |
    grep -m1 -oP '^ -- .*>  \K.*')" +%F)"
  expect "metainfo's newest release" "$version" "${metainfo%% *}"
  expect "NEWS.md's newest version" "$metainfo" "$news"
  expect "changelog's newest version" "$metainfo" "$changelog"
  expect "manual page version" "\"Zelmaris $version\"" \
    "$(zcat "$root/usr/share/man/man6/zelmaris.6.gz" | grep -m1 -o '"Zelmaris [^"]*"')"
}

# The launchers hold no trace of the build and no unfilled template field.
check_launcher_text() {
  local launcher
  for launcher in "$root"/usr/games/*; do
    expect "first line of $launcher" '#!/bin/sh' "$(head -n 1 "$launcher")"
    sh -n "$launcher" || fail "$launcher does not parse"
    ! grep -qF -e "$build" -e "$source" "$launcher" ||
      fail "$launcher names the build or source tree"
    ! grep -qE '@[A-Z_]+@' "$launcher" || fail "$launcher has a template field"
  done
}

# The replay, run through the packaged launcher from another folder, finds
# its assets: it writes the very trace that the build tree's program writes
# in the source folder. Relative script and --frames paths stay the caller's.
check_replay() {
  local caller="$work/caller dir" status
  mkdir -p "$caller" "$work/bin"
  ln -s "$root/usr/games/zelmaris-replay" "$root/usr/games/zelmaris" \
    "$work/bin/"
  printf '# quit at the title screen\n600 down escape\n' >"$caller/quit.script"
  (cd "$source" && "$replay" "$caller/quit.script") >"$work/reference.trace" ||
    fail "build tree's replay exited with $?"
  (cd "$caller" && PATH="$work/bin:$PATH" \
    zelmaris-replay --frames pictures --every 10 quit.script) \
    >"$work/packaged.trace" || fail "packaged replay exited with $?"
  [[ $(tail -n 1 "$work/packaged.trace") == '{"end":"End",'* ]] ||
    fail "trace does not end with the game's End"
  grep -q '"picture":2,' "$work/packaged.trace" || fail "trace has no pictures"
  cmp -s "$work/reference.trace" "$work/packaged.trace" ||
    fail "packaged replay differs from the build tree's"
  [ -f "$caller/pictures/picture-000010.bmp" ] ||
    fail "--frames pictures was not written beside the caller"
  [ ! -e "$data/pictures" ] || fail "--frames pictures went to the data folder"

  expect "-h through the launcher, not a script" "$("$replay" -h)" \
    "$(cd "$caller" && "$work/bin/zelmaris-replay" -h)"
  expect "replay from standard input" "$(tail -n 1 "$work/reference.trace")" \
    "$(cd "$caller" && "$work/bin/zelmaris-replay" --quiet - <quit.script)"
  status=0
  (cd "$caller" && "$work/bin/zelmaris-replay" missing.script) \
    >/dev/null 2>"$work/missing.err" || status=$?
  expect "exit status for a missing script" 2 "$status"
  grep -qF "$caller/missing.script" "$work/missing.err" ||
    fail "missing script not named by its caller's path: $(cat "$work/missing.err")"
  # A demo of nothing: the run ends before its first picture.
  printf 'zelmaris-demo 1\n' >"$caller/empty.demo"
  expect "a demo beside the caller" '{"end":"until","t":0,"pictures":0,"ticks":0}' \
    "$(cd "$caller" && "$work/bin/zelmaris-replay" --quiet --demo empty.demo)"
}

# The game's launcher: the real program says its version, then a
# stand-in says where it runs and what it was given.
check_game_launcher() {
  expect "the packaged game's version" \
    "zelmaris $(dpkg-deb -f "$deb" Version)" \
    "$(cd "$work" && PATH="$work/bin:$PATH" zelmaris --version)"
  printf '#!/bin/sh\npwd -P\nprintf "[%%s]" "$@"\n' \
    >"$root/usr/lib/games/zelmaris/zelmaris"
  expect "folder the game runs in and its arguments" \
    "$(cd "$data" && pwd -P)"$'\n'"[--scale][3][a b]" \
    "$(cd "$work" && PATH="$work/bin:$PATH" zelmaris --scale 3 'a b')"
  expect "demo files made the caller's" \
    "[--record][$work/r.demo][--play=$work/p.demo][--scale][3][--play][/a.demo]" \
    "$(cd "$work" && PATH="$work/bin:$PATH" zelmaris --record r.demo \
      --play=p.demo --scale 3 --play /a.demo | tail -n 1)"
}

# The package's copyright file is dist/copyright, in Debian's
# machine-readable form, and its Expat text is LICENSE's, word for word.
check_copyright() {
  local copyright=$root/usr/share/doc/zelmaris/copyright
  cmp -s "$source/dist/copyright" "$copyright" ||
    fail "copyright file is not dist/copyright"
  expect "copyright Format" \
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
    "$(head -n 1 "$copyright")"
  grep -qzF $'\nFiles: *\nCopyright: 2026 The Zelmaris developers\nLicense: Expat\n' \
    "$copyright" || fail "copyright has no Files: * stanza under Expat"
  grep -qxF 'Copyright (c) 2026 The Zelmaris developers' "$source/LICENSE" ||
    fail "LICENSE lacks its copyright line"
  expect "Expat text of copyright and LICENSE" \
    "$(sed -n '/^Permission is/,$p' "$source/LICENSE" | tr -s ' \n' ' ')" \
    "$(sed -n '/^License: Expat$/,/^$/{/^ /p}' "$copyright" |
      sed 's/^ //; s/^\.$//' | sed '/^$/d' | tr -s ' \n' ' ')"
}

check_lintian() {
  # lintian's scratch files go to the test's folder, removed at the end.
  TMPDIR=$work bash "$source/tests/package/lintian.sh" "$deb" || fail "lintian"
}

build_package
check_control
check_files
check_assets
check_desktop_entry
check_icons
check_metadata
check_versions
check_launcher_text
check_copyright
check_replay
check_game_launcher
check_lintian
[ "$failures" -eq 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "package checks pass: $(basename "$deb")"
