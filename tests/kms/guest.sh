# The guest's first process once the host's root is mounted: the display
# (bochs-drm) and input modules, the uinput pad, and the game on the KMS
# console; its exit status goes to /mnt/share/status.
share=/mnt/share
for m in bochs evdev uinput; do
  modprobe -d "$share/kernel" -S "$(cat "$share/kernel/version")" "$m" ||
    echo "modprobe $m failed"
done
cd "$share/game"
python3 "$share/pad.py" "$share/command" > "$share/pad.log" 2>&1 &
sleep 1
SDL_VIDEODRIVER=kmsdrm SDL_AUDIODRIVER=dummy SDL_JOYSTICK_DISABLE_UDEV=1 \
  ./zelmaris > "$share/game.log" 2>&1
echo "$?" > "$share/status"
poweroff -f
