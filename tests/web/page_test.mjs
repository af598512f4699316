// The browser build end to end. The folder a static host serves is
// served on 127.0.0.1 and loaded in headless Chromium; its pictures are
// held against the headless replay's, which runs the same game code on
// the desktop core: the title screen pixel for pixel, then the ship in
// its place once Space has started play. A hidden tab and P must hold the
// game and its sound, Escape twice (out of play, then on the title screen)
// must end the program on the page, the page's demo of it all must
// replay headless, "Play again" must start it afresh, and a platform
// error must show its box before the end.
//
// ZELMARIS_WEB_SCREENSHOT, when set, is where the page's title screen is
// saved as a PNG (see browser.mjs for the other settings).
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {chromium} from 'playwright-core';

import {serve} from '../../platform/web/serve.mjs';

import {addPixelReader, canvasPicture, decodePng, launchOptions, playPicture, recordSounds, repo, scaledOnBlack, SCREEN, setHidden, soundLog, titlePicture, WAIT_MS, waitForPicture, webDir} from './browser.mjs';
import {difference} from './pictures.mjs';

const TITLE = 'Zelmaris Windows Native';
// A viewport with room for the screen scaled by 3.
const VIEWPORT = {
  width: 1000,
  height: 700
};

const run = {
  scratch: null,
  server: null,
  browser: null,
  page: null,
  requests: []  // the paths the page asked for
};
const pageErrors = [];
const expected = {
  title: null,
  play: null,
  ship: null,
  sounds: null
};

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

// The title screen, and the first picture of play with the ship clear,
// with the sounds started by then.
function makeExpected() {
  expected.title = titlePicture(run.scratch);
  const play = playPicture(run.scratch);
  expected.play = play.picture;
  expected.ship = play.ship;
  expected.sounds = play.record.sounds.map(
      (file) =>
          ({loop: file === 'wav/invaders.wav', seconds: wavSeconds(file)}));
}

before(async () => {
  const options = launchOptions();
  run.scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'zelmaris-web-'));
  makeExpected();
  run.server = await serve(webDir);
  run.browser = await chromium.launchPersistentContext(
      path.join(run.scratch, 'profile'),
      // Requests that the service worker answers would pass the routes
      // by: the offline test has a browser of its own.
      {...options, viewport: VIEWPORT, serviceWorkers: 'block'});
  run.page = run.browser.pages()[0] || await run.browser.newPage();
  run.page.on('pageerror', (error) => pageErrors.push(error.message));
  run.page.on('request', (request) => {
    run.requests.push(new URL(request.url()).pathname);
  });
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
      await waitForPicture(run.page, expected.title, null, 'title screen');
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
      const want = scaledOnBlack(expected.title, factor, box, VIEWPORT);
      const diff = difference(await decodePng(run.page, png), want);
      assert.equal(diff.count, 0, `the page differs: ${diff.first}`);
    });

test(
    'Space starts play with the ship in its place and its sounds on',
    {timeout: 30000}, async () => {
      await run.page.keyboard.press('Space');
      await waitForPicture(run.page, expected.play, expected.ship, 'ship');
      const sounds = await soundLog(run.page);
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

// Waits until the page's audio context is in `state`.
async function waitForAudio(state, what) {
  const deadline = Date.now() + WAIT_MS;
  while ((await soundLog(run.page)).state !== state) {
    assert.ok(Date.now() < deadline, `${what}: the audio is not ${state}`);
    await run.page.waitForTimeout(20);
  }
}

test(
    'a hidden tab holds the game and silences it until it is shown again',
    {timeout: 30000}, async () => {
      await setHidden(run.page, true);
      await waitForAudio('suspended', 'hidden');
      await run.page.waitForTimeout(200);
      const held = await canvasPicture(run.page);
      await run.page.waitForTimeout(800);
      const later = await canvasPicture(run.page);
      assert.equal(difference(later, held).count, 0, 'moved while hidden');
      assert.equal((await soundLog(run.page)).state, 'suspended');
      await setHidden(run.page, false);
      await waitForAudio('running', 'shown again');
      const deadline = Date.now() + WAIT_MS;
      while (difference(await canvasPicture(run.page), held).count === 0) {
        assert.ok(Date.now() < deadline, 'the game stayed held once shown');
        await run.page.waitForTimeout(50);
      }
    });

test(
    'P pauses the game, shown beside the screen, silent; P goes on',
    {timeout: 30000}, async () => {
      await run.page.keyboard.press('p');
      await waitForAudio('suspended', 'paused');
      assert.ok(await run.page.locator('#paused').isVisible());
      assert.equal(await run.page.title(), `${TITLE} (paused)`);
      await run.page.waitForTimeout(200);
      const held = await canvasPicture(run.page);
      await run.page.waitForTimeout(800);
      assert.equal(
          difference(await canvasPicture(run.page), held).count, 0,
          'moved while paused');
      // The bar shows the keys and saves the demo as it stands.
      assert.match(
          await run.page.locator('#paused .keys').textContent(),
          /Enter: fire, one missile per press; Space: start a game/);
      const [download] = await Promise.all([
        run.page.waitForEvent('download'), run.page.click('#save-now')
      ]);
      const file = path.join(run.scratch, 'paused.demo');
      await download.saveAs(file);
      const demo = fs.readFileSync(file, 'utf8');
      assert.ok(demo.startsWith('zelmaris-demo 1\n'), 'not a demo');
      assert.match(demo, / pause\n/, 'the pause is missing');
      assert.doesNotMatch(demo, / resume\n/, 'not the demo so far');
      // A key is no reason to sound while the game stands still.
      await run.page.keyboard.press('a');
      await run.page.waitForTimeout(100);
      assert.equal((await soundLog(run.page)).state, 'suspended');
      await run.page.keyboard.press('p');
      await waitForAudio('running', 'going on');
      assert.ok(await run.page.locator('#paused').isHidden());
      assert.equal(await run.page.title(), TITLE);
      const deadline = Date.now() + WAIT_MS;
      while (difference(await canvasPicture(run.page), held).count === 0) {
        assert.ok(Date.now() < deadline, 'the game stayed paused');
        await run.page.waitForTimeout(50);
      }
    });

test(
    'Escape leaves play; Escape on the title screen ends the program',
    {timeout: 30000}, async () => {
      await run.page.keyboard.press('Escape');
      await waitForPicture(
          run.page, expected.title, null, 'title screen after play');
      const {events} = await soundLog(run.page);
      const swarm = events.find((e) => e.event === 'start' && e.loop);
      assert.ok(
          events.some((e) => e.event === 'stop' && e.index === swarm.index),
          'the swarm noise plays on after Escape');
      await run.page.keyboard.press('Escape');
      await run.page.waitForSelector('html[data-ended]', {timeout: WAIT_MS});
      assert.equal(await run.page.getAttribute('html', 'data-ended'), '0');
      assert.ok(await run.page.getByText('Zelmaris has ended').isVisible());
      assert.ok(await run.page.locator('#screen').isHidden());
      await waitForAudio('suspended', 'ended');
    });

// The page and the desktop run the same game: the demo of all the tests
// above, saved from the page, replays headless with every picture the
// page showed.
test(
    'Save demo downloads the game just played, which replays headless',
    {timeout: 60000}, async () => {
      const link = run.page.locator('#save-demo');
      assert.ok(await link.isVisible(), 'no Save demo link at the end');
      const [download] =
          await Promise.all([run.page.waitForEvent('download'), link.click()]);
      const file = path.join(run.scratch, 'page.demo');
      await download.saveAs(file);
      const demo = fs.readFileSync(file, 'utf8');
      assert.ok(demo.startsWith('zelmaris-demo 1\n'), 'not a demo');
      assert.match(demo, / blur\n[^]* focus\n/, 'the hidden tab is missing');
      assert.match(demo, / end\n$/, 'the demo does not end with End');
      const result = spawnSync(
          process.env.ZELMARIS_REPLAY, ['--quiet', '--demo', file],
          {cwd: repo, encoding: 'utf8', timeout: 60000});
      assert.equal(result.status, 0, `zelmaris-replay: ${result.stderr}`);
      const pictures = demo.split('\n').filter((l) => / picture /.test(l));
      assert.match(
          result.stdout, new RegExp(`"pictures":${pictures.length},`),
          result.stdout);
    });

// The program started afresh, for the `count`th time: every sound loaded
// again (which the new run does after clearing the screen), then the
// title screen as at the first start-up, the end notice gone.
async function startedAgain(count, what) {
  const deadline = Date.now() + WAIT_MS;
  while ((await soundLog(run.page)).decoded < 3 * count) {
    assert.ok(Date.now() < deadline, `${what}: the sounds were not loaded`);
    await run.page.waitForTimeout(20);
  }
  await waitForPicture(run.page, expected.title, null, what);
  assert.equal((await soundLog(run.page)).decoded, 3 * count);
  assert.equal(await run.page.getAttribute('html', 'data-ended'), null);
  assert.ok(await run.page.getByText('Zelmaris has ended').isHidden());
  assert.ok(await run.page.locator('#screen').isVisible());
  assert.equal(
      await run.page.getAttribute('#save-demo', 'href'), null,
      'the last run\'s demo is still offered');
}

test(
    '"Play again", Space or Enter after the end starts the program afresh',
    {timeout: 90000}, async () => {
      run.requests.length = 0;
      await run.page.getByRole('button', {name: 'Play again'}).click();
      await startedAgain(2, 'title screen after Play again');
      // Each new run plays as the first: Space starts it, with its sound.
      for (const [again, key] of [[3, 'Space'], [4, 'Enter']]) {
        await run.page.keyboard.press('Space');
        await waitForPicture(
            run.page, expected.play, expected.ship, `ship in run ${again - 1}`);
        await waitForAudio('running', `run ${again - 1}`);
        await run.page.keyboard.press('Escape');
        await waitForPicture(run.page, expected.title, null, 'title');
        await run.page.keyboard.press('Escape');
        await run.page.waitForSelector('html[data-ended]', {timeout: WAIT_MS});
        assert.ok(await run.page.locator('#save-demo').isVisible());
        await run.page.keyboard.press(key);
        await startedAgain(again, `title screen after ${key}`);
      }
      // Every run is the program the page loaded first.
      assert.deepEqual(
          run.requests.filter((name) => /\/index\.(wasm|data)$/.test(name)),
          []);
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
  const headers = response.headers();
  delete headers['content-encoding'];
  await route.fulfill({status: response.status(), headers, body});
}

test(
    'a platform error shows a box captioned Error!, then the end; Play again',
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
      // Play again starts the program from start-up: the same error.
      await page.getByRole('button', {name: 'Play again'}).click();
      await box.waitFor({timeout: WAIT_MS});
      assert.match(
          await page.locator('#error-message').textContent(),
          /Not enough frames in bitmap/);
      await page.close();
    });

test('the pages ran without a script error', () => {
  assert.deepEqual(pageErrors, []);
});
