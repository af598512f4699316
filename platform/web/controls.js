// The game's controls from other sources than the keyboard: the on-screen
// buttons of a touch screen (shown there, or with ?touch in the address),
// each standing for the control it names, and gamepads through the
// Gamepad API, each button by its place on a standard pad. Their events
// go to the program through page.js, with the numbers of
// platform/core/input.h and platform/controls.h; the program binds them.
var zelmarisControls = (() => {
  // The core's kinds of event and sources.
  const KIND = {padButton: 1, padStick: 2, touch: 3, gone: 4};
  const SOURCE = {touch: 1, pad: (index) => 2 + index};
  // The standard mapping's buttons as the places of controls::Pad.
  const PAD = {
    0: 1, 1: 2, 2: 3, 3: 4,  // south, east, west, north
    4: 8, 5: 9,              // shoulders
    8: 5, 9: 7, 16: 6,       // Back, Start, Guide
    12: 10, 13: 11, 14: 12, 15: 13,  // the d-pad
  };
  const PAD_START = 7, PAD_SOUTH = 1;

  // What each source holds now, so that a new run of the program learns
  // it: "kind source code" -> the event's value.
  const held = new Map();
  let send = () => {};

  function post(kind, source, code, value) {
    const key = `${kind} ${source} ${code}`;
    if ((held.get(key) || 0) === value) return;
    if (value)
      held.set(key, value);
    else
      held.delete(key);
    send(kind, source, code, value);
  }

  function pressAgain() {
    for (const [key, value] of held) {
      const [kind, source, code] = key.split(' ').map(Number);
      send(kind, source, code, value);
    }
  }

  // Start or fire, from a touch button or a pad, plays again once the
  // program has ended.
  function startsAgain(kind, code, value) {
    if (!value) return false;
    if (kind === KIND.padButton) return code === PAD_START || code === PAD_SOUTH;
    const button = document.querySelector(`button[data-index="${code}"]`);
    return kind === KIND.touch && button !== null &&
        ['start', 'fire'].includes(button.dataset.action);
  }

  function touchScreen() {
    return new URLSearchParams(location.search).has('touch') ||
        navigator.maxTouchPoints > 0 ||
        matchMedia('(any-pointer: coarse)').matches;
  }

  // The program names each button's control and its label, as its table
  // has them (platform/web/display.cpp).
  function label(index, action, text) {
    const button = document.querySelector(`button[data-action="${action}"]`);
    if (!button) return;
    button.dataset.index = String(index);
    button.textContent = text;
  }

  // Each button holds its control while any finger (or the mouse) is down
  // on it; a finger keeps the button it landed on, wherever it slides.
  function holdButton(button) {
    const pointers = new Set();
    const update = () => {
      button.classList.toggle('held', pointers.size > 0);
      if (button.dataset.index === undefined) return;
      post(KIND.touch, SOURCE.touch, Number(button.dataset.index),
           pointers.size > 0 ? 1 : 0);
    };
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      button.setPointerCapture(event.pointerId);
      pointers.add(event.pointerId);
      update();
    });
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
      button.addEventListener(type, (event) => {
        pointers.delete(event.pointerId);
        update();
      });
    }
  }

  function showTouchControls() {
    const controls = document.getElementById('controls');
    document.documentElement.classList.add('touch');
    controls.hidden = false;
    controls.addEventListener('contextmenu', (event) => event.preventDefault());
    controls.querySelectorAll('button[data-action]').forEach(holdButton);
  }

  // A pad's buttons and its left stick across, as the program takes them;
  // the program's dead zone is the desktop's.
  function readPad(pad) {
    const source = SOURCE.pad(pad.index);
    for (const [index, place] of Object.entries(PAD)) {
      const button = pad.buttons[index];
      post(KIND.padButton, source, place, button && button.pressed ? 1 : 0);
    }
    post(KIND.padStick, source, 0, Math.round((pad.axes[0] || 0) * 32767));
  }

  // The Gamepad API has no events for buttons: the pads are read once a
  // frame while any is connected. A pad that went lets go of what it held.
  let polling = false;
  const known = new Set();
  function readPads() {
    const pads =
        [...(navigator.getGamepads ? navigator.getGamepads() : [])].filter(
            (pad) => pad && pad.connected);
    const now = new Set(pads.map((pad) => pad.index));
    for (const index of known) {
      if (now.has(index)) continue;
      for (const key of [...held.keys()])
        if (key.split(' ')[1] === String(SOURCE.pad(index))) held.delete(key);
      send(KIND.gone, SOURCE.pad(index), 0, 0);
    }
    known.clear();
    for (const pad of pads) {
      known.add(pad.index);
      readPad(pad);
    }
    polling = pads.length > 0;
    if (polling) requestAnimationFrame(readPads);
  }
  function pollPads() {
    if (!polling) readPads();
  }

  // Called once by page.js: `sink(kind, source, code, value)` takes the
  // events.
  function install(sink) {
    send = sink;
    if (touchScreen()) showTouchControls();
    addEventListener('gamepadconnected', pollPads);
    addEventListener('gamepaddisconnected', pollPads);
    pollPads();
  }

  return {install, label, pressAgain, startsAgain};
})();
