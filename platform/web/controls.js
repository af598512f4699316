// The game's keys from other sources than the keyboard: the on-screen
// buttons of a touch screen (shown there, or with ?touch in the address)
// and gamepads through the Gamepad API, mapped as on the desktop. Each
// source's presses go to the program through page.js, which keeps a key
// down while any source holds it.
var zelmarisControls = (() => {
  // PC scan codes of the game's keys, as platform/web/keymap.cpp has them.
  const KEY = {a: 30, s: 31, enter: 28, space: 57, escape: 1};
  // The sources, as platform/web/holds.h numbers them.
  const SOURCE = {touch: 1, gamepad: 2};
  const STICK_DEAD_ZONE = 0.5;

  const held = {[SOURCE.touch]: new Set(), [SOURCE.gamepad]: new Set()};
  let send = () => {};

  function press(source, scancode, down) {
    const keys = held[source];
    if (keys.has(scancode) === down) return;
    if (down)
      keys.add(scancode);
    else
      keys.delete(scancode);
    send(scancode, down, source);
  }

  // A new run of the program learns what the controls hold already.
  function pressAgain() {
    for (const [source, keys] of Object.entries(held)) {
      for (const scancode of keys) send(scancode, true, Number(source));
    }
  }

  const startsAgain = (scancode) =>
      scancode === KEY.space || scancode === KEY.enter;

  function touchScreen() {
    return new URLSearchParams(location.search).has('touch') ||
        navigator.maxTouchPoints > 0 ||
        matchMedia('(any-pointer: coarse)').matches;
  }

  // Each button holds its key while any finger (or the mouse) is down on
  // it; a finger keeps the button it landed on, wherever it slides.
  function holdButton(button) {
    const scancode = KEY[button.dataset.key];
    const pointers = new Set();
    const update = () => {
      button.classList.toggle('held', pointers.size > 0);
      press(SOURCE.touch, scancode, pointers.size > 0);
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
    controls.querySelectorAll('button[data-key]').forEach(holdButton);
  }

  // The standard mapping: the d-pad's left and right (buttons 14 and 15)
  // or the left stick (axis 0) steer, the south button (0) fires, Start
  // (9) is Space and Back (8) Escape.
  function padKeys(pad) {
    const on = (i) => Boolean(pad.buttons[i] && pad.buttons[i].pressed);
    const across = pad.axes[0] || 0;
    return [
      [KEY.a, on(14) || across < -STICK_DEAD_ZONE],
      [KEY.s, on(15) || across > STICK_DEAD_ZONE],
      [KEY.enter, on(0)],
      [KEY.space, on(9)],
      [KEY.escape, on(8)],
    ];
  }

  // The Gamepad API has no events for buttons: the pads are read once a
  // frame while any is connected.
  let polling = false;
  function readPads() {
    const pads =
        [...(navigator.getGamepads ? navigator.getGamepads() : [])].filter(
            (pad) => pad && pad.connected);
    const down = new Set();
    for (const pad of pads) {
      for (const [key, on] of padKeys(pad))
        if (on) down.add(key);
    }
    for (const key of Object.values(KEY))
      press(SOURCE.gamepad, key, down.has(key));
    polling = pads.length > 0;
    if (polling) requestAnimationFrame(readPads);
  }
  function pollPads() {
    if (!polling) readPads();
  }

  // Called once by page.js: `sink(scancode, down, source)` takes presses.
  function install(sink) {
    send = sink;
    if (touchScreen()) showTouchControls();
    addEventListener('gamepadconnected', pollPads);
    pollPads();
  }

  return {install, pressAgain, startsAgain};
})();
