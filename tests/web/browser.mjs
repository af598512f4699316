// What the browser tests share: Debian's chromium driven by
// playwright-core, the headless replay's pictures to hold the page
// against, and the page's canvas, screenshots, sounds and visibility as
// the tests read and set them.
//
// ZELMARIS_REPLAY names the zelmaris-replay tool, ZELMARIS_WEB_DIR the
// folder served (default build-web/dist/).
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {bmpSize, difference, litPixels, readBmp} from './pictures.mjs';

export const repo = fileURLToPath(new URL('../../', import.meta.url));
export const webDir =
    process.env.ZELMARIS_WEB_DIR || path.join(repo, 'build-web', 'dist');
export const SCREEN = {
  width: 320,
  height: 200
};
// The longest wait for any one picture.
export const WAIT_MS = 15000;

function chromiumPath() {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const file = path.join(dir, 'chromium');
    if (fs.existsSync(file)) return file;
  }
  throw new Error('chromium is not on PATH (make test installs it)');
}

// How every test starts Debian's chromium.
export function launchOptions() {
  assert.ok(
      fs.existsSync(path.join(webDir, 'index.html')),
      `no browser build in ${webDir}: run make web-dist`);
  return {
    executablePath: chromiumPath(),
    headless: true,
    timeout: 30000,
    args: [
      '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--force-color-profile=srgb'
    ],
  };
}

// The replay's picture records for `script`, each with its BMP file (in
// a new folder under `scratch`) and the files of the sounds played
// before it.
export function replay(scratch, script, untilMs) {
  const tool = process.env.ZELMARIS_REPLAY;
  assert.ok(tool && fs.existsSync(tool), `no zelmaris-replay at "${tool}"`);
  const frames = fs.mkdtempSync(path.join(scratch, 'frames-'));
  const result =
      spawnSync(tool, ['--until', String(untilMs), '--frames', frames, '-'], {
        cwd: repo,
        input: script,
        encoding: 'utf8',
        timeout: 60000,
        maxBuffer: 1 << 30
      });
  assert.equal(result.status, 0, `zelmaris-replay: ${result.stderr}`);
  const sounds = [];
  const pictures = [];
  for (const line of result.stdout.split('\n').filter(Boolean)) {
    const record = JSON.parse(line);
    if (record.sound === 'PlaySound') sounds.push(record.file);
    if (!('picture' in record)) continue;
    const name = `picture-${String(record.picture).padStart(6, '0')}.bmp`;
    pictures.push(
        {...record, file: path.join(frames, name), sounds: [...sounds]});
  }
  return pictures;
}

// The title screen as start-up leaves it standing.
export function titlePicture(scratch) {
  const title =
      readBmp(replay(scratch, '# nothing pressed\n', 1000).at(-1).file);
  assert.ok(litPixels(title) > 1000, 'the title picture is black');
  return title;
}

// The first picture of play with no missile in flight, so that the ship
// stands clear, and the rectangle of the ship in it.
export function playPicture(scratch) {
  const play = replay(scratch, '100 down space\n150 up space\n', 3000)
                   .find(
                       (r) => r.ticks > 0 && r.alienbullet.length === 0 &&
                           r.player1bullet.length === 0);
  assert.ok(play, 'the replay never reached play');
  const size = bmpSize(path.join(repo, 'bmp/ship.bmp'));
  const ship = {
    x: play.player1x,
    y: play.player1y,
    width: size.width,
    height: Math.min(size.height, SCREEN.height - play.player1y)
  };
  const picture = readBmp(play.file);
  assert.ok(litPixels(picture, ship) > 0, 'no ship drawn');
  return {record: play, picture, ship};
}

// Runs in the page before its script: how the test reads a canvas's
// pixels, as base64 text of their RGBA bytes.
export function addPixelReader() {
  window.zelmarisPixels = (canvas) => {
    const {data} =
        canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      text += String.fromCharCode(...data.subarray(i, i + 0x8000));
    }
    return btoa(text);
  };
}

// Runs in the page before its script: records each sound decoded, the
// audio context that plays them, and each buffer source started or
// stopped.
export function recordSounds() {
  const log = {decoded: 0, context: null, events: []};
  window.zelmarisSounds = log;
  const decode = BaseAudioContext.prototype.decodeAudioData;
  BaseAudioContext.prototype.decodeAudioData = function(...args) {
    log.decoded++;
    return decode.apply(this, args);
  };
  window.AudioContext = class extends AudioContext {
    constructor(...args) {
      super(...args);
      log.context = this;
    }
  };
  const note = (source, event) => log.events.push({
    event,
    index: source.zelmarisIndex,
    loop: source.loop,
    seconds: source.buffer.duration
  });
  const {start, stop} = AudioBufferSourceNode.prototype;
  AudioBufferSourceNode.prototype.start = function(...args) {
    this.zelmarisIndex = log.events.filter((e) => e.event === 'start').length;
    note(this, 'start');
    return start.apply(this, args);
  };
  AudioBufferSourceNode.prototype.stop = function(...args) {
    note(this, 'stop');
    return stop.apply(this, args);
  };
}

export async function soundLog(page) {
  return page.evaluate(() => {
    const {decoded, context, events} = window.zelmarisSounds;
    return {decoded, state: context && context.state, events};
  });
}

// The canvas as RGBA bytes, read back through the page.
export async function canvasPicture(page) {
  const base64 = await page.evaluate(
      () => window.zelmarisPixels(document.getElementById('screen')));
  return {...SCREEN, rgba: Buffer.from(base64, 'base64')};
}

// Polls the canvas until it shows `want` inside `rect`; fails with the
// last difference when it does not within WAIT_MS.
export async function waitForPicture(page, want, rect, what) {
  const deadline = Date.now() + WAIT_MS;
  for (;;) {
    const diff = difference(await canvasPicture(page), want, rect);
    if (diff.count === 0) return;
    if (Date.now() > deadline) {
      assert.fail(`${what}: ${diff.count} pixels differ, first ${diff.first}`);
    }
    await page.waitForTimeout(50);
  }
}

// A PNG screenshot as RGBA bytes, decoded by the browser.
export async function decodePng(page, png) {
  const picture = await page.evaluate(async (data) => {
    const blob = await (await fetch(`data:image/png;base64,${data}`)).blob();
    const bitmap = await createImageBitmap(blob);
    const canvas = document.createElement('canvas');
    canvas.width = bitmap.width;
    canvas.height = bitmap.height;
    canvas.getContext('2d').drawImage(bitmap, 0, 0);
    return {
      width: bitmap.width,
      height: bitmap.height,
      rgba: window.zelmarisPixels(canvas)
    };
  }, png.toString('base64'));
  return {...picture, rgba: Buffer.from(picture.rgba, 'base64')};
}

// `picture` scaled by the whole `factor` and laid at (x, y) on black, in
// a picture of `size`: what a sharp, whole-factor screen looks like.
export function scaledOnBlack(picture, factor, {x, y}, size) {
  const rgba = Buffer.alloc(size.width * size.height * 4);
  for (let row = 0; row < picture.height * factor; row++) {
    for (let column = 0; column < picture.width * factor; column++) {
      const from = (Math.floor(row / factor) * picture.width +
                    Math.floor(column / factor)) *
          4;
      const to = ((y + row) * size.width + x + column) * 4;
      picture.rgba.copy(rgba, to, from, from + 4);
    }
  }
  return {...size, rgba};
}

// The page believes its tab hidden or shown, as a switch of tabs does.
export async function setHidden(page, hidden) {
  await page.evaluate((value) => {
    Object.defineProperty(
        document, 'hidden', {configurable: true, get: () => value});
    Object.defineProperty(
        document, 'visibilityState',
        {configurable: true, get: () => (value ? 'hidden' : 'visible')});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// The x at which `picture` shows the ship as `play.picture` shows it in
// `play.ship`'s rows, or null when it shows it nowhere.
export function shipX(picture, play) {
  const {x, y, width, height} = play.ship;
  const same = (at) => {
    for (let row = y; row < y + height; row++) {
      const a = (row * picture.width + at) * 4;
      const e = (row * play.picture.width + x) * 4;
      if (picture.rgba.compare(
              play.picture.rgba, e, e + width * 4, a, a + width * 4) !== 0) {
        return false;
      }
    }
    return true;
  };
  for (let at = 0; at + width <= picture.width; at++) {
    if (same(at)) return at;
  }
  return null;
}
