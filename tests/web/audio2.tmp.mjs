import fs from 'node:fs'; import os from 'node:os'; import path from 'node:path';
import puppeteer from 'puppeteer-core';
import http from 'node:http';
const server = http.createServer((q, r) => { r.writeHead(200, {'Content-Type': 'text/html'}); r.end('<p>x'); });
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const warm = process.argv[2];
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'probe-'));
const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', ignoreDefaultArgs: true, pipe: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--mute-audio', `--user-data-dir=${profile}`]});
const page = await browser.newPage();
await page.goto('http://127.0.0.1:1/x').catch(() => {});
await page.goto(`http://127.0.0.1:${server.address().port}/`);
console.log(warm, await page.evaluate(async (warm) => {
  const t0 = performance.now();
  if (warm === 'enum') navigator.mediaDevices && navigator.mediaDevices.enumerateDevices().catch(() => {});
  if (warm === 'sink') new Audio().setSinkId && 0;
  const tw = performance.now() - t0;
  await new Promise((r) => setTimeout(r, 1500));
  const t1 = performance.now(); const c = new AudioContext(); return [tw, performance.now() - t1, !!navigator.mediaDevices]; }, warm));
await browser.close(); server.close();
