// The browser test: the web build (scripts/web.sh) in Debian's headless
// Chromium, driven with puppeteer-core (tests/web/package-lock.json, put in
// place by scripts/deps.sh web), with build/web served from 127.0.0.1.
//
// It plays as a person would. A cold load: the progress bar from the first
// paint, the game's first frame, the title. A round with the mouse: a click
// starts it (and the sound), shots for a few seconds, Escape ends it, a name
// is typed, Alt+Enter saves the display choice; a reload finds the scores
// kept. The page is installable; with the server stopped a second visit
// reaches the title from the service worker's copy and plays a round; Escape
// on the title ends the game. A download that fails names its file and a
// retry goes on. On a phone-sized touch screen a round is played with touch
// only. A screenshot at each step (build/web-test/screenshots/); no console
// error on the way. Then it runs the recorded rounds' own test
// (tests/replay/replay_test.cpp, built to WebAssembly) in the browser: the
// same scores and checksums as natively; and the round frame's cost.
//
// It reports what the page loads (bytes, and what gzip would send), how soon
// the first frame and the title show, and in the round the time between
// frames (against the display's refresh) and the frame's own cost.
//
// Usage: node tests/web/browser_test.mjs [chromium]
import {execFileSync} from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {fileURLToPath} from 'node:url';

import puppeteer from 'puppeteer-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const webDir = path.join(root, 'build/web');
const testDir = path.join(root, 'build/web-test');
const shotDir = path.join(testDir, 'screenshots');
const chromium = process.argv[2] || '/usr/bin/chromium';
const kFirstFrameGoalMs = 1000;
// The cold first frame is asserted against the goal with room for the
// machine's noise: half the goal on an idle machine, and as many times more
// as the machine has work waiting per core (a shared two-core machine with
// other builds running has ten and more: the same load then takes 2 to 2.5 s).
const kFirstFrameIdleRoom = 1.5;
const machineLoad = () => os.loadavg()[0] / os.cpus().length;
const kTitleGoalMs = 3000;
const kBytesGoal = 12 * 1024 * 1024;

const results = [];
function check(name, ok, detail = '') {
  results.push({name, ok});
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
}
const note = (text) => console.log('     ' + text);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (a) => {
  const s = [...a].sort((x, y) => x - y);
  return s.length ? s[Math.floor(s.length / 2)] : NaN;
};

// --- The server: build/web at /, build/web-test at /test/. It can be stopped
// and started again on the same port, and made to refuse a file once. -------
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.data': 'application/octet-stream'};
const served = new Map();  // the game page's files: path -> bytes (each counted once)
let servedTotal = 0;       // every byte sent, copies included
let refuseOnce = null;     // a path answered once with 503
function handle(req, res) {
  const url = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const file = url.startsWith('/test/') ? path.join(testDir, url.slice(6))
    : path.join(webDir, url === '/' ? 'index.html' : url.slice(1));
  if (url === refuseOnce) {
    refuseOnce = null;
    res.writeHead(503, {'Content-Type': 'text/plain'});
    res.end('refused by the test');
    return;
  }
  if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    res.writeHead(404, {'Content-Type': 'text/plain'});
    res.end('not found');
    return;
  }
  const body = fs.readFileSync(file);
  servedTotal += body.length;
  if (!url.startsWith('/test/')) served.set(url === '/' ? '/index.html' : url, body.length);
  const headers = {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
    'Content-Length': body.length, 'Cache-Control': 'no-store'};
  // The test programs' page is isolated, which gives its clock microseconds.
  if (url.startsWith('/test/') || url.endsWith('.data'))
    Object.assign(headers, {'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp',
      'Cross-Origin-Resource-Policy': 'same-origin'});
  res.writeHead(200, headers);
  res.end(body);
}
let server = null;
let port = 0;
async function startServer() {
  server = http.createServer(handle);
  await new Promise((r) => server.listen(port, '127.0.0.1', r));
  port = server.address().port;
}
async function stopServer() {
  const closed = new Promise((r) => server.close(r));
  server.closeAllConnections();
  await closed;
}
await startServer();
const origin = `http://127.0.0.1:${port}`;

// --- Chromium --------------------------------------------------------------------
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'talmirex-chromium-'));
const browser = await puppeteer.launch({
  executablePath: chromium,
  ignoreDefaultArgs: true,
  pipe: true,
  defaultViewport: {width: 1280, height: 1024},
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-default-apps',
    '--mute-audio', '--window-size=1280,1024', `--user-data-dir=${profile}`],
  protocolTimeout: 120000,
});

// Notes every console error, uncaught exception and failed load of a page.
function watchErrors(page) {
  const errors = [];
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'assert') errors.push('console: ' + m.text());
  });
  page.on('pageerror', (e) => errors.push('exception: ' + (e.message || e)));
  return errors;
}
fs.mkdirSync(shotDir, {recursive: true});
const screenshot = (page, name) => page.screenshot({path: path.join(shotDir, name + '.png')});
// Resolves with the expression's value once it is true, or null when it is
// not within the time.
async function waitFor(page, expression, timeoutMs, pollMs = 50) {
  try {
    const handle = await page.waitForFunction(expression, {timeout: timeoutMs, polling: pollMs});
    return await handle.jsonValue();
  } catch (e) {
    if (e.name === 'TimeoutError') return null;
    throw e;
  }
}

// A point of the game's 640 × 480 picture on the page.
async function pagePoint(page, x, y) {
  const r = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return [r.left, r.top, r.width, r.height];
  });
  return {x: r[0] + (x + 0.5) * r[2] / 640, y: r[1] + (y + 0.5) * r[3] / 480};
}

// How much of the canvas shows the title picture (sampled every 16 pixels).
const reference = 'data:image/jpeg;base64,' + fs.readFileSync(path.join(root, 'resources/jpg/MAINSCREEN.jpg')).toString('base64');
const titleShare = `(async () => {
  if (!window.titleReference) {
    const image = await createImageBitmap(await (await fetch(${JSON.stringify(reference)})).blob());
    const c = new OffscreenCanvas(640, 480).getContext('2d');
    c.drawImage(image, 0, 0);
    window.titleReference = c.getImageData(0, 0, 640, 480).data;
  }
  const canvas = document.getElementById('canvas');
  if (!window.TalmirexPage || !TalmirexPage.frames) return 0;
  const d = canvas.getContext('2d').getImageData(0, 0, 640, 480).data, r = window.titleReference;
  let same = 0, all = 0;
  for (let y = 8; y < 480; y += 16)
    for (let x = 8; x < 640; x += 16, all++) {
      const i = (y * 640 + x) * 4;
      if (Math.abs(d[i] - r[i]) < 40 && Math.abs(d[i + 1] - r[i + 1]) < 40 && Math.abs(d[i + 2] - r[i + 2]) < 40) same++;
    }
  return same / all;
})()`;
// When the title starts to come in over the loading picture, and when it
// has fully arrived (milliseconds since the page was asked for).
async function waitForTitle(page) {
  let began = null;
  const start = Date.now();
  while (Date.now() - start < 30000) {
    const [share, now] = await page.evaluate(`(async () => [await ${titleShare}, performance.now()])()`);
    if (share > 0.25 && began === null) began = now;
    if (share > 0.85) return {began, at: now};
    await sleep(30);
  }
  return null;
}

// A chicken's rust-brown patch that was not there when the round began (the
// scenery has such browns too): its middle, else null; with still = null,
// the cells that have such browns now.
const findChicken = `((still) => {
  const d = document.getElementById('canvas').getContext('2d').getImageData(0, 0, 640, 480).data;
  const cells = new Map();
  for (let y = 20; y < 440; y += 2)
    for (let x = 0; x < 640; x += 2) {
      const i = (y * 640 + x) * 4, r = d[i], g = d[i + 1], b = d[i + 2];
      if (r > 150 && g > 60 && g < 140 && b < 90 && r - g > 60 && r - b > 100) {
        const key = (y >> 4) * 64 + (x >> 4);
        cells.set(key, (cells.get(key) || 0) + 1);
      }
    }
  if (!still) return [...cells.keys()];
  let best = null, most = 6;
  for (const [key, n] of cells) if (n > most && !still.includes(key)) { most = n; best = key; }
  return best === null ? null : [(best % 64) * 16 + 8, Math.floor(best / 64) * 16 + 8];
})`;
// The picture's pixels in a rectangle of the game's picture, as RGB rows.
const pixelsOf = (page, x, y, w, h) => page.evaluate((x, y, w, h) =>
  Array.from(document.getElementById('canvas').getContext('2d').getImageData(x, y, w, h).data)
    .filter((v, i) => i % 4 !== 3), x, y, w, h);
const meanDifference = (a, b) => a.reduce((sum, v, i) => sum + Math.abs(v - b[i]), 0) / a.length;

// Records, before every paint until the game's first frame, what the
// loading part of the page shows: whether it is there, the bytes it says
// have come, its text.
const watchLoading = () => {
  window.loadingSeen = [];
  const look = () => {
    const loading = document.getElementById('loading');
    if (loading) {
      const shown = loading.getClientRects().length > 0 && getComputedStyle(loading).visibility !== 'hidden';
      window.loadingSeen.push({at: performance.now(), shown, bytes: Number(loading.getAttribute('aria-valuenow')),
        text: document.getElementById('status').textContent,
        fill: document.getElementById('fill').getBoundingClientRect().width});
    }
    if (!(window.TalmirexPage && TalmirexPage.frames)) requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
};

// A cold load in a fresh browser context (nothing kept from before): the
// first frame's time, in milliseconds since the page was asked for.
async function coldFirstFrame() {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.goto(origin + '/');
    return await waitFor(page, 'window.TalmirexPage && TalmirexPage.firstFrameAt', 20000);
  } finally {
    await context.close();
  }
}

let failedHard = false;
try {
  const page = (await browser.pages())[0] || (await browser.newPage());
  let errors = watchErrors(page);
  const cdp = await page.createCDPSession();

  // TALMIREX_WEB_TEST=replays runs only the recorded rounds, =phone only
  // the round on a phone.
  const only = process.env.TALMIREX_WEB_TEST || '';
  if (only === 'phone') await phoneRound();
  game: {
  if (only) break game;
  // --- 1. A cold load: progress from the first paint, the first frame, the title --
  served.clear();
  await page.evaluateOnNewDocument(watchLoading);
  await page.goto(origin + '/');
  const title = await waitForTitle(page);
  const startup = await page.evaluate('[TalmirexPage.dataAt, TalmirexPage.firstFrameAt, TalmirexPage.frames, loadingSeen, ' +
                                      'TalmirexPage.marks]');
  const [dataAt, firstFrameAt, framesBeforeTitle, seen, marks] = startup;
  check('the title shows', title !== null);
  const beforeFrame = seen.filter((s) => s.at <= firstFrameAt);
  const firstSeen = beforeFrame[0];
  const counting = beforeFrame.filter((s) => s.shown && s.bytes > 0 && /of [\d.]+ MB/.test(s.text));
  check('the progress bar shows from the first paint and counts the bytes before the first frame',
    !!firstSeen && firstSeen.shown && counting.length > 0,
    `${beforeFrame.length} paints before the first frame; first: "${firstSeen?.text}"; ` +
    `last: "${beforeFrame.at(-1)?.text}" (${beforeFrame.at(-1)?.bytes} bytes)`);
  check('the progress bar is gone at the title', !(await page.evaluate(
    'document.getElementById("loading").getClientRects().length > 0')));
  const files = [...served.entries()];
  const loadedBytes = files.reduce((sum, [, n]) => sum + n, 0);
  const gzipBytes = files.reduce((sum, [name, n]) => {
    const z = zlib.gzipSync(fs.readFileSync(path.join(webDir, name.slice(1))), {level: 9}).length;
    return sum + Math.min(n, z);
  }, 0);
  check(`the page and everything it loads stay under ${kBytesGoal} bytes`, loadedBytes < kBytesGoal,
        `${loadedBytes} bytes (${(loadedBytes / 1048576).toFixed(2)} MiB) in ${files.length} files; a server that ` +
        `compresses would send ${gzipBytes} bytes`);
  note(`data unpacked at ${Math.round(dataAt)} ms, first frame at ${Math.round(firstFrameAt)} ms, ` +
       `${framesBeforeTitle} frames before the title`);
  note(`GOAL title within ${kTitleGoalMs} ms: the title comes in ${Math.round(title?.began)} ms and has ` +
       `fully arrived ${Math.round(title?.at)} ms after the page was asked for`);
  await screenshot(page, '1-title');

  // The first frame of two more cold loads, each in a fresh context.
  const firstFrames = [firstFrameAt];
  for (let i = 0; i < 2; i++) firstFrames.push(await coldFirstFrame());
  const firstFrame = median(firstFrames);
  const load = machineLoad();
  const allowed = kFirstFrameGoalMs * kFirstFrameIdleRoom * Math.max(1, load);
  check(`the game's first frame within ${kFirstFrameGoalMs} ms of asking for the page on a cold load, with room ` +
        `for the machine's noise`, firstFrame <= allowed,
        `median ${Math.round(firstFrame)} ms of ${firstFrames.map(Math.round).join(', ')} ms; ` +
        `${load.toFixed(1)} tasks waiting per core, so at most ${Math.round(allowed)} ms`);
  note('where the first cold load\'s time went (ms since the page was asked for): ' +
       Object.entries(marks).map(([step, at]) => `${step} ${Math.round(at)}`).join(', '));

  // --- 2. Installable: Chromium's own check ----------------------------------------
  const worker = await waitFor(page, `navigator.serviceWorker.ready.then((r) => !!r.active)`, 30000, 200);
  check('the service worker keeps the game', !!worker);
  const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
  check('Chromium finds the page installable', installabilityErrors.length === 0,
        installabilityErrors.map((e) => e.errorId).join(', '));

  // --- 3. Click to start a round; the click also turns the sound on ------------
  // A click while the title's strips still settle only ends their arrival,
  // as it does natively: a player then clicks again.
  const click = async (x, y, button = 'left') => {
    const p = await pagePoint(page, x, y);
    await page.mouse.click(p.x, p.y, {button});
  };
  const startRound = async () => {
    await click(400, 300);
    let inRound = await waitFor(page, 'TalmirexPage.pointerWanted', 3000);
    if (!inRound) {
      await click(400, 300);
      inRound = await waitFor(page, 'TalmirexPage.pointerWanted', 15000);
    }
    return !!inRound;
  };
  check('a click on the title starts a round', await startRound());
  // The browser resumes the audio a moment after the click.
  await waitFor(page, 'Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === "running"', 3000);
  const audio = await page.evaluate('Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"');
  check('the first click turns the sound on', audio === 'running', `audio context ${audio}`);
  const pointerLocked = await page.evaluate('document.pointerLockElement === document.getElementById("canvas")');
  note(`pointer lock in the round: ${pointerLocked ? 'held' : 'asked for, not granted by headless Chromium'}`);

  // --- 4. Shoot for a few seconds --------------------------------------------------
  await sleep(2500);  // the round's opening
  const refresh = await page.evaluate(`new Promise((resolve) => {
    const t = [];
    const step = (now) => { t.push(now); if (t.length < 61) requestAnimationFrame(step); else resolve(t); };
    requestAnimationFrame(step);
  })`);
  const refreshMs = median(refresh.slice(1).map((t, i) => t - refresh[i]));
  await page.evaluate('TalmirexPage.timings = []');
  // Aims as a player would, at a chicken, else somewhere in the sky. Under
  // the pointer lock the crosshair follows the mouse's movements: it is
  // pushed into the bottom left corner once, then moved from where it is.
  const locked = await page.evaluate('document.pointerLockElement !== null');
  const moveTo = async (x, y) => {
    const p = await pagePoint(page, x, y);
    await page.mouse.move(p.x, p.y);
  };
  if (locked) for (let i = 0; i < 2; i++) {
    await moveTo(639, 0);
    await moveTo(0, 479);
  }
  await moveTo(320, 200);
  const still = await page.evaluate(findChicken + '(null)');
  let seed = 12345;
  const random = (n) => ((seed = (seed * 1103515245 + 12345) % 2147483648) % n);
  let aimed = 0;
  for (let shot = 0; shot < 48; shot++) {
    if (shot % 8 === 7) {
      await page.mouse.down({button: 'right'});
      await page.mouse.up({button: 'right'});
    } else {
      const target = await page.evaluate(findChicken + `(${JSON.stringify(still)})`);
      if (target) aimed++;
      const [x, y] = target || [60 + random(520), 20 + random(200)];
      await moveTo(x, y);
      await page.mouse.down();
      await page.mouse.up();
    }
    await sleep(150);
  }
  note(`${aimed} of 42 shots aimed at a chicken`);
  const timings = await page.evaluate('TalmirexPage.timings');
  await screenshot(page, '2-round');
  const intervals = timings.slice(1).map((t, i) => t[1] - timings[i][1]);
  const costs = timings.filter((t) => t[0] > 0 && t[1] >= t[0]).map((t) => t[1] - t[0]);
  const intervalMedian = median(intervals), costMedian = median(costs);
  check('frames are shown during the round', timings.length > 30, `${timings.length} frames`);
  note(`GOAL keeping up with the display: median ${intervalMedian.toFixed(2)} ms between frames, ` +
       `display refresh ${refreshMs.toFixed(2)} ms`);
  note(`round frame's own cost in the browser: median ${costMedian.toFixed(2)} ms, ` +
       `90th percentile ${[...costs].sort((a, b) => a - b)[Math.floor(costs.length * 0.9)]?.toFixed(2)} ms`);
  fs.writeFileSync(path.join(testDir, 'round-frame-cost-ms.txt'), costMedian.toFixed(3) + '\n');

  // --- 5. Escape ends the round (a second press where the first only let the
  // pointer go, as browsers do under pointer lock) -----------------------------
  const escapeRound = async () => {
    for (let i = 0; i < 2 && (await page.evaluate('TalmirexPage.pointerWanted')); i++) {
      await page.keyboard.press('Escape');
      await sleep(400);
    }
    return !(await page.evaluate('TalmirexPage.pointerWanted'));
  };
  check('Escape ends the round', await escapeRound());
  await sleep(1500);
  await screenshot(page, '3-score');

  // --- 6. A name where one is asked for; the table is kept in IndexedDB ---------
  await sleep(4000);
  await page.keyboard.type('WEB');
  await page.keyboard.press('Enter');
  await sleep(1000);
  await screenshot(page, '4-name');
  const scorePath = '/libsdl/talmirex/score.sav';
  const folder = `(() => { const out = {}; try { for (const f of FS.readdir('/libsdl/talmirex'))
    if (f !== '.' && f !== '..') out[f] = Array.from(FS.readFile('/libsdl/talmirex/' + f)); } catch (e) {} return out; })()`;
  const saved = await waitFor(page, `(() => { try { return TalmirexPage.saves > 0 && Array.from(FS.readFile("${scorePath}")); }
                                              catch (e) { return null; } })()`, 10000);
  const named = saved && Buffer.from(saved).includes('WEB');
  note(`the round's score ${named ? 'entered the table as WEB' : 'did not enter the table (no file to keep)'}`);
  // Alt+Enter switches full screen (or tries: a headless browser may refuse)
  // and saves the choice in settings.cfg, so the folder has that file at least.
  const savesBefore = await page.evaluate('TalmirexPage.saves');
  await page.keyboard.down('Alt');
  await page.keyboard.press('Enter');
  await page.keyboard.up('Alt');
  const settingsSaved = await waitFor(page,
    `TalmirexPage.saves > ${savesBefore} && FS.analyzePath('/libsdl/talmirex/settings.cfg').exists`, 5000);
  check('Alt+Enter saves the display choice into the browser\'s storage', !!settingsSaved);
  await sleep(500);
  const before = await page.evaluate(folder);

  // --- 7. Reload: the same table comes back -------------------------------------------
  await page.goto(origin + '/');
  const titleAgain = await waitForTitle(page);
  const after = await page.evaluate(folder);
  check('after a reload the player\'s folder (scores, settings) is the same',
    'settings.cfg' in after && JSON.stringify(after) === JSON.stringify(before), Object.keys(after).join(', ') || 'empty');
  check('after a reload the title shows again', titleAgain !== null);
  await screenshot(page, '5-reloaded');

  // --- 8. The server stopped: the second visit comes from the kept copy --------------
  await stopServer();
  await page.goto(origin + '/');
  const offlineTitle = await waitForTitle(page);
  check('with the server stopped the page reaches the title', offlineTitle !== null);
  const offlineRound = offlineTitle !== null && await startRound();
  if (offlineRound) {
    for (let shot = 0; shot < 6; shot++) {
      await click(100 + 80 * shot, 150);
      await sleep(150);
    }
    await click(320, 240, 'right');
  }
  check('with the server stopped a round plays and ends', offlineRound && await escapeRound());
  await screenshot(page, '6-offline');
  await sleep(5000);  // the score screen, and the table where it asks for a name
  await page.keyboard.press('Enter');
  await startServer();

  // --- 9. Escape on the title leaves the game; the page says so -----------------
  await page.goto(origin + '/');
  await waitForTitle(page);
  await page.keyboard.press('Escape');
  const ended = await waitFor(page, 'document.getElementById("notice").style.display === "block" && ' +
                                    'document.getElementById("notice").textContent', 15000);
  check('Escape on the title ends the game and the page says so', !!ended, ended || '');
  await screenshot(page, '7-ended');
  check('no console error in the game\'s page', errors.length === 0, errors.slice(0, 5).join(' | '));

  // --- 10. A download that fails names its file; trying again goes on -------------
  {
    const context = await browser.createBrowserContext();
    const failing = await context.newPage();
    const data = [...served.keys()].find((name) => name.endsWith('.data'));
    refuseOnce = data;
    await failing.goto(origin + '/');
    const said = await waitFor(failing, 'document.getElementById("notice").style.display === "block" && ' +
                                        'document.getElementById("notice").textContent', 20000);
    check('a download that fails names its file and offers a retry',
      !!said && said.includes(data.slice(1)) && /Try again/.test(said), said || 'nothing said');
    await screenshot(failing, '8-failed');
    const retry = await failing.$('#notice button');
    if (retry) await retry.click();
    check('trying again loads the game', (await waitForTitle(failing)) !== null);
    await context.close();
  }

  // --- 11. A phone: touch only -----------------------------------------------------------
  await phoneRound();
  }

  // --- 12. The recorded rounds in the browser -------------------------------------------
  if (only === 'phone') throw null;
  errors.length = 0;
  await page.goto(origin + '/test/run.html?program=talmirex_replays&arg=' +
                  encodeURIComponent('--gtest_filter=Rounds/ReplayRoundTest.*:ReplayRestartTest.*'));
  const output = await waitFor(page, `(() => { const t = document.getElementById('output').textContent;
                                               return /\\[==========\\] \\d+ tests? from .* ran/.test(t) ? t : null; })()`,
                               900000, 500);
  const passed = output && /\[ {2}PASSED {2}\] (\d+) test/.exec(output);
  check('the recorded rounds replay in the browser to their scores and checksums',
    !!output && !!passed && !/\[ {2}FAILED {2}\]/.test(output), passed ? `${passed[1]} tests passed` : 'did not finish');
  if (output) {
    fs.writeFileSync(path.join(testDir, 'replays.txt'), output);
    for (const line of output.split('\n')) if (/^\[ {7}OK \]|FAILED|Failure|checksum/.test(line)) note(line);
  }
  check('no console error in the replays\' page', errors.length === 0, errors.slice(0, 5).join(' | '));

  // --- 13. The round frame's own cost: the same program over the same recorded
  // round in the browser and natively (bench/round_frame_cost.cpp) -----------
  errors.length = 0;
  await page.goto(origin + '/test/run.html?program=talmirex_round_frame_cost&arg=/tests/replay/rounds/full_round.txt');
  const webCost = await waitFor(page, `(() => { const m = /round frames (\\d+) median_us ([\\d.]+) trimmed_mean_us ([\\d.]+)/
                                                .exec(document.getElementById('output').textContent); return m && m.slice(1).map(Number); })()`,
                                300000, 500);
  check('the round frame\'s cost is measured in the browser', !!webCost);
  check('no console error in the frame cost\'s page', errors.length === 0, errors.slice(0, 5).join(' | '));
  const native = path.join(root, 'build/web-native/bench/talmirex_round_frame_cost');
  if (webCost && fs.existsSync(native)) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'talmirex-frame-cost-'));
    fs.symlinkSync(path.join(root, 'resources/data.dat'), path.join(folder, 'data.dat'));
    const line = execFileSync(native, [path.join(root, 'tests/replay/rounds/full_round.txt'), folder],
                              {env: {...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy'},
                               stdio: ['ignore', 'pipe', 'ignore']}).toString();
    fs.rmSync(folder, {recursive: true, force: true});
    const m = /round frames (\d+) median_us ([\d.]+) trimmed_mean_us ([\d.]+)/.exec(line);
    if (m) {
      const nativeCost = m.slice(1).map(Number);
      note(`GOAL round frame's own cost at most 3x native: browser median ${webCost[1]} us, mean ` +
           `${webCost[2]} us; native median ${nativeCost[1]} us, mean ${nativeCost[2]} us ` +
           `(${webCost[0]} frames of full_round): ${(webCost[2] / nativeCost[2]).toFixed(2)}x`);
    }
  } else if (webCost) {
    note(`round frame's own cost in the browser: median ${webCost[1]} us, mean ${webCost[2]} us ` +
         '(no native figure: build the bench target talmirex_round_frame_cost in build/web-native)');
  }
} catch (e) {
  if (e !== null) {
    failedHard = true;
    console.log('FAIL the browser test stopped: ' + (e.stack || e));
  }
} finally {
  await browser.close().catch(() => {});
  if (server.listening) await stopServer();
  try {
    fs.rmSync(profile, {recursive: true, force: true, maxRetries: 5});
  } catch (e) {}
}

// A round on a phone's screen (844 × 390, touch), in a fresh context: the
// page's touch buttons and name field, and the game's own touch play.
async function phoneRound() {
  const context = await browser.createBrowserContext();
  try {
    const phone = await context.newPage();
    const errors = watchErrors(phone);
    await phone.setViewport({width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 1});
    const touch = await phone.createCDPSession();
    await phone.goto(origin + '/');
    // This player's table ends at 0, so whatever the taps score enters it
    // and the name is asked for (a score equal to the lowest enters): the
    // name field is tested however well the taps aim on a busy machine.
    // The file goes into the browser's storage as the game keeps it, and
    // the page is asked again to read it.
    if (await waitForTitle(phone)) {
      const rows = ['Quar', 'Blip', 'Tomsil', 'Ferul', 'MOSKAT'].map((n) => `${n.length}${n}10`).join('');
      const file = Buffer.concat([Buffer.from(rows, 'latin1'), crypto.createHash('md5').update(rows, 'latin1').digest()]);
      await phone.evaluate((bytes) => new Promise((resolve) => {
        try { FS.mkdir('/libsdl/talmirex'); } catch (e) { /* there already */ }
        FS.writeFile('/libsdl/talmirex/score.sav', new Uint8Array(bytes));
        FS.syncfs(false, resolve);
      }), [...file]);
      await phone.reload();
    }
    const title = await waitForTitle(phone);
    check('on a phone the title shows', title !== null);
    // The page: touch buttons of a finger's size beside the whole picture, no scroll.
    const layout = await phone.evaluate(() => {
      const box = (id) => document.getElementById(id).getBoundingClientRect();
      const canvas = box('canvas');
      const buttons = ['end-round', 'boss', 'mute', 'pad-fullscreen'].map(box);
      return {touch: document.documentElement.classList.contains('touch'), canvas: [canvas.left, canvas.top,
        canvas.width, canvas.height], buttons: buttons.map((b) => [b.left, b.top, b.width, b.height]),
        scrolls: document.scrollingElement.scrollHeight > innerHeight || document.scrollingElement.scrollWidth > innerWidth,
        touchAction: getComputedStyle(document.getElementById('stage')).touchAction, width: innerWidth, height: innerHeight};
    });
    const [cx, cy, cw, ch] = layout.canvas;
    const inside = (b) => b[0] >= 0 && b[1] >= 0 && b[0] + b[2] <= layout.width + 0.5 && b[1] + b[3] <= layout.height + 0.5;
    const overlaps = (a, b) => a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];
    check('on a phone the picture is letterboxed whole, as large as fits beside the buttons',
      inside(layout.canvas) && Math.abs(cw / ch - 4 / 3) < 0.01 && ch >= layout.height - 1,
      `picture ${Math.round(cw)} × ${Math.round(ch)} at ${Math.round(cx)}, ${Math.round(cy)} of ${layout.width} × ${layout.height}`);
    check('on a phone the page shows finger-sized buttons beside the picture, and does not scroll or zoom',
      layout.touch && layout.buttons.every((b) => b[2] >= 44 && b[3] >= 44 && inside(b) && !overlaps(b, layout.canvas)) &&
      !layout.scrolls && layout.touchAction === 'none',
      `buttons ${layout.buttons.map((b) => `${Math.round(b[2])} × ${Math.round(b[3])} at ${Math.round(b[0])}, ` +
                                           `${Math.round(b[1])}`).join('; ')}; touch-action ${layout.touchAction}; ` +
      `${layout.scrolls ? 'scrolls' : 'no scroll'}`);
    await screenshot(phone, '9-phone-title');

    const tapAt = async (x, y) => {
      const p = await pagePoint(phone, x, y);
      await phone.touchscreen.tap(p.x, p.y);
    };
    const inRound = () => phone.evaluate('TalmirexPage.pointerWanted');
    await tapAt(400, 300);
    let started = await waitFor(phone, 'TalmirexPage.pointerWanted', 3000);
    if (!started) {
      await tapAt(400, 300);
      started = await waitFor(phone, 'TalmirexPage.pointerWanted', 15000);
    }
    check('on a phone a tap starts a round', !!started);
    await sleep(2500);  // the round's opening
    // The shells row at the bottom of the picture, full.
    const shells = [0, 440, 640, 40];
    const fullShells = await pixelsOf(phone, ...shells);
    // Eight taps into the sky, where nothing changes the magazine: it is empty after.
    for (let shot = 0; shot < 8; shot++) {
      await tapAt(200 + 30 * shot, 30);
      await sleep(200);
    }
    const emptyShells = await pixelsOf(phone, ...shells);
    // Two fingers at once reload. The browser's emulation lands them one
    // after the other: on a busy machine the game may take them apart (a
    // shot into the empty magazine), and the player tries again.
    const a = await pagePoint(phone, 250, 200), b = await pagePoint(phone, 390, 200);
    let reloadedShells = emptyShells, tries = 0;
    while (tries < 3 && meanDifference(fullShells, reloadedShells) > 0.5) {
      tries++;
      await touch.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: a.x, y: a.y, id: 1}, {x: b.x, y: b.y, id: 2}]});
      await sleep(60);
      await touch.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
      for (let i = 0; i < 15 && meanDifference(fullShells, reloadedShells = await pixelsOf(phone, ...shells)) > 0.5; i++)
        await sleep(100);
    }
    check('on a phone eight taps empty the magazine and a two-finger tap reloads it',
      meanDifference(fullShells, emptyShells) > 2 && meanDifference(fullShells, reloadedShells) < meanDifference(fullShells, emptyShells) / 3,
      `shells row differs from full by ${meanDifference(fullShells, emptyShells).toFixed(1)} when empty, ` +
      `${meanDifference(fullShells, reloadedShells).toFixed(1)} after ${tries} two-finger tap${tries > 1 ? 's' : ''}`);
    // A finger held at the right edge scrolls the landscape.
    const hills = [0, 300, 640, 100];
    const beforeHold = await pixelsOf(phone, ...hills);
    await sleep(600);
    const unheld = await pixelsOf(phone, ...hills);
    const edge = await pagePoint(phone, 636, 240);
    await touch.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: edge.x, y: edge.y, id: 3}]});
    await sleep(600);
    const held = await pixelsOf(phone, ...hills);
    await touch.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    check('on a phone a finger held at the edge scrolls the landscape',
      meanDifference(held, beforeHold) > Math.max(3, 2 * meanDifference(unheld, beforeHold)),
      `the hills change by ${meanDifference(held, beforeHold).toFixed(1)} in 0.6 s held, ` +
      `${meanDifference(unheld, beforeHold).toFixed(1)} in 0.6 s without`);
    // More taps, each at a chicken as soon as one shows.
    const still = await phone.evaluate(findChicken + '(null)');
    let aimed = 0;
    const until = Date.now() + 30000;
    for (let shot = 0; Date.now() < until && (await inRound()); shot++) {
      if (shot % 8 === 7) {
        await touch.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: a.x, y: a.y, id: 4}, {x: b.x, y: b.y, id: 5}]});
        await touch.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
        await sleep(300);
        continue;
      }
      let target = null;
      for (let look = 0; look < 20 && !target; look++) {
        target = await phone.evaluate(findChicken + `(${JSON.stringify(still)})`);
        if (!target) await sleep(50);
      }
      if (target) aimed++;
      // Else somewhere in the sky, always inside the picture (beside it are
      // the page's buttons: the boss key would hide the round).
      await tapAt(...(target || [100 + (11 * shot) % 440, 100]));
      await sleep(150);
    }
    note(`${aimed} taps on the phone aimed at a chicken`);
    await screenshot(phone, '10-phone-round');
    // The page's button ends the round.
    const endRound = await phone.$('#end-round');
    await endRound.tap();
    check('on a phone the end-of-round button ends the round', !!(await waitFor(phone, '!TalmirexPage.pointerWanted', 3000)));
    // The name: through the page's field, as a phone's keyboard types.
    const field = await waitFor(phone, 'getComputedStyle(document.getElementById("name-entry")).display !== "none"', 15000);
    check('on a phone the name field comes up when the game asks for a name', !!field);
    if (field) {
      await (await phone.$('#name')).tap();
      for (const c of 'TAP') await phone.keyboard.sendCharacter(c);  // as a phone's keyboard types: text, no keys
      await phone.keyboard.press('Enter');
    }
    await sleep(1000);
    await screenshot(phone, '11-phone-name');
    // A tap leaves the table for the title, which keeps it.
    check('on a phone the name field goes when the name is entered',
      !!(await waitFor(phone, 'getComputedStyle(document.getElementById("name-entry")).display === "none"', 3000)));
    // (A tap while the table still arrives only ends its arrival, as a click does.)
    let table = null;
    for (let i = 0; i < 4 && !table; i++) {
      await sleep(1500);
      await tapAt(320, 240);
      table = await waitFor(phone, `(() => { try { const t = new TextDecoder('latin1').decode(
        FS.readFile('/libsdl/talmirex/score.sav')); return t.includes('TAP') && t; } catch (e) { return null; } })()`,
                            4000);
    }
    const kept = table && await waitFor(phone, 'TalmirexPage.saves > 0', 5000);
    check('on a phone a name typed through the field lands in the table, kept in the browser', !!table && !!kept,
          (table || await phone.evaluate(`(() => { try { return 'saved: ' + new TextDecoder('latin1').decode(
            FS.readFile('/libsdl/talmirex/score.sav')); } catch (e) { return 'nothing saved'; } })()`))
            .replace(/[^ -~]/g, '.').slice(0, 60));
    check('no console error in the phone\'s page', errors.length === 0, errors.slice(0, 5).join(' | '));
  } finally {
    await context.close();
  }
}

const failed = results.filter((r) => !r.ok).length + (failedHard ? 1 : 0);
console.log(`${results.length - failed + (failedHard ? 1 : 0)} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
