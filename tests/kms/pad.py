"""An Xbox 360-like pad made through uinput, the kernel's own virtual
device, so that SDL finds it as it finds a real one. It presses the
button that the host names in the command file (start, back), one press
for each new line."""
import sys
import time

from evdev import AbsInfo, UInput, ecodes as e

STICK = AbsInfo(0, -32768, 32767, 16, 128, 0)
TRIGGER = AbsInfo(0, 0, 255, 0, 0, 0)
HAT = AbsInfo(0, -1, 1, 0, 0, 0)
CAPABILITIES = {
    e.EV_KEY: [e.BTN_A, e.BTN_B, e.BTN_X, e.BTN_Y, e.BTN_TL, e.BTN_TR,
               e.BTN_SELECT, e.BTN_START, e.BTN_MODE, e.BTN_THUMBL,
               e.BTN_THUMBR],
    e.EV_ABS: [(e.ABS_X, STICK), (e.ABS_Y, STICK), (e.ABS_Z, TRIGGER),
               (e.ABS_RX, STICK), (e.ABS_RY, STICK), (e.ABS_RZ, TRIGGER),
               (e.ABS_HAT0X, HAT), (e.ABS_HAT0Y, HAT)],
}
BUTTONS = {'start': e.BTN_START, 'back': e.BTN_SELECT, 'a': e.BTN_A}


def main(command_file):
    pad = UInput(CAPABILITIES, name='Microsoft X-Box 360 pad',
                 vendor=0x045e, product=0x028e, version=0x110,
                 bustype=e.BUS_USB)
    done = 0
    while True:
        try:
            with open(command_file) as f:
                lines = f.read().split()
        except FileNotFoundError:
            lines = []
        for name in lines[done:]:
            # Held long enough for a slow guest's game to see it.
            pad.write(e.EV_KEY, BUTTONS[name], 1)
            pad.syn()
            time.sleep(0.5)
            pad.write(e.EV_KEY, BUTTONS[name], 0)
            pad.syn()
            print('pressed', name, flush=True)
        done = len(lines)
        time.sleep(0.1)


main(sys.argv[1])
