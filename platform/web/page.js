// The page side of the browser build, run before the program starts: the
// canvas and its scaling, the hold while the tab is hidden, the picture
// timing, WebAudio, the browser's image decoder, and the notices for an
// error and for the program's end. platform/web/page.cpp calls it.
var zelmarisPage = (() => {
  const element = (id) => document.getElementById(id);
  const screen = {canvas: null, context: null, picture: null, words: null};
  const audio = {context: null, samples: [null], channels: new Map()};

  // The largest whole factor that fits the window keeps every pixel square
  // and equal; the page's style centres the canvas on black.
  function fit() {
    const canvas = screen.canvas;
    const factor = Math.max(
        1,
        Math.floor(
            Math.min(innerWidth / canvas.width, innerHeight / canvas.height)));
    canvas.style.width = canvas.width * factor + 'px';
    canvas.style.height = canvas.height * factor + 'px';
  }

  function open(width, height) {
    const canvas = element('screen');
    canvas.width = width;
    canvas.height = height;
    screen.canvas = canvas;
    screen.context = canvas.getContext('2d');
    screen.picture = screen.context.createImageData(width, height);
    screen.words = new Uint32Array(screen.picture.data.buffer);
    addEventListener('resize', fit);
    fit();
  }

  // The back buffer holds 0x00RRGGBB words; the canvas takes bytes red,
  // green, blue, alpha, which a little-endian word holds as 0xAABBGGRR.
  function present(address, count) {
    const pixels = HEAPU32.subarray(address >> 2, (address >> 2) + count);
    const words = screen.words;
    for (let i = 0; i < count; i++) {
      const p = pixels[i];
      words[i] =
          0xff000000 | ((p & 0xff) << 16) | (p & 0xff00) | ((p >> 16) & 0xff);
    }
    screen.context.putImageData(screen.picture, 0, 0);
  }

  function whenVisible() {
    return new Promise((resolve) => {
      const check = () => {
        if (document.hidden) return;
        document.removeEventListener('visibilitychange', check);
        resolve();
      };
      document.addEventListener('visibilitychange', check);
      check();
    });
  }

  const nextFrame = () =>
      new Promise((resolve) => requestAnimationFrame(resolve));

  // Chromium holds a new AudioContext suspended until the player does
  // something on the page; a key press is the first such thing here.
  function audioContext() {
    if (!audio.context) audio.context = new AudioContext();
    return audio.context;
  }
  function wake() {
    if (audio.context && audio.context.state === 'suspended') {
      audio.context.resume();
    }
  }
  document.addEventListener('keydown', wake, true);
  document.addEventListener('pointerdown', wake, true);

  async function loadSound(bytes) {
    try {
      audio.samples.push(await audioContext().decodeAudioData(bytes.buffer));
      return audio.samples.length - 1;
    } catch (error) {
      return 0;
    }
  }

  function playSound(sample, loop, play) {
    const buffer = audio.samples[sample];
    if (!buffer) return;
    const source = audio.context.createBufferSource();
    source.buffer = buffer;
    source.loop = loop;
    source.connect(audio.context.destination);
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
  function takeImage(address) {
    const bytes = decoded.data;
    const words =
        HEAPU32.subarray(address >> 2, (address >> 2) + bytes.length / 4);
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
    document.documentElement.dataset.ended = String(status);
    if (screen.canvas) screen.canvas.hidden = true;
    element('ended').hidden = false;
    if (audio.context) audio.context.close();
  }

  // What the program awaits once it has ended.
  const never = () => new Promise(() => {});

  return {
    open,
    present,
    whenVisible,
    nextFrame,
    loadSound,
    playSound,
    stopSound,
    decodeImage,
    takeImage,
    showError,
    showEnded,
    never,
  };
})();
