// Keeps the site in the browser, so that the exercise and the teacher's page load and play
// without the network once visited (a school's link down, a server stopped). Every file is
// asked of the server first, so that what changed there (a teacher's new levels, a new
// version of the program) reaches the class at the next start; the copy kept here answers
// only when the server does not, or not in time.
'use strict';

var CACHE = 'tav-site';
// Every file of the site: a file added to the site must be added here.
var SITE_FILES = ['./', 'index.html', 'scorm.js', 'page.js', 'log_store.js', 'page.css', 'icone.svg', 'tav.js',
                  'tav.wasm', 'TAV1.NBR', 'TAV2.NBR', 'TAV3.NBR', 'TAV4.NBR',
                  'prof.html', 'prof_page.js', 'prof_worker.js', 'prof.js', 'prof.wasm', 'prof_scorm.js',
                  'scorm_package.js', 'prof-licences.txt'];
// A link that answers nothing at all is taken as no link: the kept copy is used instead.
var NETWORK_LIMIT_MS = 8000;

function keepAll(cache) {
  return Promise.all(SITE_FILES.map(function (name) {
    return fetch(new Request(name, { cache: 'no-cache' })).then(function (response) {
      if (response.ok) return cache.put(name, response);
    }).catch(function () {});  // a file missing on the server is not kept, the others are
  }));
}

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(keepAll).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(self.clients.claim());
});

// Asked of the server itself, not of the browser's HTTP cache: from a server that sends no
// Cache-Control (Python's http.server, many a school's), the browser takes a copy fetched
// a moment ago (by the install) as fresh for a tenth of the file's age, and a file
// changed on the server meanwhile would not reach the page.
function revalidated(request) {
  try {
    return new Request(request, { cache: 'no-cache' });
  } catch (error) {
    return request;  // a browser that refuses to copy a navigation's request
  }
}

function fromNetwork(request) {
  return new Promise(function (resolve, reject) {
    var timer = setTimeout(function () { reject(new Error('délai')); }, NETWORK_LIMIT_MS);
    fetch(revalidated(request)).then(function (response) { clearTimeout(timer); resolve(response); },
                        function (error) { clearTimeout(timer); reject(error); });
  });
}

// The page's options are in its address (index.html?c): its copy is the same file.
function fromCache(request) {
  return caches.open(CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: request.mode === 'navigate' });
  });
}

function answer(request) {
  return fromNetwork(request).then(function (response) {
    if (response.ok && response.type === 'basic') {
      var copy = response.clone();
      caches.open(CACHE).then(function (cache) { return cache.put(request, copy); }).catch(function () {});
    }
    return response;
  }, function (error) {
    return fromCache(request).then(function (kept) { if (kept) return kept; throw error; });
  });
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(answer(request));
});
