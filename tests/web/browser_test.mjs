// The browser test: the web build (scripts/web.sh) in headless Chromium,
// driven through the DevTools protocol over a pipe (a small client of our
// own, so nothing is fetched), with build/web served from 127.0.0.1.
//
// It plays as a person would: loads the page and waits for the title, clicks
// to start a round, shoots for a few seconds, ends the round with Escape,
// types a name, reloads and finds the score file kept; a screenshot at each
// step (build/web-test/screenshots/); no console error on the way. Then it
// runs the recorded rounds' own test (tests/replay/replay_test.cpp, built to
// WebAssembly) in the browser: the same scores and checksums as natively.
//
// It reports what the page loads (bytes), how soon the title shows, and in
// the round the time between frames (against the display's refresh in the
// same page) and the frame's own cost (from the game getting its turn back
// to its next frame shown).
//
// Usage: node tests/web/browser_test.mjs [chromium]
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const webDir = path.join(root, 'build/web');
const testDir = path.join(root, 'build/web-test');
const shotDir = path.join(testDir, 'screenshots');
const chromium = process.argv[2] || '/usr/bin/chromium';
const kTitleGoalMs = 3000;
const kBytesGoal = 12 * 1024 * 1024;

const results = [];
function check(name, ok, detail = '') {
  results.push({name, ok});
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (a) => {
  const s = [...a].sort((x, y) => x - y);
  return s.length ? s[Math.floor(s.length / 2)] : NaN;
};

// --- The server: build/web at /, build/web-test at /test/, the title
// picture at /reference/ (the test's own, not counted as the page's) -------
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.png': 'image/png', '.jpg': 'image/jpeg', '.data': 'application/octet-stream'};
let servedBytes = 0;
const server = http.createServer((req, res) => {
  const url = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  let file;
  let counted = true;
  if (url.startsWith('/test/')) file = path.join(testDir, url.slice(6));
  else if (url.startsWith('/reference/')) {
    file = path.join(root, 'resources/jpg', path.basename(url));
    counted = false;
  } else file = path.join(webDir, url === '/' ? 'index.html' : url.slice(1));
  if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    res.writeHead(404, {'Content-Type': 'text/plain'});
    res.end('not found');
    return;
  }
  const body = fs.readFileSync(file);
  if (counted) servedBytes += body.length;
  const headers = {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
    'Content-Length': body.length, 'Cache-Control': 'no-store'};
  // The test programs' page is isolated, which gives its clock microseconds.
  if (url.startsWith('/test/') || url === '/talmirex.data')
    Object.assign(headers, {'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp',
      'Cross-Origin-Resource-Policy': 'same-origin'});
  res.writeHead(200, headers);
  res.end(body);
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const origin = `http://127.0.0.1:${server.address().port}`;

// --- Chromium and its DevTools protocol over fds 3 and 4 ----------------------
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'talmirex-chromium-'));
const browser = spawn(chromium, [
  '--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--disable-default-apps', '--mute-audio', `--user-data-dir=${profile}`, '--remote-debugging-pipe',
  '--window-size=1280,1024', 'about:blank',
], {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
let browserLog = '';
browser.stderr.on('data', (d) => { browserLog += d; });
const toBrowser = browser.stdio[3];
const fromBrowser = browser.stdio[4];
let nextId = 1;
const pending = new Map();
const listeners = [];
let buffered = '';
fromBrowser.on('data', (chunk) => {
  buffered += chunk.toString('utf8');
  let end;
  while ((end = buffered.indexOf('\0')) >= 0) {
    const message = JSON.parse(buffered.slice(0, end));
    buffered = buffered.slice(end + 1);
    if (message.id && pending.has(message.id)) {
      const {resolve, reject, method} = pending.get(message.id);
      pending.delete(message.id);
      if (message.error) reject(new Error(`${method}: ${message.error.message}`));
      else resolve(message.result);
    } else if (message.method) {
      for (const l of listeners) l(message);
    }
  }
});
function send(method, params = {}, sessionId) {
  const id = nextId++;
  const message = {id, method, params};
  if (sessionId) message.sessionId = sessionId;
  toBrowser.write(JSON.stringify(message) + '\0');
  return new Promise((resolve, reject) => {
    pending.set(id, {resolve, reject, method});
    setTimeout(() => {
      if (pending.delete(id)) reject(new Error(`${method}: no answer`));
    }, 120000);
  });
}

let failedHard = false;
try {
  const {targetId} = await send('Target.createTarget', {url: 'about:blank'});
  const {sessionId} = await send('Target.attachToTarget', {targetId, flatten: true});
  const page = (method, params) => send(method, params, sessionId);

  // Every console error, uncaught exception and failed load is noted.
  let errors = [];
  listeners.push((m) => {
    if (m.sessionId !== sessionId) return;
    if (m.method === 'Runtime.consoleAPICalled' && (m.params.type === 'error' || m.params.type === 'assert'))
      errors.push('console: ' + m.params.args.map((a) => a.value ?? a.description).join(' '));
    if (m.method === 'Runtime.exceptionThrown')
      errors.push('exception: ' + (m.params.exceptionDetails.exception?.description || m.params.exceptionDetails.text));
    if (m.method === 'Log.entryAdded' && m.params.entry.level === 'error') errors.push('log: ' + m.params.entry.text);
  });
  await page('Page.enable');
  await page('Runtime.enable');
  await page('Log.enable');
  await page('Emulation.setDeviceMetricsOverride', {width: 1280, height: 1024, deviceScaleFactor: 1, mobile: false});

  const evaluate = async (expression) => {
    const r = await page('Runtime.evaluate', {expression, awaitPromise: true, returnByValue: true});
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description}`);
    return r.result.value;
  };
  fs.mkdirSync(shotDir, {recursive: true});
  const screenshot = async (name) => {
    const {data} = await page('Page.captureScreenshot', {format: 'png'});
    fs.writeFileSync(path.join(shotDir, name + '.png'), Buffer.from(data, 'base64'));
  };
  const waitFor = async (expression, timeoutMs, stepMs = 50) => {
    const start = Date.now();
    while (Date.now() - start < timeoutMs) {
      const v = await evaluate(expression);
      if (v) return v;
      await sleep(stepMs);
    }
    return null;
  };
  const navigate = async (url) => {
    const loaded = new Promise((resolve) => {
      const l = (m) => {
        if (m.sessionId === sessionId && m.method === 'Page.loadEventFired') {
          listeners.splice(listeners.indexOf(l), 1);
          resolve();
        }
      };
      listeners.push(l);
    });
    await page('Page.navigate', {url});
    await loaded;
  };
  // A point of the game's 640 × 480 picture on the page.
  const pagePoint = async (x, y) => {
    const r = await evaluate('(() => { const r = document.getElementById("canvas").getBoundingClientRect(); ' +
                             'return [r.left, r.top, r.width, r.height]; })()');
    return {x: r[0] + (x + 0.5) * r[2] / 640, y: r[1] + (y + 0.5) * r[3] / 480};
  };
  const mouse = async (type, x, y, button = 'none') => {
    const p = await pagePoint(x, y);
    await page('Input.dispatchMouseEvent', {type, x: p.x, y: p.y, button, clickCount: type === 'mouseMoved' ? 0 : 1,
      buttons: type === 'mousePressed' ? (button === 'right' ? 2 : 1) : 0});
  };
  const click = async (x, y, button = 'left') => {
    await mouse('mouseMoved', x, y);
    await mouse('mousePressed', x, y, button);
    await mouse('mouseReleased', x, y, button);
  };
  const keys = {Escape: 27, Enter: 13};
  const key = async (name) => {
    const code = keys[name] || name.toUpperCase().charCodeAt(0);
    const text = name.length === 1 ? name : name === 'Enter' ? '\r' : undefined;
    const keyCode = name.length === 1 ? 'Key' + name.toUpperCase() : name;
    await page('Input.dispatchKeyEvent', {type: text ? 'keyDown' : 'rawKeyDown', key: name, code: keyCode,
      windowsVirtualKeyCode: code, nativeVirtualKeyCode: code, text});
    await page('Input.dispatchKeyEvent', {type: 'keyUp', key: name, code: keyCode, windowsVirtualKeyCode: code,
      nativeVirtualKeyCode: code});
  };
  // How much of the canvas shows the title picture (sampled every 16 pixels).
  const titleShare = `(async () => {
    if (!window.titleReference) {
      const image = await createImageBitmap(await (await fetch('/reference/MAINSCREEN.jpg')).blob());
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
  // has fully arrived.
  let titleBegan = null;
  const waitForTitle = async () => {
    titleBegan = null;
    const start = Date.now();
    while (Date.now() - start < 30000) {
      const [share, now] = await evaluate(`(async () => [await ${titleShare}, performance.now()])()`);
      if (share > 0.25 && titleBegan === null) titleBegan = now;
      if (share > 0.85) return now;
      await sleep(30);
    }
    return null;
  };

  // TALMIREX_WEB_TEST=replays runs only the recorded rounds.
  game: {
  if (process.env.TALMIREX_WEB_TEST === 'replays') break game;
  // --- 1. Load the page and wait for the title -------------------------------
  servedBytes = 0;
  await navigate(origin + '/');
  const titleAt = await waitForTitle();
  const loadedBytes = servedBytes;
  check('the title shows', titleAt !== null);
  // The goals are measured and reported here, never asserted.
  console.log(`     GOAL title within ${kTitleGoalMs} ms: the title comes in ${Math.round(titleBegan)} ms and has ` +
              `fully arrived ${Math.round(titleAt)} ms after the page was asked for`);
  const startup = await evaluate('[TalmirexPage.dataAt, TalmirexPage.firstFrameAt, TalmirexPage.frames]');
  console.log(`     data unpacked at ${Math.round(startup[0])} ms, first frame at ${Math.round(startup[1])} ms, ` +
              `${startup[2]} frames before the title`);
  console.log(`     GOAL at most ${kBytesGoal} bytes loaded: the page loaded ${loadedBytes} bytes ` +
              `(${(loadedBytes / 1048576).toFixed(2)} MiB)`);
  await screenshot('1-title');

  // --- 2. Click to start a round; the click also turns the sound on ------------
  // A click while the title's strips still settle only ends their arrival,
  // as it does natively: a player then clicks again.
  await click(400, 300);
  let inRound = await waitFor('TalmirexPage.pointerWanted', 3000);
  if (!inRound) {
    await click(400, 300);
    inRound = await waitFor('TalmirexPage.pointerWanted', 15000);
  }
  check('a click on the title starts a round', !!inRound);
  // The browser resumes the audio a moment after the click.
  await waitFor('Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === "running"', 3000);
  const audio = await evaluate('Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"');
  check('the first click turns the sound on', audio === 'running', `audio context ${audio}`);
  const pointerLocked = await evaluate('document.pointerLockElement === document.getElementById("canvas")');
  console.log(`     pointer lock in the round: ${pointerLocked ? 'held' : 'asked for, not granted by headless Chromium'}`);

  // --- 3. Shoot for a few seconds --------------------------------------------------
  await sleep(2500);  // the round's opening
  const refresh = await evaluate(`new Promise((resolve) => {
    const t = [];
    const step = (now) => { t.push(now); if (t.length < 61) requestAnimationFrame(step); else resolve(t); };
    requestAnimationFrame(step);
  })`);
  const refreshMs = median(refresh.slice(1).map((t, i) => t - refresh[i]));
  await evaluate('TalmirexPage.timings = []');
  // Aims as a player would: at the middle of the largest patch of a
  // chicken's rust-brown that was not there when the round began (the
  // scenery has such browns too), else somewhere in the sky. Under the
  // pointer lock the crosshair follows the mouse's movements: it is pushed
  // into the bottom left corner once, then moved from where it is.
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
  const locked = await evaluate('document.pointerLockElement !== null');
  const move = async (from, to) => {
    const a = await pagePoint(from[0], from[1]), b = await pagePoint(to[0], to[1]);
    await page('Input.dispatchMouseEvent', {type: 'mouseMoved', x: a.x, y: a.y});
    await page('Input.dispatchMouseEvent', {type: 'mouseMoved', x: b.x, y: b.y});
  };
  let at = [320, 240];
  if (locked) {
    for (let i = 0; i < 2; i++) await move([639, 0], [0, 479]);
    at = [0, 479];
  }
  const aim = async (x, y) => {
    if (locked) {
      // The last position of the last move stays where it was: move on from it.
      const b = await pagePoint(x, y), a = await pagePoint(at[0], at[1]);
      await page('Input.dispatchMouseEvent', {type: 'mouseMoved', x: a.x, y: a.y});
      await page('Input.dispatchMouseEvent', {type: 'mouseMoved', x: b.x, y: b.y});
    } else {
      await mouse('mouseMoved', x, y);
    }
    at = [x, y];
  };
  await aim(320, 200);
  const still = await evaluate(findChicken + '(null)');
  const shoot = async (button) => {
    const p = await pagePoint(at[0], at[1]);
    await page('Input.dispatchMouseEvent', {type: 'mousePressed', x: p.x, y: p.y, button, clickCount: 1,
      buttons: button === 'right' ? 2 : 1});
    await page('Input.dispatchMouseEvent', {type: 'mouseReleased', x: p.x, y: p.y, button, clickCount: 1, buttons: 0});
  };
  let seed = 12345;
  const random = (n) => ((seed = (seed * 1103515245 + 12345) % 2147483648) % n);
  let aimed = 0;
  for (let shot = 0; shot < 48; shot++) {
    if (shot % 8 === 7) {
      await shoot('right');
    } else {
      const target = await evaluate(findChicken + `(${JSON.stringify(still)})`);
      if (target) aimed++;
      const [x, y] = target || [60 + random(520), 20 + random(200)];
      await aim(x, y);
      await shoot('left');
    }
    await sleep(150);
  }
  console.log(`     ${aimed} of 42 shots aimed at a chicken`);
  const timings = await evaluate('TalmirexPage.timings');
  await screenshot('2-round');
  const intervals = timings.slice(1).map((t, i) => t[1] - timings[i][1]);
  const costs = timings.filter((t) => t[0] > 0 && t[1] >= t[0]).map((t) => t[1] - t[0]);
  const intervalMedian = median(intervals), costMedian = median(costs);
  check('frames are shown during the round', timings.length > 30, `${timings.length} frames`);
  console.log(`     GOAL keeping up with the display: median ${intervalMedian.toFixed(2)} ms between frames, ` +
              `display refresh ${refreshMs.toFixed(2)} ms`);
  console.log(`     round frame's own cost in the browser: median ${costMedian.toFixed(2)} ms, ` +
    `90th percentile ${[...costs].sort((a, b) => a - b)[Math.floor(costs.length * 0.9)]?.toFixed(2)} ms`);
  fs.writeFileSync(path.join(testDir, 'round-frame-cost-ms.txt'), costMedian.toFixed(3) + '\n');

  // --- 4. Escape ends the round (a second press where the first only let the
  // pointer go, as browsers do under pointer lock) -----------------------------
  for (let i = 0; i < 2 && (await evaluate('TalmirexPage.pointerWanted')); i++) {
    await key('Escape');
    await sleep(400);
  }
  check('Escape ends the round', !(await evaluate('TalmirexPage.pointerWanted')));
  await sleep(1500);
  await screenshot('3-score');

  // --- 5. A name where one is asked for; the table is kept in IndexedDB ---------
  await sleep(4000);
  for (const c of 'WEB') await key(c);
  await key('Enter');
  await sleep(1000);
  await screenshot('4-name');
  const scorePath = '/libsdl/talmirex/score.sav';
  const folder = `(() => { const out = {}; try { for (const f of FS.readdir('/libsdl/talmirex'))
    if (f !== '.' && f !== '..') out[f] = Array.from(FS.readFile('/libsdl/talmirex/' + f)); } catch (e) {} return out; })()`;
  const saved = await waitFor(`(() => { try { return TalmirexPage.saves > 0 && Array.from(FS.readFile("${scorePath}")); }
                                        catch (e) { return null; } })()`, 10000);
  const named = saved && Buffer.from(saved).includes('WEB');
  console.log(`     the round's score ${named ? 'entered the table as WEB' : 'did not enter the table (no file to keep)'}`);
  // Alt+Enter switches full screen (or tries: a headless browser may refuse)
  // and saves the choice in settings.cfg, so the folder has that file at least.
  const savesBefore = await evaluate('TalmirexPage.saves');
  const alt = {key: 'Alt', code: 'AltLeft', windowsVirtualKeyCode: 18, nativeVirtualKeyCode: 18, location: 1};
  const enter = {key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, nativeVirtualKeyCode: 13, modifiers: 1};
  await page('Input.dispatchKeyEvent', {type: 'rawKeyDown', ...alt, modifiers: 1});
  await page('Input.dispatchKeyEvent', {type: 'rawKeyDown', ...enter});
  await page('Input.dispatchKeyEvent', {type: 'keyUp', ...enter});
  await page('Input.dispatchKeyEvent', {type: 'keyUp', ...alt});
  const settingsSaved = await waitFor(`TalmirexPage.saves > ${savesBefore} && FS.analyzePath('/libsdl/talmirex/settings.cfg').exists`,
                                      5000);
  check('Alt+Enter saves the display choice into the browser\'s storage', !!settingsSaved);
  await sleep(500);
  const before = await evaluate(folder);

  // --- 6. Reload: the same table comes back -------------------------------------------
  await navigate(origin + '/');
  const titleAgain = await waitForTitle();
  const after = await evaluate(folder);
  check('after a reload the player\'s folder (scores, settings) is the same',
    'settings.cfg' in after && JSON.stringify(after) === JSON.stringify(before), Object.keys(after).join(', ') || 'empty');
  check('after a reload the title shows again', titleAgain !== null);
  await screenshot('5-reloaded');

  // --- 7. Escape on the title leaves the game; the page says so -----------------
  await key('Escape');
  const ended = await waitFor('document.getElementById("notice").style.display === "block" && ' +
                              'document.getElementById("notice").textContent', 15000);
  check('Escape on the title ends the game and the page says so', !!ended, ended || '');
  await screenshot('6-ended');
  check('no console error in the game\'s page', errors.length === 0, errors.slice(0, 5).join(' | '));
  }

  // --- 8. The recorded rounds in the browser -------------------------------------------
  errors = [];
  await navigate(origin + '/test/run.html?program=talmirex_replays&arg=' +
                 encodeURIComponent('--gtest_filter=Rounds/ReplayRoundTest.*:ReplayRestartTest.*'));
  const output = await waitFor(`(() => { const t = document.getElementById('output').textContent;
                                         return /\\[==========\\] \\d+ tests? from .* ran/.test(t) ? t : null; })()`,
                               900000, 500);
  const passed = output && /\[ {2}PASSED {2}\] (\d+) test/.exec(output);
  check('the recorded rounds replay in the browser to their scores and checksums',
    !!output && !!passed && !/\[ {2}FAILED {2}\]/.test(output), passed ? `${passed[1]} tests passed` : 'did not finish');
  if (output) {
    fs.writeFileSync(path.join(testDir, 'replays.txt'), output);
    for (const line of output.split('\n')) if (/^\[ {7}OK \]|FAILED|Failure|checksum/.test(line)) console.log('     ' + line);
  }
  check('no console error in the replays\' page', errors.length === 0, errors.slice(0, 5).join(' | '));

  // --- 9. The round frame's own cost: the same program over the same recorded
  // round in the browser and natively (bench/round_frame_cost.cpp) -----------
  errors = [];
  await navigate(origin + '/test/run.html?program=talmirex_round_frame_cost&arg=/tests/replay/rounds/full_round.txt');
  const webCost = await waitFor(`(() => { const m = /round frames (\\d+) median_us ([\\d.]+) trimmed_mean_us ([\\d.]+)/
                                          .exec(document.getElementById('output').textContent); return m && m.slice(1).map(Number); })()`,
                                300000, 500);
  check('the round frame\'s cost is measured in the browser', !!webCost);
  check('no console error in the frame cost\'s page', errors.length === 0, errors.slice(0, 5).join(' | '));
  const native = path.join(root, 'build/web-native/bench/talmirex_round_frame_cost');
  if (webCost && fs.existsSync(native)) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'talmirex-frame-cost-'));
    fs.symlinkSync(path.join(root, 'resources/data.dat'), path.join(folder, 'data.dat'));
    const {execFileSync} = await import('node:child_process');
    const line = execFileSync(native, [path.join(root, 'tests/replay/rounds/full_round.txt'), folder],
                              {env: {...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy'},
                               stdio: ['ignore', 'pipe', 'ignore']}).toString();
    fs.rmSync(folder, {recursive: true, force: true});
    const m = /round frames (\d+) median_us ([\d.]+) trimmed_mean_us ([\d.]+)/.exec(line);
    if (m) {
      const nativeCost = m.slice(1).map(Number);
      console.log(`     GOAL round frame's own cost at most 3x native: browser median ${webCost[1]} us, mean ` +
                  `${webCost[2]} us; native median ${nativeCost[1]} us, mean ${nativeCost[2]} us ` +
                  `(${webCost[0]} frames of full_round): ${(webCost[2] / nativeCost[2]).toFixed(2)}x`);
    }
  } else if (webCost) {
    console.log(`     round frame's own cost in the browser: median ${webCost[1]} us, mean ${webCost[2]} us ` +
                '(no native figure: build the bench target talmirex_round_frame_cost in build/web-native)');
  }
} catch (e) {
  failedHard = true;
  console.log('FAIL the browser test stopped: ' + (e.stack || e));
  if (browserLog) console.log(browserLog.split('\n').slice(-20).join('\n'));
} finally {
  try {
    await send('Browser.close');
  } catch (e) {
    browser.kill();
  }
  server.close();
  await sleep(500);
  try {
    fs.rmSync(profile, {recursive: true, force: true, maxRetries: 5});
  } catch (e) {}
}

const failed = results.filter((r) => !r.ok).length + (failedHard ? 1 : 0);
console.log(`${results.length - failed + (failedHard ? 1 : 0)} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
