// The game offline: this build's page, code and content, cached whole at the first visit and served
// from the cache after. A new build is a new worker with its own cache, filled and checked file by
// file against the build's hashes before it takes over, so a page never gets old code with new
// content. Written by platform/web/stamp.mjs, which fills in the version and the files.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = `nookville-${VERSION}`;

function hex(buffer) {
  return [...new Uint8Array(buffer)].map((b) => b.toString(16).padStart(2, '0')).join('');
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    try {
      await fill(cache);
    } catch (err) {
      await caches.delete(CACHE);  // nothing of a build that could not be had whole
      throw err;
    }
  })());
});

async function fill(cache) {
  for (const [name, sha256] of Object.entries(FILES)) {
    // Past the browser's HTTP cache: the file as the server has it now.
    const answer = await fetch(new Request(name, { cache: 'no-store' }));
    if (!answer.ok) throw new Error(`${name}: HTTP ${answer.status}`);
    const body = await answer.clone().arrayBuffer();
    // A server caught halfway through a deploy would give a mix: this build tries again later.
    if (hex(await crypto.subtle.digest('SHA-256', body)) !== sha256) throw new Error(`${name} is not of this build`);
    await cache.put(new URL(name, self.registration.scope).href, answer);
  }
}

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys())
      if (key.startsWith('nookville-') && key !== CACHE) await caches.delete(key);
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page with any query is the one page; the other files are asked for by name.
    const key = request.mode === 'navigate' ? new URL('index.html', self.registration.scope).href : request.url;
    const hit = await cache.match(key, { ignoreSearch: request.mode === 'navigate' });
    return hit || fetch(request);
  })());
});
