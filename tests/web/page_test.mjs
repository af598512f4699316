// The browser build end to end. build-web/ is served on 127.0.0.1 and
// loaded in headless Chromium; its pictures are held against the headless
// replay's, which runs the same game code on the desktop core: the title
// screen pixel for pixel, then the ship in its place once Space has
// started play. A hidden tab must hold the game, Escape twice (out of
// play, then on the title screen) must end the program on the page, and
// a platform error must show its box before the end.
//
// ZELMARIS_REPLAY names the zelmaris-replay tool, ZELMARIS_WEB_DIR the
// browser build (default build-web/); ZELMARIS_WEB_SCREENSHOT, when set,
// is where the page's title screen is saved as a PNG.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';

import {serve} from '../../platform/web/serve.mjs';

import {bmpSize, difference, litPixels, readBmp} from './pictures.mjs';

const repo = fileURLToPath(new URL('../../', import.meta.url));
const webDir = process.env.ZELMARIS_WEB_DIR || path.join(repo, 'build-web');
const TITLE = 'Zelmaris Windows Native';
const SCREEN = {
  width: 320,
  height: 200
};
// A viewport with room for the screen scaled by 3, and the longest wait
// for any one picture.
const VIEWPORT = {
  width: 1000,
  height: 700
};
const WAIT_MS = 15000;

const run = {
  scratch: null,
  server: null,
  browser: null,
  page: null
};
const pageErrors = [];
const expected = {
  title: null,
  play: null,
  ship: null,
  sounds: null
};

function chromiumPath() {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const file = path.join(dir, 'chromium');
    if (fs.existsSync(file)) return file;
  }
  throw new Error('chromium is not on PATH (make test installs it)');
}

// The replay's picture records for `script`, each with its BMP file and
// the files of the sounds played before it.
function replay(script, untilMs) {
  const tool = process.env.ZELMARIS_REPLAY;
  assert.ok(tool && fs.existsSync(tool), `no zelmaris-replay at "${tool}"`);
  const frames = fs.mkdtempSync(path.join(run.scratch, 'frames-'));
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

// A WAV file's length in seconds, from its format and data chunks.
function wavSeconds(file) {
  const data = fs.readFileSync(path.join(repo, file));
  let bytesPerSecond = 0;
  for (let at = 12; at + 8 <= data.length;) {
    const id = data.toString('latin1', at, at + 4);
    const size = data.readUInt32LE(at + 4);
    if (id === 'fmt ') bytesPerSecond = data.readUInt32LE(at + 16);
    if (id === 'data') return size / bytesPerSecond;
    at += 8 + size + (size & 1);
  }
  throw new Error(`${file}: no data chunk`);
}

// The title screen, as left standing after start-up; and the first
// picture of play with no missile in flight, so the ship stands clear,
// with the sounds started by then.
function makeExpected() {
  const idle = replay('# nothing pressed\n', 1000);
  expected.title = readBmp(idle.at(-1).file);
  assert.ok(litPixels(expected.title) > 1000, 'the title picture is black');

  const play = replay('100 down space\n150 up space\n', 3000)
                   .find(
                       (r) => r.ticks > 0 && r.alienbullet.length === 0 &&
                           r.player1bullet.length === 0);
  assert.ok(play, 'the replay never reached play');
  expected.play = readBmp(play.file);
  expected.sounds = play.sounds.map(
      (file) =>
          ({loop: file === 'wav/invaders.wav', seconds: wavSeconds(file)}));
  const size = bmpSize(path.join(repo, 'bmp/ship.bmp'));
  expected.ship = {
    x: play.player1x,
    y: play.player1y,
    width: size.width,
    height: Math.min(size.height, SCREEN.height - play.player1y)
  };
  assert.ok(litPixels(expected.play, expected.ship) > 0, 'no ship drawn');
}

// Runs in the page before its script: records each sound decoded, the
// audio context, and each buffer source started or stopped.
function recordSounds() {
  const log = {decoded: 0, context: null, events: []};
  window.zelmarisSounds = log;
  const decode = BaseAudioContext.prototype.decodeAudioData;
  BaseAudioContext.prototype.decodeAudioData = function(...args) {
    log.decoded++;
    log.context = this;
    return decode.apply(this, args);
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

async function soundLog() {
  return run.page.evaluate(() => {
    const {decoded, context, events} = window.zelmarisSounds;
    return {decoded, state: context && context.state, events};
  });
}

// Runs in the page before its script: how the test reads a canvas's
// pixels, as base64 text of their RGBA bytes.
function addPixelReader() {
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

// The canvas as RGBA bytes, read back through the page.
async function canvasPicture(page) {
  const base64 = await page.evaluate(
      () => window.zelmarisPixels(document.getElementById('screen')));
  return {...SCREEN, rgba: Buffer.from(base64, 'base64')};
}

// Polls the canvas until it shows `want` inside `rect`; fails with the
// last difference when it does not within WAIT_MS.
async function waitForPicture(want, rect, what) {
  const deadline = Date.now() + WAIT_MS;
  for (;;) {
    const diff = difference(await canvasPicture(run.page), want, rect);
    if (diff.count === 0) return;
    if (Date.now() > deadline) {
      assert.fail(`${what}: ${diff.count} pixels differ, first ${diff.first}`);
    }
    await run.page.waitForTimeout(50);
  }
}

// A screenshot of the viewport as RGBA bytes, decoded by the browser.
async function viewportPicture(png) {
  const base64 = await run.page.evaluate(async (data) => {
    const blob = await (await fetch(`data:image/png;base64,${data}`)).blob();
    const bitmap = await createImageBitmap(blob);
    const canvas = document.createElement('canvas');
    canvas.width = bitmap.width;
    canvas.height = bitmap.height;
    canvas.getContext('2d').drawImage(bitmap, 0, 0);
    return window.zelmarisPixels(canvas);
  }, png.toString('base64'));
  return {...VIEWPORT, rgba: Buffer.from(base64, 'base64')};
}

// The page believes its tab hidden or shown, as a switch of tabs does.
async function setHidden(hidden) {
  await run.page.evaluate((value) => {
    Object.defineProperty(
        document, 'hidden', {configurable: true, get: () => value});
    Object.defineProperty(
        document, 'visibilityState',
        {configurable: true, get: () => (value ? 'hidden' : 'visible')});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

before(async () => {
  assert.ok(
      fs.existsSync(path.join(webDir, 'index.html')),
      `no browser build in ${webDir}: run make web`);
  run.scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'zelmaris-web-'));
  makeExpected();
  run.server = await serve(webDir);
  run.browser = await chromium.launchPersistentContext(
      path.join(run.scratch, 'profile'), {
        executablePath: chromiumPath(),
        headless: true,
        viewport: VIEWPORT,
        timeout: 30000,
        args: [
          '--disable-gpu', '--disable-quic', '--no-first-run',
          '--disable-background-networking', '--disable-component-update',
          '--disable-sync', '--force-color-profile=srgb'
        ],
      });
  run.page = run.browser.pages()[0] || await run.browser.newPage();
  run.page.on('pageerror', (error) => pageErrors.push(error.message));
  await run.page.addInitScript(addPixelReader);
  await run.page.addInitScript(recordSounds);
  await run.page.goto(
      `http://127.0.0.1:${run.server.address().port}/`, {timeout: 30000});
}, {timeout: 120000});

after(async () => {
  await run.browser?.close();
  run.server?.close();
  if (run.scratch) fs.rmSync(run.scratch, {recursive: true, force: true});
});

test(
    'the title screen equals the headless picture pixel for pixel',
    {timeout: 30000}, async () => {
      await waitForPicture(expected.title, null, 'title screen');
      assert.equal(await run.page.title(), TITLE);
    });

test(
    'the screen is scaled by a whole factor, centred on black, sharp',
    {timeout: 30000}, async () => {
      const factor = Math.floor(Math.min(
          VIEWPORT.width / SCREEN.width, VIEWPORT.height / SCREEN.height));
      const box = {
        x: (VIEWPORT.width - SCREEN.width * factor) / 2,
        y: (VIEWPORT.height - SCREEN.height * factor) / 2,
        width: SCREEN.width * factor,
        height: SCREEN.height * factor
      };
      assert.deepEqual(await run.page.locator('#screen').boundingBox(), box);
      const png = await run.page.screenshot();
      if (process.env.ZELMARIS_WEB_SCREENSHOT) {
        fs.writeFileSync(process.env.ZELMARIS_WEB_SCREENSHOT, png);
      }
      // Each screen pixel must fill its factor x factor square exactly,
      // and all around the screen the page must be black.
      const want = {
        ...VIEWPORT,
        rgba: Buffer.alloc(VIEWPORT.width * VIEWPORT.height * 4)
      };
      for (let y = 0; y < box.height; y++) {
        for (let x = 0; x < box.width; x++) {
          const from =
              (Math.floor(y / factor) * SCREEN.width + Math.floor(x / factor)) *
              4;
          const to = ((box.y + y) * VIEWPORT.width + box.x + x) * 4;
          expected.title.rgba.copy(want.rgba, to, from, from + 4);
        }
      }
      const diff = difference(await viewportPicture(png), want);
      assert.equal(diff.count, 0, `the page differs: ${diff.first}`);
    });

test(
    'Space starts play with the ship in its place and its sounds on',
    {timeout: 30000}, async () => {
      await run.page.keyboard.press('Space');
      await waitForPicture(expected.play, expected.ship, 'ship');
      const sounds = await soundLog();
      assert.equal(sounds.decoded, 3, 'each WAV is decoded once');
      assert.equal(sounds.state, 'running', 'the key press woke the audio');
      const started = sounds.events.filter((e) => e.event === 'start');
      assert.equal(started.length, expected.sounds.length);
      started.forEach((source, i) => {
        assert.equal(source.loop, expected.sounds[i].loop, `sound ${i}`);
        assert.ok(
            Math.abs(source.seconds - expected.sounds[i].seconds) < 0.01,
            `sound ${i} lasts ${source.seconds} s`);
      });
    });

test(
    'a hidden tab holds the game until it is shown again', {timeout: 30000},
    async () => {
      await setHidden(true);
      await run.page.waitForTimeout(200);
      const held = await canvasPicture(run.page);
      await run.page.waitForTimeout(800);
      const later = await canvasPicture(run.page);
      assert.equal(difference(later, held).count, 0, 'moved while hidden');
      await setHidden(false);
      const deadline = Date.now() + WAIT_MS;
      while (difference(await canvasPicture(run.page), held).count === 0) {
        assert.ok(Date.now() < deadline, 'the game stayed held once shown');
        await run.page.waitForTimeout(50);
      }
    });

test(
    'Escape leaves play; Escape on the title screen ends the program',
    {timeout: 30000}, async () => {
      await run.page.keyboard.press('Escape');
      await waitForPicture(expected.title, null, 'title screen after play');
      const {events} = await soundLog();
      const swarm = events.find((e) => e.event === 'start' && e.loop);
      assert.ok(
          events.some((e) => e.event === 'stop' && e.index === swarm.index),
          'the swarm noise plays on after Escape');
      await run.page.keyboard.press('Escape');
      await run.page.waitForSelector('html[data-ended]', {timeout: WAIT_MS});
      assert.equal(await run.page.getAttribute('html', 'data-ended'), '0');
      assert.ok(await run.page.getByText('Zelmaris has ended').isVisible());
      assert.ok(await run.page.locator('#screen').isHidden());
    });

// The packed assets with bmp/alien1.bmp's header claiming 8 pixels of
// width: one 8 x 8 cell where the game asks for two.
async function oneFrameAlien(route) {
  const script = fs.readFileSync(path.join(webDir, 'index.js'), 'latin1');
  const entry = script.match(/"filename":"\/bmp\/alien1\.bmp","start":(\d+)/);
  assert.ok(entry, 'bmp/alien1.bmp is not in the packed assets');
  const response = await route.fetch();
  const body = Buffer.from(await response.body());
  body.writeInt32LE(8, Number(entry[1]) + 18);
  await route.fulfill({response, body});
}

test(
    'a platform error shows a box captioned Error!, then the end',
    {timeout: 30000}, async () => {
      const page = await run.browser.newPage();
      page.on('pageerror', (error) => pageErrors.push(error.message));
      await page.route('**/index.data', oneFrameAlien);
      await page.goto(`http://127.0.0.1:${run.server.address().port}/`);
      const box = page.getByRole('alertdialog');
      await box.waitFor({timeout: WAIT_MS});
      assert.equal(await box.getByRole('heading').textContent(), 'Error!');
      assert.match(
          await page.locator('#error-message').textContent(),
          /Not enough frames in bitmap/);
      assert.equal(
          await page.getAttribute('html', 'data-ended'), null,
          'the program ended before the box was dismissed');
      await box.getByRole('button', {name: 'OK'}).click();
      await page.waitForSelector('html[data-ended="1"]', {timeout: WAIT_MS});
      assert.ok(await box.isHidden());
      await page.close();
    });

test('the pages ran without a script error', () => {
  assert.deepEqual(pageErrors, []);
});
