// The program's folder in the browser (linked into tav.js with --pre-js, so that it sees
// the file system). Before main starts, the folder is filled from IndexedDB, where every
// file the program wrote is kept (the results log TAV.BIL among them), and the level files
// are put in: the teacher's own if some were loaded on this browser, else those beside the
// page on the server, fetched anew at every start so that replacing them there changes the
// levels for the class.
var TAV_FOLDER = '/tav';
var TAV_TEACHER_FOLDER = '/tav-enseignant';
var TAV_LEVEL_NAMES = ['TAV1.NBR', 'TAV2.NBR', 'TAV3.NBR', 'TAV4.NBR'];
var TAV_LOG_NAME = 'TAV.BIL';

Module.tavStorage = (function () {
  var storage = { kept: true, teacherLevels: [] };
  var written = {};  // paths written since the last save
  var lastStamp = 0;

  function exists(path) { return FS.analyzePath(path).exists; }

  // IndexedDB is told a file changed only by a new modification time, in milliseconds:
  // two lines written within the same millisecond, or a clock set back, would leave the
  // second out. Each save gives the files written since the last one a time of their own,
  // later than every time already stored.
  function stampWrittenFiles() {
    Object.keys(written).forEach(function (path) {
      if (!exists(path)) return;
      lastStamp = Math.max(Date.now(), lastStamp + 1);
      FS.utime(path, lastStamp, lastStamp);
    });
    written = {};
  }

  function latestStamp(folder) {
    return FS.readdir(folder).reduce(function (latest, name) {
      var path = folder + '/' + name;
      return FS.isFile(FS.stat(path).mode) ? Math.max(latest, FS.stat(path).mtime.getTime()) : latest;
    }, 0);
  }

  // false when the browser keeps nothing (no IndexedDB, private browsing, a full disk).
  function sync(populate) {
    if (!populate) stampWrittenFiles();
    return new Promise(function (resolve) {
      FS.syncfs(populate, function (error) {
        if (error && storage.kept) {
          storage.kept = false;
          if (Module.tavPage) Module.tavPage.storageFailed(error);
        }
        resolve(!error);
      });
    });
  }

  function fetchLevel(name) {
    // Revalidated with the server at each start: a file replaced there is seen at once.
    return fetch(name, { cache: 'no-cache' })
      .then(function (response) { return response.ok ? response.arrayBuffer() : null; })
      .then(function (buffer) { return buffer ? new Uint8Array(buffer) : null; })
      .catch(function () { return null; });
  }

  async function putLevel(name) {
    var path = TAV_FOLDER + '/' + name, teacher = TAV_TEACHER_FOLDER + '/' + name;
    if (exists(path)) FS.unlink(path);
    var bytes = exists(teacher) ? FS.readFile(teacher) : await fetchLevel(name);
    // A level missing on the server stays missing: the program says so, as on the desktop.
    if (bytes) FS.writeFile(path, bytes);
  }

  async function prepare() {
    FS.mkdir(TAV_FOLDER);
    FS.mount(IDBFS, {}, TAV_FOLDER);
    FS.mkdir(TAV_TEACHER_FOLDER);
    FS.mount(IDBFS, {}, TAV_TEACHER_FOLDER);
    await sync(true);
    lastStamp = latestStamp(TAV_FOLDER);
    var write = FS.write;
    FS.write = function (stream) {
      if (stream.path && stream.path.indexOf(TAV_FOLDER + '/') === 0) written[stream.path] = true;
      return write.apply(FS, arguments);
    };
    storage.teacherLevels = TAV_LEVEL_NAMES.filter(function (name) { return exists(TAV_TEACHER_FOLDER + '/' + name); });
    await Promise.all(TAV_LEVEL_NAMES.map(putLevel));
    FS.chdir(TAV_FOLDER);
    await sync(false);
  }

  storage.save = function () { return sync(false); };

  storage.logBytes = function () {
    var path = TAV_FOLDER + '/' + TAV_LOG_NAME;
    return exists(path) ? FS.readFile(path) : new Uint8Array(0);
  };

  // Emptied, not removed: a run in progress holds the log open and goes on writing to it.
  storage.clearLog = function () {
    var path = TAV_FOLDER + '/' + TAV_LOG_NAME;
    if (exists(path)) {
      FS.truncate(path, 0);
      written[path] = true;
    }
    return sync(false);
  };

  // files: [{ name: 'TAV2.NBR', bytes: Uint8Array }], names already checked.
  storage.storeTeacherLevels = function (files) {
    files.forEach(function (file) { FS.writeFile(TAV_TEACHER_FOLDER + '/' + file.name, file.bytes); });
    return sync(false);
  };

  storage.forgetTeacherLevels = function () {
    TAV_LEVEL_NAMES.forEach(function (name) {
      if (exists(TAV_TEACHER_FOLDER + '/' + name)) FS.unlink(TAV_TEACHER_FOLDER + '/' + name);
    });
    return sync(false);
  };

  storage.levelNames = TAV_LEVEL_NAMES;

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    addRunDependency('tav-folder');
    prepare().then(
      function () { removeRunDependency('tav-folder'); },
      function (error) { if (Module.tavPage) Module.tavPage.startFailed(error); });
  });
  return storage;
})();
