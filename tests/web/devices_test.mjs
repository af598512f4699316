// The browser build on today's devices, each in a browser context of its
// own: a touch screen's on-screen controls, a gamepad (a virtual one, in
// place of navigator.getGamepads), screens of 1.5 and 2 device pixels to
// a CSS pixel and a window narrower than the game, and a second visit
// without the network, served by the service worker; and the folder's
// manifest, icons and compressed files. The pictures are
// held against the headless replay's; the times to the title screen of a
// cold, a warm and an offline load are printed as diagnostics.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';
import zlib from 'node:zlib';
import {chromium} from 'playwright-core';

import {serve} from '../../platform/web/serve.mjs';

import {addPixelReader, canvasPicture, decodePng, launchOptions, playPicture, recordSounds, repo, scaledOnBlack, SCREEN, shipX, soundLog, titlePicture, WAIT_MS, waitForPicture, webDir} from './browser.mjs';
import {difference, readBmp} from './pictures.mjs';

const run = {
  scratch: null,
  site: null,
  server: null,
  browser: null,
  url: null
};
const expected = {
  title: null,
  play: null
};
const pageErrors = [];

// A page that puts one lit picture on a canvas as soon as it loads,
// served beside the game for the times' comparison.
const REFERENCE = 'reference.html';
const REFERENCE_PAGE =
    `<!doctype html><canvas width="320" height="200"></canvas>
<script>
  const context = document.querySelector('canvas').getContext('2d');
  const picture = context.createImageData(320, 200);
  picture.data.fill(255);
  context.putImageData(picture, 0, 0);
</script>
`;

before(async () => {
  const options = launchOptions();
  run.scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'zelmaris-devices-'));
  expected.title = titlePicture(run.scratch);
  expected.play = playPicture(run.scratch);
  // A copy of the folder, so that a test can bring out a new build.
  run.site = path.join(run.scratch, 'site');
  fs.cpSync(webDir, run.site, {recursive: true});
  fs.writeFileSync(path.join(run.site, REFERENCE), REFERENCE_PAGE);
  run.server = await serve(run.site);
  run.url = `http://127.0.0.1:${run.server.address().port}/`;
  run.browser = await chromium.launch(options);
}, {timeout: 120000});

after(async () => {
  await run.browser?.close();
  run.server?.close();
  if (run.scratch) fs.rmSync(run.scratch, {recursive: true, force: true});
});

// A new context and page with the test's readers, at `url`.
async function openPage(contextOptions, url = run.url, init = []) {
  const context = await run.browser.newContext(
      {serviceWorkers: 'block', ...contextOptions});
  const page = await context.newPage();
  page.on('pageerror', (error) => pageErrors.push(error.message));
  for (const script of [addPixelReader, recordSounds, ...init]) {
    await page.addInitScript(script);
  }
  await page.goto(url, {timeout: 30000});
  return {context, page};
}

// The ship's x at its left and right limits.
const SHIP_LIMITS = [4, 308];

// Polls until the ship stands somewhere else than `from` (or at the limit
// it is driven to, -1 left or 1 right), and gives its x.
async function shipMoved(page, from, what, direction = 0) {
  const limit = SHIP_LIMITS[direction < 0 ? 0 : 1];
  const deadline = Date.now() + WAIT_MS;
  for (;;) {
    const x = shipX(await canvasPicture(page), expected.play);
    if (x !== null && (x !== from || (direction && x === limit))) return x;
    assert.ok(Date.now() < deadline, `${what}: the ship stays at ${x}`);
    await page.waitForTimeout(20);
  }
}

async function shipNow(page) {
  const x = shipX(await canvasPicture(page), expected.play);
  assert.notEqual(x, null, 'no ship on the screen');
  return x;
}

// Waits until the game has started a sound that plays once (the shot)
// since `before` such starts.
async function shotSounds(page) {
  const {events} = await soundLog(page);
  return events.filter((e) => e.event === 'start' && !e.loop).length;
}
async function waitForShot(page, before, what) {
  const deadline = Date.now() + WAIT_MS;
  while ((await shotSounds(page)) <= before) {
    assert.ok(Date.now() < deadline, `${what}: no shot was fired`);
    await page.waitForTimeout(20);
  }
}

function disjoint(a, b) {
  return a.x + a.width <= b.x || b.x + b.width <= a.x ||
      a.y + a.height <= b.y || b.y + b.height <= a.y;
}

// Fingers on the touch screen, through the browser's own input: each
// call gives every finger that is down, by id, at the centre of its
// button; the browser presses, moves and lifts fingers to match.
async function fingers(session, page, down, type = 'touchMove') {
  const touchPoints = [];
  for (const [id, name] of Object.entries(down)) {
    const box =
        await page.getByRole('button', {name, exact: true}).boundingBox();
    touchPoints.push(
        {id: Number(id), x: box.x + box.width / 2, y: box.y + box.height / 2});
  }
  await session.send(
      'Input.dispatchTouchEvent',
      {type: touchPoints.length ? type : 'touchEnd', touchPoints});
}

test(
    'touch: the controls stand beside the screen and play as the keys do',
    {timeout: 90000}, async () => {
      const {context, page} =
          await openPage({viewport: {width: 900, height: 420}, hasTouch: true});
      await waitForPicture(page, expected.title, null, 'title screen');
      const screen = await page.locator('#screen').boundingBox();
      assert.equal(screen.width % SCREEN.width, 0, 'not a whole factor');
      assert.equal(screen.width / SCREEN.width, screen.height / SCREEN.height);
      // Space starts, as the title screen asks.
      for (const name of ['Left', 'Right', 'Fire', 'Space', 'Pause', 'Back']) {
        const button = page.getByRole('button', {name, exact: true});
        assert.ok(await button.isVisible(), `no ${name} button`);
        assert.ok(
            disjoint(await button.boundingBox(), screen), `${name} covers it`);
      }

      // Touches neither scroll, zoom nor select on the page.
      assert.deepEqual(
          await page.evaluate(() => {
            const style = getComputedStyle(document.body);
            return [style.touchAction, style.userSelect, style.overflow];
          }),
          ['none', 'none', 'hidden']);
      await page.getByRole('button', {name: 'Space'}).tap();
      await waitForPicture(
          page, expected.play.picture, expected.play.ship, 'ship after Start');
      const session = await context.newCDPSession(page);
      const start = await shipNow(page);
      await fingers(session, page, {1: 'Left'}, 'touchStart');
      const left = await shipMoved(page, start, 'Left held');
      assert.ok(left < start, `Left moved the ship from ${start} to ${left}`);
      // A second finger fires while the first steers on.
      const shots = await shotSounds(page);
      await fingers(session, page, {1: 'Left', 2: 'Fire'}, 'touchStart');
      await waitForShot(page, shots, 'Fire tapped while Left is held');
      await fingers(session, page, {1: 'Left'});
      const further = await shipMoved(page, left, 'Left still held', -1);
      assert.ok(further < left || further === SHIP_LIMITS[0]);
      await fingers(session, page, {});
      await page.waitForTimeout(100);  // the release reaches the game
      const stopped = await shipNow(page);
      await page.waitForTimeout(300);
      assert.equal(await shipNow(page), stopped, 'moved with no finger down');

      // The ship and its fire read whether the key is down at each tick,
      // so a touch must last a tick or two; Start and Back count taps.
      await fingers(session, page, {3: 'Right'}, 'touchStart');
      assert.ok((await shipMoved(page, stopped, 'Right held')) > stopped);
      await fingers(session, page, {});
      const fired = await shotSounds(page);
      await fingers(session, page, {4: 'Fire'}, 'touchStart');
      await waitForShot(page, fired, 'Fire touched');
      await fingers(session, page, {});
      await page.getByRole('button', {name: 'Back'}).tap();
      await waitForPicture(page, expected.title, null, 'title after Back');
      await context.close();
    });

test(
    'without a touch screen the controls show only with ?touch',
    {timeout: 30000}, async () => {
      const left = (page) => page.getByRole('button', {name: 'Left'});
      for (const [address, shown] of [
               [run.url, false], [`${run.url}?touch`, true]]) {
        const {context, page} = await openPage({}, address);
        await waitForPicture(page, expected.title, null, address);
        assert.equal(await left(page).isVisible(), shown, address);
        await context.close();
      }
    });

// Runs in the page before its script: one standard gamepad, all let go,
// whose buttons and axes the test sets through window.zelmarisPad.
function virtualGamepad() {
  const buttons = Array.from(
      {length: 17}, () => ({pressed: false, touched: false, value: 0}));
  const pad = {
    id: 'Virtual gamepad (STANDARD GAMEPAD)',
    index: 0,
    connected: true,
    mapping: 'standard',
    timestamp: 0,
    axes: [0, 0, 0, 0],
    buttons,
  };
  window.zelmarisPad = pad;
  Object.defineProperty(
      Navigator.prototype, 'getGamepads',
      {configurable: true, value: () => [pad, null, null, null]});
}

async function setPad(page, change) {
  await page.evaluate(([kind, index, value]) => {
    const pad = window.zelmarisPad;
    if (kind === 'axis')
      pad.axes[index] = value;
    else
      pad.buttons[index] = {
        pressed: value,
        touched: value,
        value: value ? 1 : 0
      };
    pad.timestamp = performance.now();
  }, change);
}

test(
    'gamepad: Start, stick and d-pad, the south button and Back play the game',
    {timeout: 90000}, async () => {
      const {context, page} = await openPage(
          {viewport: {width: 1000, height: 700}}, run.url, [virtualGamepad]);
      await waitForPicture(page, expected.title, null, 'title screen');
      // The pads are read once a frame: a press lasts a few.
      await setPad(page, ['button', 9, true]);
      await page.waitForTimeout(100);
      await setPad(page, ['button', 9, false]);
      await waitForPicture(
          page, expected.play.picture, expected.play.ship, 'ship after Start');
      const start = await shipNow(page);

      await setPad(page, ['axis', 0, -0.9]);
      const left = await shipMoved(page, start, 'stick left');
      await setPad(page, ['axis', 0, 0.2]);  // inside the dead zone
      await page.waitForTimeout(100);        // the release reaches the game
      const stopped = await shipNow(page);
      await page.waitForTimeout(200);
      assert.equal(await shipNow(page), stopped, 'the dead zone steered');
      assert.ok(left < start);

      // The d-pad and the keyboard hold S together: letting go of one
      // keeps the ship going, letting go of both stops it.
      await page.keyboard.down('s');
      await setPad(page, ['button', 15, true]);
      const right = await shipMoved(page, stopped, 'd-pad and S held');
      await setPad(page, ['button', 15, false]);
      const further = await shipMoved(page, right, 'S still held', 1);
      assert.ok(further > right || further === SHIP_LIMITS[1]);
      await page.keyboard.up('s');
      await page.waitForTimeout(100);
      const still = await shipNow(page);
      await page.waitForTimeout(200);
      assert.equal(await shipNow(page), still, 'moved with S and d-pad let go');

      // The arrow keys steer as on the desktop.
      await page.keyboard.down('ArrowLeft');
      const back = await shipMoved(page, still, 'the left arrow');
      await page.keyboard.up('ArrowLeft');
      assert.ok(back < still);

      const shots = await shotSounds(page);
      await setPad(page, ['button', 0, true]);
      await waitForShot(page, shots, 'south button');
      await setPad(page, ['button', 0, false]);
      await setPad(page, ['button', 8, true]);
      await waitForPicture(page, expected.title, null, 'title after Back');
      await context.close();
    });

// How the page lays the screen out at each device-pixel ratio: the
// largest whole number of device pixels per game pixel, every game pixel
// a square of them, on black; and shrunk to fit in a narrow window.
const RATIOS = [
  {ratio: 1.5, viewport: {width: 1000, height: 700}},
  {ratio: 2, viewport: {width: 1000, height: 700}},
  {ratio: 2, viewport: {width: 500, height: 400}},
];

test(
    'at device-pixel ratios 1.5 and 2 each game pixel is whole device pixels',
    {timeout: 90000}, async () => {
      for (const {ratio, viewport} of RATIOS) {
        const {context, page} =
            await openPage({viewport, deviceScaleFactor: ratio});
        await waitForPicture(page, expected.title, null, 'title screen');
        const device = {
          width: Math.round(viewport.width * ratio),
          height: Math.round(viewport.height * ratio)
        };
        const factor = Math.floor(Math.min(
            device.width / SCREEN.width, device.height / SCREEN.height));
        const box = await page.locator('#screen').boundingBox();
        const at = {x: Math.round(box.x * ratio), y: Math.round(box.y * ratio)};
        const what = `ratio ${ratio}, ${viewport.width}x${viewport.height}`;
        assert.equal(
            Math.round(box.width * ratio), SCREEN.width * factor, what);
        const shot = await decodePng(page, await page.screenshot());
        assert.deepEqual(
            [shot.width, shot.height], [device.width, device.height]);
        const want = scaledOnBlack(expected.title, factor, at, device);
        const diff = difference(shot, want);
        assert.equal(diff.count, 0, `${what}: ${diff.first}`);
        await context.close();
      }
    });

test(
    'a window narrower than the game shows all of it, smoothly shrunk',
    {timeout: 30000}, async () => {
      const viewport = {width: 240, height: 400};
      const {context, page} = await openPage({viewport});
      await waitForPicture(page, expected.title, null, 'title screen');
      const box = await page.locator('#screen').boundingBox();
      assert.ok(box.x >= 0 && box.x + box.width <= viewport.width, 'cut off');
      assert.ok(Math.abs(box.width - viewport.width) <= 1, `${box.width} wide`);
      assert.ok(Math.abs(box.width / box.height - 1.6) < 0.01);
      assert.equal(
          await page.locator('#screen').evaluate(
              (canvas) => getComputedStyle(canvas).imageRendering),
          'auto');
      await context.close();
    });

// Runs in the page before its script: the time, from the start of the
// navigation, of the first picture that is not all black: the title
// screen, which the first title pass draws whole.
function timeFirstPicture() {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function(image, ...rest) {
    if (window.zelmarisFirstPicture === undefined &&
        image.data.some((value, i) => i % 4 !== 3 && value !== 0)) {
      window.zelmarisFirstPicture = performance.now();
    }
    return put.call(this, image, ...rest);
  };
}

// Loads (or reloads) the page and gives the milliseconds to its title
// screen, and to the page's own DOMContentLoaded for comparison.
async function timedLoad(page, load) {
  await load();
  await waitForPicture(page, expected.title, null, 'title screen');
  return page.evaluate(
      () => ({
        title: Math.round(window.zelmarisFirstPicture),
        page: Math.round(performance.getEntriesByType('navigation')[0]
                             .domContentLoadedEventEnd)
      }));
}

const cacheNames = (page) => page.evaluate(() => caches.keys());


test(
    'a second visit plays without the network; a new build replaces the cache',
    {timeout: 90000}, async (t) => {
      const context = await run.browser.newContext({serviceWorkers: 'allow'});
      const page = await context.newPage();
      page.on('pageerror', (error) => pageErrors.push(error.message));
      for (const script of [addPixelReader, timeFirstPicture]) {
        await page.addInitScript(script);
      }
      // The reference: the least a page can do to show a picture.
      await page.goto(`${run.url}${REFERENCE}`);
      await page.waitForFunction(() => window.zelmarisFirstPicture);
      const reference =
          Math.round(await page.evaluate(() => window.zelmarisFirstPicture));
      const cold = await timedLoad(page, () => page.goto(run.url));
      await page.evaluate(() => navigator.serviceWorker.ready);
      const [cache] = await cacheNames(page);
      assert.match(cache, /^zelmaris-[0-9a-f]{16}$/);
      const warm = await timedLoad(page, () => page.reload());
      assert.ok(
          await page.evaluate(
              () => navigator.serviceWorker.controller !== null),
          'the service worker does not serve the page');

      await context.setOffline(true);
      const offline = await timedLoad(page, () => page.reload());
      t.diagnostic(
          `title screen after ${cold.title} ms cold, ${warm.title} ms` +
          ` warm, ${offline.title} ms offline (DOMContentLoaded ` +
          `${cold.page}, ${warm.page}, ${offline.page} ms; a page that ` +
          `puts one picture at once: ${reference} ms)`);
      await context.setOffline(false);

      // A new build: the next visit brings its worker, whose cache is the
      // only one left.
      const worker = path.join(run.site, 'sw.js');
      fs.writeFileSync(
          worker,
          fs.readFileSync(worker, 'utf8')
              .replace(cache, 'zelmaris-0123456789abcdef'));
      for (const suffix of ['.gz', '.br'])
        fs.rmSync(worker + suffix, {force: true});
      await page.reload();
      const deadline = Date.now() + WAIT_MS;
      while ((await cacheNames(page)).join() !== 'zelmaris-0123456789abcdef') {
        assert.ok(Date.now() < deadline, `caches: ${await cacheNames(page)}`);
        await page.waitForTimeout(50);
      }
      await context.close();
    });

// The first 8 x 8 cell of bmp/alien1.bmp: the icons' art.
function firstAlien() {
  const sheet = readBmp(path.join(repo, 'bmp/alien1.bmp'));
  const rgba = Buffer.alloc(8 * 8 * 4);
  for (let y = 0; y < 8; y++) {
    sheet.rgba.copy(
        rgba, y * 32, y * sheet.width * 4, y * sheet.width * 4 + 32);
  }
  return {width: 8, height: 8, rgba};
}

test(
    'the folder holds the manifest, the icons drawn from the first alien,' +
        ' and each text and wasm file compressed',
    {timeout: 30000}, async () => {
      const manifest = JSON.parse(
          fs.readFileSync(path.join(webDir, 'manifest.webmanifest'), 'utf8'));
      assert.equal(manifest.name, 'Zelmaris');
      assert.equal(manifest.display, 'fullscreen');
      assert.equal(manifest.orientation, 'landscape');
      assert.deepEqual(
          manifest.icons.map((icon) => icon.sizes), ['192x192', '512x512']);
      // Each icon: the alien in its middle half, a square a pixel, on black.
      const {context, page} = await openPage({});
      for (const icon of manifest.icons) {
        const size = Number(icon.sizes.split('x')[0]);
        const png = fs.readFileSync(path.join(webDir, icon.src));
        const picture = await decodePng(page, png);
        const factor = size / 16;
        const want = scaledOnBlack(
            firstAlien(), factor, {x: 4 * factor, y: 4 * factor},
            {width: size, height: size});
        const diff = difference(picture, want);
        assert.equal(diff.count, 0, `${icon.src}: ${diff.first}`);
      }
      await context.close();
      const packed = [
        'index.html', 'index.js', 'index.wasm', 'index.data',
        'manifest.webmanifest', 'sw.js'
      ];
      // Nothing else than what the host serves, and the licence.
      const brotli = fs.existsSync(path.join(webDir, 'index.js.br'));
      const names = ['icon-192.png', 'icon-512.png', 'LICENSE.txt', ...packed];
      for (const name of packed) {
        names.push(name + '.gz', ...(brotli ? [name + '.br'] : []));
      }
      assert.deepEqual(fs.readdirSync(webDir).sort(), names.sort());
      const unpack = {'.gz': zlib.gunzipSync, '.br': zlib.brotliDecompressSync};
      for (const name of packed) {
        const plain = fs.readFileSync(path.join(webDir, name));
        for (const [suffix, decompress] of Object.entries(unpack)) {
          const file = path.join(webDir, name + suffix);
          if (suffix === '.br' && !brotli) continue;
          assert.ok(decompress(fs.readFileSync(file)).equals(plain), file);
        }
      }
    });

// One file as the server sends it to a browser that accepts `encodings`.
function fetchFile(name, encodings) {
  return new Promise((resolve, reject) => {
    const request = http.get(
        `${run.url}${name}`, {headers: {'Accept-Encoding': encodings}},
        (response) => {
          const chunks = [];
          response.on('data', (chunk) => chunks.push(chunk));
          response.on(
              'end',
              () => resolve(
                  {headers: response.headers, body: Buffer.concat(chunks)}));
        });
    request.on('error', reject);
  });
}

test(
    'the server sends the compressed file that the browser accepts',
    {timeout: 30000}, async () => {
      const plain = fs.readFileSync(path.join(webDir, 'index.wasm'));
      const brotli = fs.existsSync(path.join(webDir, 'index.wasm.br'));
      const cases = [
        ['gzip, deflate, br', brotli ? 'br' : 'gzip'],
        ['gzip;q=1.0', 'gzip'],
        ['br;q=0, gzip', 'gzip'],
        ['br; q=0.0, gzip;q=0', undefined],
        ['', undefined],
        ['identity', undefined],
      ];
      const unpack = {
        br: zlib.brotliDecompressSync,
        gzip: zlib.gunzipSync,
        undefined: (body) => body
      };
      for (const [accepted, encoding] of cases) {
        const {headers, body} = await fetchFile('index.wasm', accepted);
        assert.equal(headers['content-encoding'], encoding, accepted);
        assert.equal(headers['content-type'], 'application/wasm');
        assert.ok(unpack[encoding](body).equals(plain), accepted);
      }
      const manifest = await fetchFile('manifest.webmanifest', '');
      assert.equal(
          manifest.headers['content-type'], 'application/manifest+json');
    });

test('the pages ran without a script error', () => {
  assert.deepEqual(pageErrors, []);
});
