import fs from 'node:fs'; import os from 'node:os'; import path from 'node:path';
import puppeteer from 'puppeteer-core';
const extra = process.argv.slice(2);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'probe-'));
const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', ignoreDefaultArgs: true, pipe: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--mute-audio', `--user-data-dir=${profile}`, ...extra]});
for (let i = 0; i < 3; i++) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto('data:text/html,<p>x');
  console.log(await page.evaluate(async () => { const t0 = performance.now(); const c = new AudioContext(); const t1 = performance.now();
    const n = c.createScriptProcessor(1024, 0, 2); n.connect(c.destination); const t2 = performance.now(); const sr = c.sampleRate; return [t1 - t0, t2 - t1, sr, c.state, c.baseLatency]; }));
  await context.close();
}
await browser.close();
