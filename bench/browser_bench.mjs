// node bench/browser_bench.mjs [--rounds N] [--results FILE]: the browser
// build's page beside a minimal page (bench/minimal.html, one 320 x 200
// picture put on a canvas every animation frame), each in a Chromium of
// its own at 1280 x 800, both at the same time, in rounds that alternate
// which starts first. Measured from outside the pages, as a player meets
// them: from the navigation to the frame that shows the title (the
// minimal page: its first picture), and the CPU of all of each browser's
// processes on the still title and in a stretch of play with a player's
// keys, which the minimal page gets too. Prints the table and writes it,
// with each round, to FILE (make bench: bench/browser-results.md).
//
// ZELMARIS_WEB_DIR names the folder served (default build-web/dist/).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {serve} from '../platform/web/serve.mjs';
import {launchOptions, webDir} from '../tests/web/browser.mjs';
import {chromium} from '../tests/web/node_modules/playwright-core/index.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const VIEWPORT = {width: 1280, height: 800};
const SETTLE_MS = 1000;
const STILL_MS = 8000;
const PLAY_MS = 10000;
const WARP_IN_MS = 1500;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Runs in each page before its script: the moment of the first frame
// after a picture that is not all black went onto a canvas.
function watchFirstPicture() {
  window.benchShown = null;
  let seen = false;
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function(image, ...rest) {
    put.call(this, image, ...rest);
    if (seen) return;
    const bytes = image.data;
    for (let i = 0; i < bytes.length; i += 4) {
      if (bytes[i] | bytes[i + 1] | bytes[i + 2]) {
        seen = true;
        requestAnimationFrame(() => (window.benchShown = performance.now()));
        return;
      }
    }
  };
}

// Every process's parent and CPU ticks so far, from /proc.
function processes() {
  const all = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
    } catch {
      continue;  // ended meanwhile
    }
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    all.set(Number(name), {
      parent: Number(fields[1]),
      ticks: Number(fields[11]) + Number(fields[12]),
    });
  }
  return all;
}

const childrenOf = (pid, all = processes()) =>
    [...all].filter(([, p]) => p.parent === pid).map(([child]) => child);

// User plus system seconds of processes and all their descendants: what
// the whole browser costs.
function treeCpuSeconds(roots) {
  const all = processes();
  let ticks = 0;
  for (const stack = [...roots]; stack.length;) {
    const pid = stack.pop();
    ticks += all.get(pid)?.ticks || 0;
    stack.push(...childrenOf(pid, all));
  }
  return ticks / 100;  // USER_HZ
}

// A browser with one page, to be loaded from `url`; `pids` are the
// browser's own processes, children of this one, found as those that the
// launch added.
async function open(url) {
  const before = new Set(childrenOf(process.pid));
  const browser = await chromium.launch(launchOptions());
  const pids = childrenOf(process.pid).filter((pid) => !before.has(pid));
  const context =
      await browser.newContext({viewport: VIEWPORT, serviceWorkers: 'block'});
  const page = await context.newPage();
  await page.addInitScript(watchFirstPicture);
  return {browser, page, pids, url};
}

async function shownMs(side) {
  await side.page.goto(side.url);
  await side.page.waitForFunction(() => window.benchShown !== null, null,
                                  {timeout: 20000, polling: 10});
  return side.page.evaluate(() => window.benchShown);
}

// CPU seconds per second of each browser while `during` runs.
async function cpuOf(sides, during) {
  const start = performance.now();
  const before = sides.map((s) => treeCpuSeconds(s.pids));
  await during();
  const wall = (performance.now() - start) / 1000;
  return sides.map((s, i) => (treeCpuSeconds(s.pids) - before[i]) / wall);
}

// A player's while on every page at once: runs left and right, fires,
// and presses Space now and then so that a game lost meanwhile starts
// again.
async function play(pages, ms) {
  const end = performance.now() + ms;
  const all = (f) => Promise.all(pages.map(f));
  for (let round = 0; performance.now() < end; round++) {
    const side = round % 2 ? 'KeyA' : 'KeyS';
    await all((p) => p.keyboard.down(side));
    for (let shot = 0; shot < 4; shot++) {
      await all((p) => p.keyboard.press('Enter', {delay: 40}));
      await sleep(40);
    }
    await all((p) => p.keyboard.up(side));
    if (round % 8 === 7) await all((p) => p.keyboard.press('Space'));
  }
}

async function round(index, gameUrl, minimalUrl) {
  const order = index % 2 ? [minimalUrl, gameUrl] : [gameUrl, minimalUrl];
  const opened = [await open(order[0]), await open(order[1])];
  const [game, minimal] = index % 2 ? [opened[1], opened[0]] : opened;
  try {
    const sides = index % 2 ? [minimal, game] : [game, minimal];
    const loads = await Promise.all(sides.map(shownMs));
    const [gameMs, minimalMs] = index % 2 ? [loads[1], loads[0]] : loads;
    await sleep(SETTLE_MS);
    const [titleCpu, minimalStill] =
        await cpuOf([game, minimal], () => sleep(STILL_MS));
    await Promise.all([game, minimal].map((s) => s.page.keyboard.press('Space')));
    await sleep(WARP_IN_MS);
    const [playCpu, minimalPlay] = await cpuOf(
        [game, minimal], () => play([game.page, minimal.page], PLAY_MS));
    return {gameMs, minimalMs, titleCpu, minimalStill, playCpu, minimalPlay};
  } finally {
    await Promise.all(opened.map((s) => s.browser.close()));
  }
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] :
                             (sorted[middle - 1] + sorted[middle]) / 2;
}

// "1.23x (1.10-1.40)": the median of the rounds' ratios and their range.
function ratio(rounds, game, reference) {
  const ratios = rounds.map((r) => r[game] / r[reference]);
  const f = (x) => x.toFixed(2);
  return `${f(median(ratios))}x (${f(Math.min(...ratios))}-` +
      `${f(Math.max(...ratios))})`;
}

function table(rounds) {
  const m = (key, digits) => median(rounds.map((r) => r[key])).toFixed(digits);
  const rows = [
    ['Load to the title on screen, over the minimal page\'s first picture',
     ratio(rounds, 'gameMs', 'minimalMs'), `${m('gameMs', 0)} ms vs ` +
         `${m('minimalMs', 0)} ms`, '<= 2x', 2, 'gameMs', 'minimalMs'],
    ['CPU on the still title, over the animating minimal page',
     ratio(rounds, 'titleCpu', 'minimalStill'),
     `${m('titleCpu', 3)} vs ${m('minimalStill', 3)}`, '<= 0.3x', 0.3,
     'titleCpu', 'minimalStill'],
    ['CPU in play with a player\'s keys, over the minimal page',
     ratio(rounds, 'playCpu', 'minimalPlay'),
     `${m('playCpu', 3)} vs ${m('minimalPlay', 3)}`, '<= 0.6x', 0.6,
     'playCpu', 'minimalPlay'],
  ];
  let text = '| Measure | Median (range) | Game vs minimal, medians | Goal | Met |\n' +
      '|---|---|---|---|---|\n';
  for (const [what, r, figures, goal, most, game, reference] of rows) {
    const met = median(rounds.map((x) => x[game] / x[reference])) <= most;
    text += `| ${what} | ${r} | ${figures} | ${goal} | ${met ? 'yes' : '**NO**'} |\n`;
  }
  return text;
}

function roundsTable(rounds) {
  let text = '| Round | Started first | Load, ms (game, minimal) | ' +
      'CPU still title (game, minimal) | CPU in play (game, minimal) |\n' +
      '|---|---|---|---|---|\n';
  rounds.forEach((r, i) => {
    text += `| ${i + 1} | ${i % 2 ? 'minimal' : 'game'} | ` +
        `${r.gameMs.toFixed(0)}, ${r.minimalMs.toFixed(0)} | ` +
        `${r.titleCpu.toFixed(3)}, ${r.minimalStill.toFixed(3)} | ` +
        `${r.playCpu.toFixed(3)}, ${r.minimalPlay.toFixed(3)} |\n`;
  });
  return text;
}

function write(file, rounds, load) {
  const when = new Date().toISOString().slice(0, 16).replace('T', ' ');
  const text = '# Browser build: load and CPU\n\n' +
      `Written by \`make bench\` (bench/browser_bench.mjs) on ${when} UTC, ` +
      `on a machine with ${os.cpus().length} cores, load average ` +
      `${load} at the start (the machine runs other work besides). ` +
      'The game\'s page (build-web/dist, served on ' +
      '127.0.0.1) and bench/minimal.html, a page that puts one 320x200 ' +
      'picture on a canvas every animation frame, each in a headless ' +
      'Chromium of its own with a 1280x800 viewport, at the same time, in ' +
      `${rounds.length} rounds that alternate which starts first. CPU is ` +
      'the CPU seconds per wall second of all of a browser\'s processes: ' +
      `${STILL_MS / 1000} s on the still title, ${PLAY_MS / 1000} s of play ` +
      'with a player\'s keys (sent to both pages). A ratio is the median of ' +
      'the rounds\' ratios, with their range.\n\n' + table(rounds) +
      '\n## Rounds\n\n' + roundsTable(rounds);
  fs.writeFileSync(file, text);
}

async function main(args) {
  let rounds = 5;
  let results = null;
  for (let i = 0; i < args.length; i++) {
    if (args[i] === '--rounds') rounds = Number(args[++i]);
    else if (args[i] === '--results') results = args[++i];
  }
  const load = os.loadavg().map((x) => x.toFixed(2)).join(' ');
  const server = await serve(webDir);
  const reference = await serve(here);
  const port = (s) => s.address().port;
  const gameUrl = `http://127.0.0.1:${port(server)}/`;
  const minimalUrl = `http://127.0.0.1:${port(reference)}/minimal.html`;
  const done = [];
  try {
    for (let i = 0; i < rounds; i++) {
      done.push(await round(i, gameUrl, minimalUrl));
      console.log(`round ${i + 1}: ${JSON.stringify(done.at(-1))}`);
    }
  } finally {
    server.close();
    reference.close();
  }
  console.log('\n' + table(done));
  if (results) write(results, done, load);
}

main(process.argv.slice(2)).catch((error) => {
  console.error(`browser bench: ${error.message}`);
  process.exit(1);
});
