// The page side of the browser build, loaded once with the page ahead of
// the program: the canvas and its scaling, the tab's visibility as the
// program's focus, the wait for input, full screen, the picture timing,
// WebAudio, the browser's image decoder, the notices for an error and for
// the program's end, and the start of the program, again with "Play
// again" once it has ended. platform/web/page.cpp
// calls it, handing over views of the program's memory.
var zelmarisPage = (() => {
  const element = (id) => document.getElementById(id);
  const screen = {canvas: null, context: null, picture: null, words: null};
  const audio = {
    context: null,
    decoder: null,
    samples: [null],
    channels: new Map(),
    held: false,
    volume: null,  // the gain that every play goes through
    level: 1,
  };
  const program = {create: null, instance: null, running: false};

  // The largest whole number of device pixels per game pixel that fits the
  // room the controls leave, on whole device pixels, so that every game
  // pixel is the same square of device pixels; below one device pixel per
  // game pixel the picture shrinks smoothly to fit instead.
  function fit() {
    const canvas = screen.canvas || element('screen');
    const ratio = devicePixelRatio || 1;
    const room = element('stage').getBoundingClientRect();
    const fits = Math.min(
        (room.width * ratio) / canvas.width,
        (room.height * ratio) / canvas.height);
    const scale = fits >= 1 ? Math.floor(fits) : fits;
    const width = canvas.width * scale;
    const height = canvas.height * scale;
    const left =
        Math.floor(room.left * ratio + (room.width * ratio - width) / 2);
    const top =
        Math.floor(room.top * ratio + (room.height * ratio - height) / 2);
    Object.assign(canvas.style, {
      width: width / ratio + 'px',
      height: height / ratio + 'px',
      left: left / ratio + 'px',
      top: top / ratio + 'px',
      imageRendering: fits >= 1 ? 'pixelated' : 'auto',
    });
  }

  // A new device-pixel ratio (a zoom, another monitor) rescales as a
  // resize does.
  function fitOnChanges() {
    addEventListener('resize', fit);
    const watch = () => {
      matchMedia(`(resolution: ${devicePixelRatio}dppx)`)
          .addEventListener('change', () => {
            fit();
            watch();
          }, {once: true});
    };
    watch();
  }

  function open(width, height) {
    const canvas = element('screen');
    canvas.width = width;
    canvas.height = height;
    canvas.hidden = false;
    screen.canvas = canvas;
    screen.context = canvas.getContext('2d');
    screen.picture = screen.context.createImageData(width, height);
    screen.words = new Uint32Array(screen.picture.data.buffer);
    fit();
  }

  // The back buffer holds 0x00RRGGBB words; the canvas takes bytes red,
  // green, blue, alpha, which a little-endian word holds as 0xAABBGGRR.
  // Only the band that changed, rows [top, bottom) and columns [left,
  // right), is converted and put on the canvas.
  function present(pixels, top, bottom, left, right) {
    const words = screen.words;
    const width = screen.picture.width;
    for (let y = top; y < bottom; y++) {
      const end = y * width + right;
      for (let i = y * width + left; i < end; i++) {
        const p = pixels[i];
        words[i] = 0xff000000 | ((p & 0xff) << 16) | (p & 0xff00) |
            ((p >> 16) & 0xff);
      }
    }
    screen.context.putImageData(
        screen.picture, 0, 0, left, top, right - left, bottom - top);
    askForContext();
  }

  // A program that stands still awaits its next event: a key, a touch, a
  // pad, the tab shown again.
  let inputWaiters = [];
  function nextInput() {
    return new Promise((resolve) => inputWaiters.push(resolve));
  }
  function inputCame() {
    const waiters = inputWaiters;
    inputWaiters = [];
    for (const resolve of waiters) resolve();
  }

  // The core's kind of event for the focus (platform/core/input.h): the
  // tab shown or hidden.
  const FOCUS = 5;
  function tellVisibility() {
    if (!program.instance) return;
    program.instance._zelmaris_post(FOCUS, 0, 0, document.hidden ? 0 : 1);
  }
  document.addEventListener('visibilitychange', tellVisibility);

  // The player's pause, shown beside the screen and in the tab's title.
  let title = '';
  function showPaused(paused) {
    element('paused').hidden = !paused;
    if (paused) title = document.title;
    document.title = paused ? `${title} (paused)` : title;
  }

  // The keys, for a player at a keyboard: on the bar of a pause and on
  // the notice of the end.
  function showKeys(keys) {
    for (const place of document.querySelectorAll('.keys'))
      place.textContent = keys;
  }

  // "Save demo" on the bar of a pause saves the demo as it stands, after
  // any game over too; once the program has ended the notice's link holds
  // the whole of it.
  function downloadDemo(bytes) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'text/plain'}));
    link.download = 'zelmaris.demo';
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }
  function saveDemoInPlay(event) {
    if (!program.instance) return;
    event.preventDefault();
    program.instance._zelmaris_save_demo();
  }

  // The page full screen, or back; a browser may refuse it.
  function toggleFullScreen() {
    const done = document.fullscreenElement ?
        document.exitFullscreen() :
        document.documentElement.requestFullscreen();
    if (done) done.catch(() => {});
  }

  const nextFrame = () =>
      new Promise((resolve) => requestAnimationFrame(resolve));

  // One audio context serves every run of the program. Chromium holds a
  // new one suspended until the player does something on the page; a key
  // press or a touch is the first such thing here. A hidden tab and an
  // ended program keep it suspended, so that nothing plays. The first
  // context costs the browser tens of milliseconds of the page's thread,
  // so it is made once the program's first picture is out (or for a
  // sound or a key before that); the sounds are decoded meanwhile by an
  // offline context, which costs nothing to make, at the common output
  // rate of 44.1 kHz (a context of another rate converts them as they
  // play).
  function audioContext() {
    if (!audio.context) audio.context = new AudioContext();
    return audio.context;
  }
  function decoder() {
    if (!audio.decoder) audio.decoder = new OfflineAudioContext(2, 1, 44100);
    return audio.decoder;
  }
  let contextAsked = false;
  function askForContext() {
    if (contextAsked) return;
    contextAsked = true;
    setTimeout(audioContext);
  }
  function wake() {
    if (!program.running || document.hidden || audio.held) return;
    const context = audioContext();
    if (context.state === 'suspended') context.resume();
  }
  // The program holds the sound while the game stands still.
  function holdSound(hold) {
    audio.held = hold;
    if (hold)
      hush();
    else
      wake();
  }
  function hush() {
    if (audio.context && audio.context.state === 'running') {
      audio.context.suspend();
    }
  }
  document.addEventListener('keydown', wake, true);
  document.addEventListener('pointerdown', wake, true);
  document.addEventListener(
      'visibilitychange', () => (document.hidden ? hush() : wake()));

  async function loadSound(bytes) {
    try {
      audio.samples.push(await decoder().decodeAudioData(bytes.buffer));
      return audio.samples.length - 1;
    } catch (error) {
      return 0;
    }
  }

  // Each play through a gain of its level, all through the volume's.
  function volumeNode() {
    if (!audio.volume) {
      audio.volume = audioContext().createGain();
      audio.volume.gain.value = audio.level;
      audio.volume.connect(audio.context.destination);
    }
    return audio.volume;
  }
  function setVolume(level) {
    audio.level = level;
    if (audio.volume) audio.volume.gain.value = level;
  }

  function playSound(sample, loop, play, level) {
    const buffer = audio.samples[sample];
    if (!buffer) return;
    const source = audioContext().createBufferSource();
    source.buffer = buffer;
    source.loop = loop;
    const gain = audioContext().createGain();
    gain.gain.value = level;
    source.connect(gain).connect(volumeNode());
    source.onended = () => {
      if (audio.channels.get(play) === source) audio.channels.delete(play);
    };
    audio.channels.set(play, source);
    source.start();
  }

  function stopSound(play) {
    const source = audio.channels.get(play);
    if (!source) return;
    audio.channels.delete(play);
    source.stop();
  }

  // Stops every sound of a run that has ended; the next run numbers its
  // samples and channels afresh.
  function silence() {
    for (const play of [...audio.channels.keys()]) stopSound(play);
    audio.samples = [null];
    hush();
  }

  // The last picture decoded, held until the program has room for it.
  let decoded = null;

  async function decodeImage(bytes) {
    decoded = null;
    try {
      const bitmap = await createImageBitmap(
          new Blob([bytes], {type: 'image/bmp'}),
          {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d', {willReadFrequently: true});
      context.drawImage(bitmap, 0, 0);
      bitmap.close();
      decoded = context.getImageData(0, 0, canvas.width, canvas.height);
      return decoded;
    } catch (error) {
      return null;
    }
  }

  // Copies the decoded picture into the program as 0x00RRGGBB words.
  function takeImage(words) {
    const bytes = decoded.data;
    for (let i = 0; i < words.length; i++) {
      words[i] =
          (bytes[4 * i] << 16) | (bytes[4 * i + 1] << 8) | bytes[4 * i + 2];
    }
    decoded = null;
  }

  // Like a message box: the program goes on when the player dismisses it.
  function showError(message) {
    const box = element('error');
    element('error-message').textContent = message;
    box.hidden = false;
    const button = box.querySelector('button');
    button.focus();
    return new Promise((resolve) => {
      button.addEventListener('click', () => {
        box.hidden = true;
        resolve();
      }, {once: true});
    });
  }

  function showEnded(status) {
    program.running = false;
    program.instance = null;
    silence();
    document.documentElement.dataset.ended = String(status);
    element('screen').hidden = true;
    element('ended').hidden = false;
    element('again').focus();
  }

  // What the program awaits once it has ended.
  const never = () => new Promise(() => {});

  // The "Save demo" link offers the demo of the run that ended last
  // (platform/web/demo.cpp): a new run takes it down.
  function forgetDemo() {
    const link = element('save-demo');
    if (!link || !link.href) return;
    URL.revokeObjectURL(link.href);
    link.removeAttribute('href');
    link.hidden = true;
  }

  // The program's code, compiled, and its packed assets, fetched once for
  // every run: a run after "Play again" needs no network, and cannot meet
  // a newer build on the server than the page's own script.
  const files = {code: null, data: null};
  function fetched(name) {
    return fetch(name).then((response) => {
      if (!response.ok) throw new Error(`${name}: ${response.status}`);
      return response.arrayBuffer();
    });
  }
  function programFiles() {
    files.code = files.code || fetched('index.wasm').then(WebAssembly.compile);
    files.data = files.data || fetched('index.data');
    return Promise.all([files.code, files.data]).catch((error) => {
      files.code = files.data = null;
      throw error;
    });
  }

  // Runs the program from start-up: a new instance of it, with memory of
  // its own, so that it starts as on its first run.
  async function run() {
    program.running = true;
    audio.held = false;
    setVolume(1);  // the new run sets its own
    element('paused').hidden = true;
    delete document.documentElement.dataset.ended;
    element('ended').hidden = true;
    forgetDemo();
    try {
      const [code, data] = await programFiles();
      const module = {
        instantiateWasm(imports, receive) {
          WebAssembly.instantiate(code, imports)
              .then((instance) => receive(instance, code))
              .catch(() => showEnded(1));
          return {};
        },
        getPreloadedPackage: () => data,
        onRuntimeInitialized() {
          program.instance = module;
          zelmarisControls.pressAgain();
          if (document.hidden) tellVisibility();
        },
      };
      await program.create(module);
    } catch (error) {
      showEnded(1);
    }
  }

  function playAgain() {
    if (program.running) return;
    run();
    wake();
  }

  // An event of the touch controls or a gamepad; Start or Fire after the
  // end plays again.
  function post(kind, source, code, value) {
    if (program.instance) {
      program.instance._zelmaris_post(kind, source, code, value);
    } else if (zelmarisControls.startsAgain(kind, code, value)) {
      playAgain();
    }
  }

  // Space or Enter on the notice of the end plays again, as its button.
  function listenForPlayAgain() {
    element('again').addEventListener('click', playAgain);
    element('save-now').addEventListener('click', saveDemoInPlay);
    document.addEventListener('keydown', (event) => {
      if (program.running || event.repeat) return;
      if (['Space', 'Enter', 'NumpadEnter'].includes(event.code)) {
        event.preventDefault();
        playAgain();
      }
    });
  }

  // The service worker keeps the page's files for a visit without the
  // network; a page opened from a file or blocked from it plays on.
  function workOffline() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }

  // Called once, by the program's script: `create` makes and starts an
  // instance of the program.
  function start(create) {
    program.create = create;
    zelmarisControls.install(post);
    fitOnChanges();
    fit();
    listenForPlayAgain();
    workOffline();
    run();
  }

  return {
    open,
    present,
    nextInput,
    inputCame,
    toggleFullScreen,
    showKeys,
    downloadDemo,
    showPaused,
    holdSound,
    nextFrame,
    loadSound,
    playSound,
    stopSound,
    setVolume,
    decodeImage,
    takeImage,
    showError,
    showEnded,
    never,
    start,
  };
})();
