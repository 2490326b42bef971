// Puts the browser version's folder together (scripts/web.sh runs it): the
// program, its data and the icons under names made from their content, the
// page that names them and shows the progress of their download, the web
// app manifest and the service worker that keeps exactly this build's files
// for playing offline. A new build has new names and a new service worker,
// which replaces the old build's files as a whole.
//
// Usage: node web/assemble.mjs <program folder> <data pack> <out folder> <test folder>
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {fileURLToPath} from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const [programDir, dataPack, out, testOut] = process.argv.slice(2);
if (!testOut) {
  console.error('usage: node web/assemble.mjs <program folder> <data pack> <out folder> <test folder>');
  process.exit(2);
}

const read = (file) => fs.readFileSync(file);
const digest = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');
// name.ext -> name.<first 12 hex digits of the content's SHA-256>.ext
const named = (name, bytes) => {
  const dot = name.lastIndexOf('.');
  return `${name.slice(0, dot)}.${digest(bytes).slice(0, 12)}${name.slice(dot)}`;
};
// Puts a template's @NAME@ places; every place must be known.
const fillIn = (template, values) => template.replace(/@([A-Z0-9_]+)@/g, (whole, key) => {
  if (!(key in values)) throw new Error(`no value for ${whole}`);
  return values[key];
});

const written = [];  // [name, bytes] of the page's folder
const write = (name, bytes) => {
  fs.writeFileSync(path.join(out, name), bytes);
  written.push([name, Buffer.from(bytes)]);
};

const program = read(path.join(programDir, 'talmirex.js'));
const wasm = read(path.join(programDir, 'talmirex.wasm'));
const data = read(dataPack);
const icons = Object.fromEntries([192, 512].map((size) => {
  const bytes = read(path.join(root, `resources/icons/talmirex-${size}.png`));
  return [size, {name: named(`icon-${size}.png`, bytes), bytes}];
}));
const files = {
  js: named('talmirex.js', program),
  wasm: named('talmirex.wasm', wasm),
  data: named('talmirex.data', data),
};
write(files.js, program);
write(files.wasm, wasm);
write(files.data, data);
for (const icon of Object.values(icons)) write(icon.name, icon.bytes);

const manifest = {
  id: './',
  name: 'TALMIREX',
  short_name: 'TALMIREX',
  description: 'A shooting gallery over a late-summer landscape: chickens, balloons, stones and a scarecrow.',
  start_url: './',
  scope: './',
  display: 'fullscreen',
  orientation: 'landscape',
  background_color: '#000000',
  theme_color: '#000000',
  icons: [192, 512].map((size) => ({src: icons[size].name, sizes: `${size}x${size}`, type: 'image/png', purpose: 'any'})),
};
write('manifest.webmanifest', JSON.stringify(manifest, null, 2) + '\n');

// The longest name the score table keeps: the name field takes as many.
const nameLength = /kNameMaxLength = (\d+);/.exec(fs.readFileSync(path.join(root, 'common/text_objects.h'), 'utf8'))[1];
// The page as the build made it, the game's version filled in.
const page = fillIn(fs.readFileSync(path.join(programDir, 'web/index.html'), 'utf8'), {
  LOADER: fs.readFileSync(path.join(root, 'web/loader.js'), 'utf8').trim(),
  FILES: JSON.stringify({...files, jsSize: program.length, total: program.length + wasm.length + data.length}),
  ICON_192: icons[192].name,
  NAME_LENGTH: nameLength,
});
write('index.html', page);

// The service worker: its version is the content of everything it keeps.
const kept = written.map(([name]) => name);
const version = digest(Buffer.concat(written.map(([name, bytes]) => Buffer.concat([Buffer.from(name + '\0'), bytes]))))
  .slice(0, 16);
write('sw.js', fillIn(fs.readFileSync(path.join(root, 'web/sw.js'), 'utf8'), {
  VERSION: version,
  FILES: JSON.stringify(kept),
}));

// The test programs' page finds the same data and loader.
fs.writeFileSync(path.join(testOut, 'run.html'),
                 fillIn(fs.readFileSync(path.join(root, 'tests/web/run.html'), 'utf8'), {DATA: files.data}));
fs.copyFileSync(path.join(root, 'web/loader.js'), path.join(testOut, 'loader.js'));

// What the page loads, and what a server that compresses would send.
let total = 0, gzipped = 0;
for (const [name, bytes] of written) {
  const z = zlib.gzipSync(bytes, {level: 9}).length;
  const smaller = Math.min(z, bytes.length);
  total += bytes.length;
  gzipped += smaller;
  console.log(`${String(bytes.length).padStart(9)} ${String(smaller).padStart(9)}  ${name}`);
}
console.log(`${String(total).padStart(9)} ${String(gzipped).padStart(9)}  bytes in all, as they are and gzip'd ` +
            `(build ${version})`);
