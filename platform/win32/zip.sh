#!/bin/sh
# Packs FOLDER (below ROOT) into ZIP so that the same files give the same
# bytes on any machine, at any time: every member dated EPOCH (in UTC),
# read and write for all and no more (Windows keeps no Unix modes, unzip
# does), no directory entries and no Unix extra fields (owners, other
# times), the files in byte order of their paths.
# Usage: zip.sh ROOT FOLDER ZIP EPOCH ZIP_PROGRAM (Info-ZIP's zip)
set -eu

root=$1
folder=$2
zip=$3
epoch=$4
zip_program=$5
cd "$root"
find "$folder" -type d -exec chmod 755 {} +
find "$folder" -type f -exec chmod 644 {} +
find "$folder" -exec touch -h -d "@$epoch" {} +
rm -f "$zip"
find "$folder" -type f | LC_ALL=C sort | TZ=UTC "$zip_program" -X -D -q "$zip" -@
