// The service worker: keeps this build's files so the game opens and plays
// offline. The build writes its version and file list below (stage_site.py);
// a new build is a new worker with a new cache, and the old cache goes when
// it takes over, so a player never mixes two builds' files.
'use strict';

const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'fightgame-' + VERSION;

// The files come from the host, never the browser's HTTP cache: a host that
// lets browsers keep its files a while would otherwise hand the new worker
// the old build's copies, and the new cache would mix the two builds.
self.addEventListener('install', (event) => {
  const fresh = FILES.map((file) => new Request(file, { cache: 'reload' }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(fresh)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('fightgame-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true })
        .then((hit) => hit || (request.mode === 'navigate' ? cache.match('index.html') : undefined))
        .then((hit) => hit || fetch(request))));
});
