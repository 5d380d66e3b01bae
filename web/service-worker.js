// Keeps one build of the game for play offline. The build writes its files' list and their SHA-256
// into FILES, and names the cache by the hash of that list: a new build fills a new cache whole (a
// file whose bytes are not the listed ones fails the install, so the old build stays in use), and
// takes over only once no page runs the old one, which then goes.
const FILES = {{FILES}};
const CACHE = 'packbreaker-{{VERSION}}';

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

async function keep(cache, name) {
  const response = await fetch(name, { cache: 'no-cache' });
  if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
  const body = await response.arrayBuffer();
  const sha = hex(await crypto.subtle.digest('SHA-256', body));
  if (sha !== FILES[name]) throw new Error(`${name} is not the file of this build (sha-256 ${sha})`);
  // Stored as the plain bytes: the body is decoded already, whatever encoding it came in.
  const type = response.headers.get('Content-Type') || 'application/octet-stream';
  await cache.put(name, new Response(body, { headers: { 'Content-Type': type } }));
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(Object.keys(FILES).map((n) => keep(cache, n))))
    .catch(async (e) => {
      await caches.delete(CACHE);
      throw e;
    }));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('packbreaker-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  const scope = new URL(self.registration.scope);
  if (event.request.method !== 'GET' || url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  if (!(name in FILES)) return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(name)).then((kept) => kept || fetch(event.request)));
});
