import fs from 'node:fs'; import http from 'node:http'; import os from 'node:os'; import path from 'node:path';
import puppeteer from 'puppeteer-core';
const webDir = process.env.WEBDIR || '/work/wt-32/build/web';
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png', '.webmanifest': 'application/manifest+json'};
const server = http.createServer((req, res) => {
  const url = new URL(req.url, 'http://x').pathname;
  const file = path.join(webDir, url === '/' ? 'index.html' : url.slice(1));
  if (!fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
  const body = fs.readFileSync(file);
  res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Content-Length': body.length, 'Cache-Control': 'no-store'});
  res.end(body);
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const origin = `http://127.0.0.1:${server.address().port}`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'probe-'));
const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', ignoreDefaultArgs: true, pipe: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--mute-audio', `--user-data-dir=${profile}`]});
const context = await browser.createBrowserContext();
const page = await context.newPage();
const cdp = await page.createCDPSession();
await cdp.send('Profiler.enable');
await cdp.send('Profiler.setSamplingInterval', {interval: 250});
await page.goto('about:blank');
await cdp.send('Profiler.start');
await page.goto(origin + '/');
await page.waitForFunction('window.TalmirexPage && TalmirexPage.firstFrameAt', {timeout: 20000}).catch(() => {});
const {profile: p} = await cdp.send('Profiler.stop');
const marks = await page.evaluate(() => TalmirexPage.marks);
console.log(JSON.stringify(marks));
const byId = new Map(p.nodes.map((n) => [n.id, n]));
const parent = new Map();
for (const n of p.nodes) for (const c of n.children || []) parent.set(c, n.id);
const self = new Map(), total = new Map();
let t = 0;
for (let i = 0; i < p.samples.length; i++) {
  const dt = (p.timeDeltas[i] || 0) / 1000;
  const n = byId.get(p.samples[i]);
  const name = (n.callFrame.functionName || '(anon)') + ' ' + n.callFrame.url.split('/').pop() ;
  self.set(name, (self.get(name) || 0) + dt);
  const seen = new Set();
  for (let id = p.samples[i]; id; id = parent.get(id)) {
    const m = byId.get(id); const nm = (m.callFrame.functionName || '(anon)') + ' ' + m.callFrame.url.split('/').pop();
    if (seen.has(nm)) continue; seen.add(nm); total.set(nm, (total.get(nm) || 0) + dt);
  }
}
const top = (m, k) => [...m.entries()].sort((a, b) => b[1] - a[1]).slice(0, k).map(([n, v]) => `${v.toFixed(1).padStart(8)} ${n}`).join('\n');
console.log('SELF\n' + top(self, 35)); console.log('TOTAL\n' + top(total, 45));
await browser.close(); server.close();
