#!/bin/bash
# kms_check.sh GAME REPLAY OUT: the game on the Linux console, with no
# window system, in a QEMU guest (make kms-check; not part of make test).
# The guest runs Debian's kernel with bochs-drm, the host's own root
# shared read-only over 9p, and the game with SDL_VIDEODRIVER=kmsdrm and
# a uinput Xbox 360 pad. Checked from outside through QEMU's screenshots:
# the title on the console is the headless title scaled, the pad's Start
# leaves it for a game, Back returns to it and Back again ends the game
# with status 0. The guest's CPU is emulated (TCG), so each wait is long.
# Run from the repository's root, as root (the guest's files are root's).
set -u
game=$1 replay=$(realpath "$2") out=$(realpath -m "$3")
rm -rf "$out" && mkdir -p "$out/share/game" "$out/initrd" "$out/shots"
here=$(dirname "$(realpath "$0")")
share=$out/share
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# Debian's kernel, unpacked from its package, its modules indexed.
version=$(apt-cache depends linux-image-amd64 |
  sed -n 's/.*Depends: linux-image-\(.*\)/\1/p' | head -n 1)
(cd "$out" && apt-get download "linux-image-$version" > download.log 2>&1) ||
  { echo "FAIL: cannot download linux-image-$version"; exit 1; }
dpkg-deb -x "$out"/linux-image-"$version"_*.deb "$share/kernel"
depmod -b "$share/kernel" "$version"
echo "$version" > "$share/kernel/version"

# The initramfs: busybox and what mounting the host's root over 9p needs.
mkdir -p "$out"/initrd/{bin,proc,sys,dev,root,lib/modules}
cp /bin/busybox "$out/initrd/bin/"
for m in virtio_ring virtio virtio_pci_modern_dev virtio_pci_legacy_dev \
  virtio_pci netfs fscache 9pnet 9pnet_virtio 9p; do
  cp "$(modinfo -b "$share/kernel" -k "$version" -n "$m")" \
    "$out/initrd/lib/modules/$m.ko"
done
cp "$here/init" "$out/initrd/init"
(cd "$out/initrd" && find . | busybox cpio -o -H newc 2> /dev/null |
  gzip > "$out/initrd.gz")
cp "$here/guest.sh" "$here/pad.py" "$share/"
cp "$game" "$share/game/zelmaris" && cp -r bmp wav "$share/game/"

# The headless title, as the console's 1280 x 800 shows it: 4 times.
"$replay" --quiet --until 2000 --frames "$out/frames" - < /dev/null > /dev/null
convert "$(ls "$out"/frames/*.bmp | tail -n 1)" -alpha off -filter point \
  -resize 400% "$out/title.png"

monitor=$out/monitor.sock
qemu-system-x86_64 -accel tcg -m 1024 -smp 2 \
  -kernel "$share/kernel/boot/vmlinuz-$version" -initrd "$out/initrd.gz" \
  -append "console=ttyS0 quiet" -vga std -display none \
  -serial "file:$out/serial.log" -monitor "unix:$monitor,server,nowait" \
  -virtfs local,path=/,mount_tag=host,security_model=none,readonly=on \
  -virtfs "local,path=$share,mount_tag=share,security_model=none" \
  > "$out/qemu.log" 2>&1 &
qemu=$!
trap 'kill $qemu 2> /dev/null; wait 2> /dev/null' EXIT

# shot NAME: QEMU's screenshot of the guest's display, OUT/shots/NAME.ppm.
shot() {
  rm -f "$out/shots/$1.ppm"
  python3 - "$monitor" "$out/shots/$1.ppm" <<'PY'
import socket, sys, time
s = socket.socket(socket.AF_UNIX)
s.connect(sys.argv[1])
time.sleep(0.2)
s.recv(4096)
s.send(('screendump %s\n' % sys.argv[2]).encode())
time.sleep(0.5)
PY
  [ -s "$out/shots/$1.ppm" ]
}
is_title() { [ "$(compare -metric AE "$1" "$out/title.png" null: 2>&1)" = 0 ]; }
not_title() { ! is_title "$1"; }
# wait_for NAME TEST SECONDS: screenshots until TEST holds of one.
wait_for() {
  local end=$((SECONDS + $3))
  while [ "$SECONDS" -lt "$end" ] && kill -0 "$qemu" 2> /dev/null; do
    shot "$1" && "$2" "$out/shots/$1.ppm" && return 0
    sleep 1
  done
  return 1
}
press() { echo "$1" >> "$share/command"; }

if wait_for title is_title 180; then
  echo "ok: the console shows the headless title, scaled 4 times"
else
  fail "no title on the console ($out/shots/title.ppm, $share/game.log)"
fi
press start
wait_for playing not_title 60 && echo "ok: the pad's Start started a game" ||
  fail "Start left the title on screen"
sleep 10
press back
wait_for back is_title 120 && echo "ok: the pad's Back returned to the title" ||
  fail "Back did not return to the title"
press back
for _ in $(seq 60); do
  [ -s "$share/status" ] && break
  sleep 1
done
status=$(cat "$share/status" 2> /dev/null)
[ "$status" = 0 ] && echo "ok: Back on the title ended the game with 0" ||
  fail "the game's status after Back on the title: '${status:-none}'"
exit $failed
