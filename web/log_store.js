// The results log TAV.BIL as this browser keeps it, for the exercise page (storage.js)
// and the teacher's page. Several tabs may run the exercise at once, and a tab may be
// closed at any moment, so no tab ever writes back a whole log it read earlier:
//  - the log lives in IndexedDB, in the record where the exercise page has always kept it
//    (database "/tav", store FILE_DATA, key "/tav/TAV.BIL", its bytes in `contents`);
//    a tab adds to it only what its own runs wrote, in one transaction that reads and
//    appends, so that tabs ending in any order each add their block;
//  - each tab notes in the record how far into its own log it has appended
//    (`onglets[tab].fin`): an append made twice (the tab's own, and a recovery of the same
//    bytes by another tab) is made once;
//  - what a tab has not yet appended (a finished run, or the lines of the run in progress)
//    is first kept synchronously in localStorage under the tab's own key, since a closing
//    tab cannot wait for IndexedDB. The next page that starts appends the entries of tabs
//    that are gone: a finished run whole, a run cut short as the desktop recovers a dead
//    run's journal (its header and finished levels, without totals).
// A tab holds a Web Lock of its own name for its life; where the browser has no Web Locks
// (a page served over plain http), an entry is taken as a gone tab's when the tab said so
// as it went, or when it is older than any run lasts.
'use strict';

var TavLogStore = (function () {
  var DATABASE = '/tav', STORE = 'FILE_DATA', KEY = '/tav/TAV.BIL', VERSION = 21;
  var ENTRY_PREFIX = 'tav-onglet-';
  var OLD_JOURNAL = /^\/tav\/TAV\.BIL-[0-9a-f]{16}\.run$/;
  // Copies of the server's level files that earlier versions of the page kept beside the
  // log (some 400 kB, enough to fill a small quota): fetched anew at every start, never
  // the teacher's own (those are in /tav-enseignant).
  var OLD_LEVEL = /^\/tav\/TAV[1-4]\.NBR$/;
  var OPEN_LIMIT_MS = 5000;
  var RUN_LIMIT_MS = 12 * 3600 * 1000;
  var TAB_MEMORY_MS = 60 * 24 * 3600 * 1000;

  function newTabId() {
    var bytes = new Uint8Array(8);
    crypto.getRandomValues(bytes);
    return Array.from(bytes, function (b) { return (b + 256).toString(16).slice(1); }).join('');
  }

  // ---- bytes as localStorage keeps them: one character per byte (the log is code page 437)

  function toText(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return text;
  }

  function toBytes(text) {
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i) & 255;
    return bytes;
  }

  function joined(parts) {
    var length = parts.reduce(function (n, p) { return n + p.length; }, 0), out = new Uint8Array(length), at = 0;
    parts.forEach(function (p) { out.set(p, at); at += p.length; });
    return out;
  }

  // ---- IndexedDB: null when the browser refuses it, or does not answer (a blocked or
  // broken store must not keep the page from starting)

  function open() {
    return new Promise(function (resolve) {
      var done = false;
      function finish(db) {
        if (done) { if (db) db.close(); return; }
        done = true;
        resolve(db);
      }
      setTimeout(function () { finish(null); }, OPEN_LIMIT_MS);
      var request;
      try { request = indexedDB.open(DATABASE, VERSION); } catch (error) { return finish(null); }
      request.onupgradeneeded = function () {
        var db = request.result;
        var store = db.objectStoreNames.contains(STORE) ? request.transaction.objectStore(STORE) : db.createObjectStore(STORE);
        if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
      };
      request.onsuccess = function () {
        var db = request.result;
        if (!db.objectStoreNames.contains(STORE)) { db.close(); return finish(null); }
        finish(db);
      };
      request.onerror = function (event) { event.preventDefault(); finish(null); };
      request.onblocked = function () { finish(null); };
    });
  }

  // change(record, store) edits the log's record inside one read-write transaction;
  // true once the transaction is committed.
  function update(db, change) {
    return new Promise(function (resolve) {
      if (!db) return resolve(false);
      var tx;
      try { tx = db.transaction([STORE], 'readwrite'); } catch (error) { return resolve(false); }
      var store = tx.objectStore(STORE), get = store.get(KEY);
      get.onsuccess = function () {
        var record = get.result || { timestamp: new Date(), mode: 33206, contents: new Uint8Array(0) };
        record.onglets = record.onglets || {};
        change(record, store);
        record.timestamp = new Date();
        store.put(record, KEY);
      };
      tx.oncomplete = function () { resolve(true); };
      tx.onerror = function (event) { event.preventDefault(); };
      tx.onabort = function () { resolve(false); };
    });
  }

  // The bytes at [from, from + bytes.length) of a tab's own log, without what the record
  // already holds of them.
  function appendTo(record, tab, from, bytes) {
    var seen = record.onglets[tab] ? record.onglets[tab].fin : 0;
    var end = from + bytes.length;
    if (end > seen) {
      record.contents = joined([new Uint8Array(record.contents), bytes.subarray(Math.max(0, seen - from))]);
      record.onglets[tab] = { fin: end, t: Date.now() };
    }
  }

  function forgetOldTabs(record) {
    var now = Date.now();
    Object.keys(record.onglets).forEach(function (tab) {
      if (now - record.onglets[tab].t > TAB_MEMORY_MS) delete record.onglets[tab];
    });
  }

  function append(db, tab, from, bytes) {
    return update(db, function (record) {
      forgetOldTabs(record);
      appendTo(record, tab, from, bytes);
    });
  }

  function read(db) {
    return new Promise(function (resolve) {
      if (!db) return resolve(new Uint8Array(0));
      try {
        var get = db.transaction([STORE], 'readonly').objectStore(STORE).get(KEY);
        get.onsuccess = function () { resolve(get.result ? new Uint8Array(get.result.contents) : new Uint8Array(0)); };
        get.onerror = function (event) { event.preventDefault(); resolve(new Uint8Array(0)); };
      } catch (error) {
        resolve(new Uint8Array(0));
      }
    });
  }

  // Emptied, what gone tabs left included (else it would come back at the next start);
  // what each tab has appended is still known, so nothing is appended again. own: the
  // caller's tab, if it is one.
  function clear(db, own) {
    return recover(db, own || '').then(function () {
      return update(db, function (record) { record.contents = new Uint8Array(0); });
    });
  }

  // ---- the tabs' entries in localStorage

  function keep(tab, entry) {
    try {
      if (entry.log === '' && entry.journal === '') localStorage.removeItem(ENTRY_PREFIX + tab);
      else localStorage.setItem(ENTRY_PREFIX + tab, JSON.stringify(entry));
      return true;
    } catch (error) {
      return false;
    }
  }

  function entries() {
    var found = [];
    try {
      for (var i = 0; i < localStorage.length; i++) {
        var key = localStorage.key(i);
        if (key.indexOf(ENTRY_PREFIX) !== 0) continue;
        var entry = JSON.parse(localStorage.getItem(key));
        if (entry && typeof entry.log === 'string' && typeof entry.journal === 'string' && entry.from >= 0) {
          entry.tab = key.slice(ENTRY_PREFIX.length);
          found.push(entry);
        }
      }
    } catch (error) {
      // No localStorage (refused, or a damaged entry): nothing left by other tabs to take.
    }
    return found;
  }

  function holdTab(tab) {
    if (!navigator.locks) return Promise.resolve();
    return new Promise(function (held) {
      navigator.locks.request(ENTRY_PREFIX + tab, function () {
        held();
        return new Promise(function () {});  // held until the page goes
      }).catch(held);
    });
  }

  function heldTabs() {
    if (!navigator.locks) return Promise.resolve(null);
    return navigator.locks.query().then(function (state) {
      return state.held.map(function (lock) { return lock.name.slice(ENTRY_PREFIX.length); });
    }, function () { return null; });
  }

  function isGone(entry, held) {
    if (entry.fin) return true;
    if (held) return held.indexOf(entry.tab) < 0;
    return Date.now() - entry.t > RUN_LIMIT_MS;
  }

  // The bytes a gone tab left: its finished runs, then its run cut short, where its log
  // would have had it.
  function entryBytes(entry) {
    return joined([toBytes(entry.log), toBytes(entry.journal)]);
  }

  function goneEntries(own) {
    return heldTabs().then(function (held) {
      return entries().filter(function (entry) { return entry.tab !== own && isGone(entry, held); });
    });
  }

  // Journals an earlier version of the page left in the store, of runs long gone, and its
  // copies of the levels.
  function takeOldJournals(record, store) {
    var request = store.openCursor();
    request.onsuccess = function () {
      var cursor = request.result;
      if (!cursor) return;
      if (typeof cursor.key === 'string' && OLD_LEVEL.test(cursor.key)) cursor.delete();
      if (typeof cursor.key === 'string' && OLD_JOURNAL.test(cursor.key) && cursor.value && cursor.value.contents) {
        var lines = new Uint8Array(cursor.value.contents), note = lines.indexOf(0);
        record.contents = joined([new Uint8Array(record.contents), note >= 0 ? lines.subarray(0, note) : lines]);
        store.put(record, KEY);
        cursor.delete();
      }
      cursor.continue();
    };
  }

  // The runs of gone tabs appended to the log; their entries removed once the log holds them.
  function recover(db, own) {
    return goneEntries(own).then(function (gone) {
      return update(db, function (record, store) {
        gone.forEach(function (entry) { appendTo(record, entry.tab, entry.from, entryBytes(entry)); });
        takeOldJournals(record, store);
      }).then(function (stored) {
        if (stored) gone.forEach(function (entry) { keep(entry.tab, { log: '', journal: '' }); });
        return stored;
      });
    });
  }

  // The whole log: what IndexedDB holds, then what gone tabs left that it could not take
  // (a full or refused store), then the caller's own bytes not yet appended.
  function readAll(db, own, ownBytes) {
    return recover(db, own).then(function () {
      return Promise.all([read(db), goneEntries(own)]);
    }).then(function (found) {
      return joined([found[0]].concat(found[1].map(entryBytes), [ownBytes || new Uint8Array(0)]));
    });
  }

  return { newTabId: newTabId, open: open, append: append, read: read, readAll: readAll, clear: clear,
           recover: recover, keep: keep, holdTab: holdTab, toText: toText };
})();
