// The page's service worker: every file of the game is kept in one cache named after the
// build, so after the first visit the game starts without a network. A new build's worker
// fills its own cache and removes the old ones.
const VERSION = "__VERSION__";
const FILES = __FILES__;
const CACHE = "plovantis-" + VERSION;

self.addEventListener("install", (event) => {
    event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((n) => n.startsWith("plovantis-") && n !== CACHE)
                                          .map((n) => caches.delete(n))))
        .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
    if (event.request.method !== "GET") {
        return;
    }
    // The page's own address with any query (?lang=ja) is the cached page.
    event.respondWith(caches.open(CACHE)
        .then((cache) => cache.match(event.request, {ignoreSearch: true}))
        .then((cached) => cached || fetch(event.request)));
});
