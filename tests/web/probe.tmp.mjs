import fs from 'node:fs'; import http from 'node:http'; import os from 'node:os'; import path from 'node:path';
import puppeteer from 'puppeteer-core';
const webDir = '/work/wt-32/build/web';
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
for (let i = 0; i < Number(process.argv[2] || 3); i++) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('console', (m) => console.log('  console', m.type(), m.text()));
  page.on('pageerror', (e) => console.log('  pageerror', e.message));
  await page.goto(origin + '/');
  await page.waitForFunction('window.TalmirexPage && TalmirexPage.firstFrameAt', {timeout: 20000}).catch(() => {});
  const r = await page.evaluate(() => ({marks: window.TalmirexPage && TalmirexPage.marks, nav: performance.getEntriesByType('navigation')[0].responseEnd, dcl: performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd,
    res: performance.getEntriesByType('resource').map((e) => [e.name.split('/').pop(), Math.round(e.startTime), Math.round(e.responseEnd)])}));
  console.log(JSON.stringify(r));
  await context.close();
}
await browser.close(); server.close();
