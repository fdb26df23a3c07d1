// Keeps the page and every program of this build, so that a visit without the network plays.
// The network comes first, so that a new build is seen as soon as it is served; the kept copy
// answers when the network does not.
'use strict';

importScripts('programs.js');

var kCache = 'swap-tiles';
var kPageFiles = ['./', 'index.html', 'page.css', 'page.js', 'gamepad.js', 'programs.js',
                  'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

function programFiles() {
  var files = [];
  gamePrograms.forEach(function(program) {
    files.push(program + '.js', program + '.wasm', program + '.data');
  });
  return files;
}

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(kCache).then(function(cache) {
    return cache.addAll(kPageFiles.concat(programFiles()));
  }).then(function() {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(fetch(request).then(function(response) {
    if (response.ok) {
      var copy = response.clone();
      caches.open(kCache).then(function(cache) { return cache.put(request, copy); });
    }
    return response;
  }).catch(function() {
    // The page's address carries the program in its query; the kept page serves every one.
    return caches.match(request, {ignoreSearch: true}).then(function(kept) {
      return kept || Response.error();
    });
  }));
});
