// The program's folder in the browser (linked into tav.js with --pre-js, so that it sees
// the file system). Before main starts, the folder gets the results log TAV.BIL as this
// browser keeps it (log_store.js tells how several tabs share it), and the level files:
// the teacher's own if some were loaded on this browser, else those beside the page on the
// server, fetched anew at every start so that replacing them there changes the levels for
// the class. The folder itself is only in memory: what the program writes there reaches
// the browser's storage by save(), at every line.
var TAV_FOLDER = '/tav';
var TAV_TEACHER_FOLDER = '/tav-enseignant';
var TAV_LEVEL_NAMES = ['TAV1.NBR', 'TAV2.NBR', 'TAV3.NBR', 'TAV4.NBR'];
var TAV_LOG_NAME = 'TAV.BIL';
// The program's own journal of the run in progress, beside the log (platform/run_journal).
var TAV_JOURNAL_NAME = /^TAV\.BIL-[0-9a-f]{16}\.run$/;

Module.tavStorage = (function () {
  var storage = { kept: true, teacherLevels: [] };
  var tab = { id: TavLogStore.newTabId(), db: null, appended: 0, leaving: false, appending: Promise.resolve() };

  function exists(path) { return FS.analyzePath(path).exists; }

  function failed() {
    if (!storage.kept) return;
    storage.kept = false;
    if (Module.tavPage) Module.tavPage.storageFailed();
  }

  function localLog() {
    var path = TAV_FOLDER + '/' + TAV_LOG_NAME;
    return exists(path) ? FS.readFile(path) : new Uint8Array(0);
  }

  // Only what this tab has not appended: a log of a whole year is not copied at every line,
  // nor at each line of the run's end while the page is going.
  function localLogFrom(from) {
    var path = TAV_FOLDER + '/' + TAV_LOG_NAME;
    if (!exists(path)) return new Uint8Array(0);
    var bytes = new Uint8Array(Math.max(0, FS.stat(path).size - from)), stream = FS.open(path, 'r');
    try {
      FS.read(stream, bytes, 0, bytes.length, from);
    } finally {
      FS.close(stream);
    }
    return bytes;
  }

  // The lines of the run in progress, without the note of an append begun.
  function journalText() {
    return FS.readdir(TAV_FOLDER).filter(function (name) { return TAV_JOURNAL_NAME.test(name); }).map(function (name) {
      var lines = FS.readFile(TAV_FOLDER + '/' + name), note = lines.indexOf(0);
      return TavLogStore.toText(note >= 0 ? lines.subarray(0, note) : lines);
    }).join('');
  }

  function keepEntry() {
    var entry = { from: tab.appended, log: TavLogStore.toText(localLogFrom(tab.appended)),
                  journal: journalText(), fin: tab.leaving, t: Date.now() };
    if (!TavLogStore.keep(tab.id, entry)) failed();
    return entry;
  }

  // One append at a time, in the order of the saves.
  function appendFrom(from, bytes) {
    tab.appending = tab.appending.then(function () {
      return TavLogStore.append(tab.db, tab.id, from, bytes);
    }).then(function (stored) {
      if (!stored) return failed();
      tab.appended = Math.max(tab.appended, from + bytes.length);
      keepEntry();
    });
  }

  // Synchronous up to the entry in localStorage: a tab closed right after keeps the run.
  function save() {
    var entry = keepEntry();
    if (entry.log.length > 0 && tab.db) appendFrom(entry.from, localLogFrom(entry.from));
    return Promise.resolve(storage.kept);
  }

  function fetchLevel(name) {
    // Revalidated with the server at each start: a file replaced there is seen at once.
    return fetch(name, { cache: 'no-cache' })
      .then(function (response) { return response.ok ? response.arrayBuffer() : null; })
      .then(function (buffer) { return buffer ? new Uint8Array(buffer) : null; })
      .catch(function () { return null; });
  }

  var levelsFetched = null;

  // Once, after the title is shown: on a slow link the title does not wait for the levels.
  storage.fetchLevels = function () {
    if (!levelsFetched) levelsFetched = Promise.all(TAV_LEVEL_NAMES.map(putLevel));
    return levelsFetched;
  };

  async function putLevel(name) {
    var path = TAV_FOLDER + '/' + name, teacher = TAV_TEACHER_FOLDER + '/' + name;
    var bytes = exists(teacher) ? FS.readFile(teacher) : await fetchLevel(name);
    // A level missing on the server stays missing: the program says so, as on the desktop.
    if (bytes) FS.writeFile(path, bytes);
  }

  // Emscripten's IDBFS never calls back when the browser refuses to open its database (a
  // full or refused storage): the page must not wait for it for ever.
  var TEACHER_LEVELS_LIMIT_MS = 5000;

  function syncTeacherLevels(populate) {
    return new Promise(function (resolve) {
      var timer = setTimeout(function () { resolve(false); }, TEACHER_LEVELS_LIMIT_MS);
      try {
        FS.syncfs(populate, function (error) { clearTimeout(timer); resolve(!error); });
      } catch (error) {
        clearTimeout(timer);
        resolve(false);
      }
    });
  }

  async function prepareLog() {
    await TavLogStore.holdTab(tab.id);
    tab.db = await TavLogStore.open();
    // A store that takes no write is found at the start, not when the first run ends.
    if (!await TavLogStore.recover(tab.db, tab.id)) failed();
    var log = await TavLogStore.read(tab.db);
    if (log.length > 0) FS.writeFile(TAV_FOLDER + '/' + TAV_LOG_NAME, log);
    tab.appended = log.length;
  }

  async function prepare() {
    FS.mkdir(TAV_FOLDER);
    FS.mkdir(TAV_TEACHER_FOLDER);
    FS.mount(IDBFS, {}, TAV_TEACHER_FOLDER);
    await Promise.all([prepareLog(), syncTeacherLevels(true)]);
    storage.teacherLevels = TAV_LEVEL_NAMES.filter(function (name) { return exists(TAV_TEACHER_FOLDER + '/' + name); });
    FS.chdir(TAV_FOLDER);
  }

  storage.save = save;

  // The page is going: the entries written from now on are those of a tab that is gone.
  // end() runs the program's end, whose lines are kept as it writes them: the first entry
  // written is already one of them. Once more afterwards, for a program that could not
  // run then (waiting for its levels).
  storage.leave = function (end) {
    tab.leaving = true;
    try {
      end();
    } finally {
      keepEntry();
    }
  };

  // The whole log this browser keeps, the run in progress's finished blocks included.
  storage.logBytes = function () {
    var own = localLog().subarray(tab.appended);
    return tab.appending.then(function () { return TavLogStore.readAll(tab.db, tab.id, localLog().subarray(tab.appended)); },
                              function () { return own; });
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    addRunDependency('tav-folder');
    prepare().then(
      function () { removeRunDependency('tav-folder'); },
      function (error) { if (Module.tavPage) Module.tavPage.startFailed(error); });
  });
  return storage;
})();
