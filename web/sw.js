// Keeps this build of the game for playing offline (web/assemble.mjs fills
// in the version and the files). Each build keeps its files in a cache of
// its own and drops the older builds' caches once it is in place. The
// program, its data and the icons have their content in their names, so a
// page gets exactly the files its own index.html names: a new build on the
// server is loaded on the next visit (the page itself is asked of the
// server first), and an old one comes whole from its cache when the server
// cannot be reached.
'use strict';

const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'talmirex-' + VERSION;
// How long the page itself may take from the server before the kept one is shown.
const kPageWaitMs = 4000;

const scope = new URL(self.registration.scope);
const relative = (url) => (url.origin === scope.origin && url.pathname.startsWith(scope.pathname)
  ? url.pathname.slice(scope.pathname.length) : null);

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, {cache: 'no-cache'}))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('talmirex-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The server's page when it answers in time, else the kept one.
function page(request) {
  const kept = () => caches.open(CACHE).then((cache) => cache.match('index.html'));
  const fromServer = fetch(request, {cache: 'no-cache'}).then((response) => {
    if (!response.ok) throw new Error(String(response.status));
    return response;
  });
  const late = new Promise((resolve, reject) => setTimeout(() => reject(new Error('late')), kPageWaitMs));
  return Promise.race([fromServer, late]).catch(() => kept().then((response) => response || fromServer));
}

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const file = relative(new URL(event.request.url));
  if (file === null) return;
  if (event.request.mode === 'navigate') {
    if (file === '' || file === 'index.html') event.respondWith(page(event.request));
    return;
  }
  if (!FILES.includes(file)) return;  // not the game's: left to the browser
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(file))
    .then((response) => response || fetch(event.request)));
});
