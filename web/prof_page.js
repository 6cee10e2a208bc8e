// The teacher's page: the class results from the TAV.BIL logs and the level files made
// from STL models, by the code of tav-bilan and tav-levels (prof.wasm), in this browser.
var TavProf = (function () {
  var TEACHER_FOLDER = '/tav-enseignant';  // as the exercise page keeps the teacher's levels
  var LOG_FOLDER = '/tav', LOG_DATABASE = LOG_FOLDER, LOG_KEY = LOG_FOLDER + '/TAV.BIL';
  var LEVEL_NAMES = ['TAV1.NBR', 'TAV2.NBR', 'TAV3.NBR', 'TAV4.NBR'];
  var RECORD_BYTES = 4848;
  var state = { ready: false, html: '', csv: null, runs: 0, models: [], level: null, buildMs: 0,
                building: false, refused: 0, sheetSkipped: 0 };
  var started;

  function byId(id) { return document.getElementById(id); }
  function say(text) { byId('message').textContent = text; }
  function decimal(x, digits) { return x.toFixed(digits).replace('.', ','); }

  function withBytes(bytes, use) {
    var at = Module._malloc(Math.max(bytes.length, 1));
    Module.HEAPU8.set(bytes, at);
    try { return use(at); } finally { Module._free(at); }
  }
  function outBytes() { return Module.HEAPU8.slice(Module._ProfOut(), Module._ProfOut() + Module._ProfOutSize()); }
  function outText() { return new TextDecoder().decode(outBytes()); }

  function download(bytes, name, type) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: type }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
  }

  function readFiles(files) {
    return Promise.all(Array.from(files).map(function (file) {
      return file.arrayBuffer().then(function (buffer) { return { name: file.name, bytes: new Uint8Array(buffer) }; });
    }));
  }

  // Dropped files, or those chosen in the input, go to take.
  function dropZone(zoneId, buttonId, inputId, take) {
    var zone = byId(zoneId), input = byId(inputId);
    byId(buttonId).addEventListener('click', function () { input.click(); });
    input.addEventListener('change', function () { readFiles(input.files).then(take); input.value = ''; });
    zone.addEventListener('dragover', function (event) { event.preventDefault(); zone.classList.add('dessus'); });
    zone.addEventListener('dragleave', function () { zone.classList.remove('dessus'); });
    zone.addEventListener('drop', function (event) {
      event.preventDefault();
      zone.classList.remove('dessus');
      readFiles(event.dataTransfer.files).then(take);
    });
  }

  // ---- Results ----

  function showResults(logs) {
    if (!state.ready) return say('La page se prépare encore : recommencez dans un instant.');
    Module._ProfLogsClear();
    logs.forEach(function (log) {
      withBytes(log.bytes, function (at) { Module.ccall('ProfLogAdd', null, ['string', 'number', 'number'], [log.name, at, log.bytes.length]); });
    });
    state.runs = Module._ProfRunCount();
    Module._ProfReportHtml();
    state.html = outText();
    Module._ProfReportCsv();
    state.csv = outBytes();
    Module._ProfReportProblems();
    var problems = outText().trim();
    byId('bilan-problemes').textContent = problems;
    byId('bilan-problemes').hidden = problems === '';
    byId('bilan').srcdoc = state.html;
    byId('bilan').hidden = false;
    byId('csv').disabled = false;
    byId('bilan-resume').textContent = logs.length + (logs.length > 1 ? ' journaux, ' : ' journal, ') +
      state.runs + (state.runs > 1 ? ' passages' : ' passage');
  }

  // The exercise page keeps its folder in IndexedDB as Emscripten's IDBFS stores it: one
  // database named after the folder, a store FILE_DATA keyed by path. It is only read here.
  function storedLog() {
    return new Promise(function (resolve) {
      var request = indexedDB.open(LOG_DATABASE);
      request.onerror = function () { resolve(null); };
      request.onsuccess = function () {
        var db = request.result;
        if (!db.objectStoreNames.contains('FILE_DATA')) return db.close(), resolve(null);
        var get = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get(LOG_KEY);
        get.onsuccess = function () { db.close(); resolve(get.result ? new Uint8Array(get.result.contents) : null); };
        get.onerror = function () { db.close(); resolve(null); };
      };
    });
  }

  function takeStoredLog() {
    storedLog().then(function (bytes) {
      if (!bytes || bytes.length === 0) return say('Aucun journal TAV.BIL dans ce navigateur : personne n\'y a encore travaillé.');
      say('');
      showResults([{ name: 'TAV.BIL', bytes: bytes }]);
    });
  }

  // ---- The exercise in this browser: its log and its levels ----

  function downloadStoredLog() {
    storedLog().then(function (bytes) {
      if (!bytes || bytes.length === 0) return say('Aucun journal TAV.BIL dans ce navigateur : personne n\'y a encore travaillé.');
      say('');
      download(bytes, 'TAV.BIL', 'application/octet-stream');
    });
  }

  function exists(path) { return FS.analyzePath(path).exists; }

  // In the exercise page's own folder, mounted for the time it takes: emptied, not
  // removed, as the exercise page would, and stamped later than its last write so that
  // the store takes the change.
  async function clearStoredLog() {
    if (!state.ready) return say('La page se prépare encore : recommencez dans un instant.');
    if (!confirm('Effacer le journal TAV.BIL de ce navigateur ? Les résultats qu\'il contient seront perdus.')) return;
    FS.mkdir(LOG_FOLDER);
    FS.mount(IDBFS, {}, LOG_FOLDER);
    var done = await sync(true);
    if (done && exists(LOG_KEY)) {
      var stamp = Math.max(Date.now(), FS.stat(LOG_KEY).mtime.getTime() + 1);
      FS.truncate(LOG_KEY, 0);
      FS.utime(LOG_KEY, stamp, stamp);
      done = await sync(false);
    }
    FS.unmount(LOG_FOLDER);
    FS.rmdir(LOG_FOLDER);
    say(done ? 'Le journal TAV.BIL a été effacé.' : 'Ce navigateur n\'a pas laissé effacer le journal (stockage refusé) : il est gardé.');
  }

  function teacherLevels() {
    return LEVEL_NAMES.filter(function (name) { return exists(TEACHER_FOLDER + '/' + name); });
  }

  function showLevelSource() {
    var own = teacherLevels();
    byId('niveaux').textContent = own.length > 0
      ? 'Niveaux de l\'enseignant gardés dans ce navigateur : ' + own.join(', ')
      : 'Niveaux du serveur';
    byId('oublier').hidden = own.length === 0;
  }

  // Kept where the exercise page takes them at its next start, in place of the server's.
  async function storeTeacherLevels(files) {
    if (!state.ready) return say('La page se prépare encore : recommencez dans un instant.');
    var refused = files.filter(function (f) { return LEVEL_NAMES.indexOf(f.name.toUpperCase()) < 0; });
    if (refused.length > 0) {
      return say('Fichiers refusés : ' + refused.map(function (f) { return f.name; }).join(', ') +
                 '. Les niveaux se nomment TAV1.NBR à TAV4.NBR.');
    }
    var kept = await sync(true);
    if (kept) {
      files.forEach(function (f) { FS.writeFile(TEACHER_FOLDER + '/' + f.name.toUpperCase(), f.bytes); });
      kept = await sync(false);
    }
    showLevelSource();
    say(kept ? 'L\'exercice prendra ces niveaux à sa prochaine partie.'
             : 'Ce navigateur ne garde pas les niveaux (stockage refusé ou plein).');
  }

  async function forgetTeacherLevels() {
    var kept = await sync(true);
    teacherLevels().forEach(function (name) { FS.unlink(TEACHER_FOLDER + '/' + name); });
    if (kept) kept = await sync(false);
    showLevelSource();
    say(kept ? 'L\'exercice reprendra les niveaux du serveur à sa prochaine partie.'
             : 'Ce navigateur n\'a pas laissé oublier les niveaux (stockage refusé).');
  }

  // ---- Levels ----

  function levelName() { return 'TAV' + byId('numero').value + '.NBR'; }

  function modelLine(model, index) {
    var li = document.createElement('li');
    li.append(model.name);
    [['↑', 'Monter', -1], ['↓', 'Descendre', 1]].forEach(function (move) {
      var button = document.createElement('button');
      button.type = 'button';
      button.textContent = move[0];
      button.title = move[1];
      button.className = move[2] < 0 ? 'monter' : 'descendre';
      button.disabled = state.building || index + move[2] < 0 || index + move[2] >= state.models.length;
      button.addEventListener('click', function () { moveModel(index, index + move[2]); });
      li.append(button);
    });
    var remove = document.createElement('button');
    remove.type = 'button';
    remove.textContent = '✕';
    remove.title = 'Retirer';
    remove.className = 'retirer';
    remove.disabled = state.building;
    remove.addEventListener('click', function () { state.models.splice(index, 1); modelsChanged(); });
    li.append(remove);
    var bar = document.createElement('progress');
    bar.max = 1;
    bar.value = model.done ? 1 : 0;
    if (model.running) bar.removeAttribute('value');
    li.append(bar);
    var verdict = document.createElement('span');
    verdict.className = model.problems ? 'refus' : 'bon';
    verdict.textContent = model.problems ? ' refusé : ' + model.problems.join(' ; ') : model.done ? ' bon' : '';
    li.append(verdict);
    return li;
  }

  function showModels() {
    var list = byId('liste-modeles');
    list.replaceChildren.apply(list, state.models.map(modelLine));
    byId('fabriquer').disabled = state.building || state.models.length === 0 || !state.ready;
  }

  function forgetLevel() {
    state.level = null;
    state.models.forEach(function (m) { m.done = false; m.running = false; m.problems = null; });
    byId('telecharger-niveau').disabled = true;
    byId('essayer').disabled = true;
    byId('planche').hidden = true;
  }

  function modelsChanged() { forgetLevel(); showModels(); }

  function moveModel(from, to) {
    var moved = state.models.splice(from, 1)[0];
    state.models.splice(to, 0, moved);
    modelsChanged();
  }

  // The worker answers by the models' places in the list: the list waits for the end.
  function addModels(models) {
    if (state.building) return say('Une fabrication est en cours : ajoutez ces modèles quand elle est finie.');
    models.forEach(function (m) { state.models.push({ name: m.name, bytes: m.bytes }); });
    modelsChanged();
  }

  var worker = null;
  function levelWorker() {
    if (!worker) {
      worker = new Worker('prof_worker.js');
      worker.onmessage = function (event) { workerSaid(event.data); };
      worker.onerror = function () { buildFailed(); };
    }
    return worker;
  }

  function buildLevel() {
    forgetLevel();
    state.building = true;
    state.refused = 0;
    byId('niveau-message').textContent = 'Fabrication en cours…';
    showModels();
    levelWorker().postMessage({ models: state.models.map(function (m) { return { name: m.name, bytes: m.bytes }; }) });
  }

  function buildFailed() {
    state.building = false;
    worker = null;
    byId('niveau-message').textContent = 'La fabrication s\'est arrêtée (mémoire du navigateur insuffisante ?) : aucun niveau n\'est fait.';
    showModels();
  }

  function workerSaid(message) {
    var model = state.models[message.index];
    if (message.kind === 'debut') model.running = true;
    if (message.kind === 'fin') {
      model.running = false;
      model.done = true;
      model.record = message.record || null;
      model.problems = message.problems || null;
    }
    if (message.kind === 'fini') return levelBuilt(message.ms);
    showModels();
  }

  function levelBytes(records) {
    var bytes = new Uint8Array(records.reduce(function (n, r) { return n + r.length; }, 0)), at = 0;
    records.forEach(function (r) { bytes.set(r, at); at += r.length; });
    return bytes;
  }

  function levelBuilt(ms) {
    state.building = false;
    state.buildMs = ms;
    var records = state.models.filter(function (m) { return m.record; }).map(function (m) { return m.record; });
    state.refused = state.models.length - records.length;
    state.level = records.length > 0 ? levelBytes(records) : null;
    byId('telecharger-niveau').disabled = !state.level;
    byId('essayer').disabled = !state.level;
    showModels();
    showLevel();
  }

  // Under the level's present name: the teacher may change its number once it is built.
  function showLevel() {
    var text = state.refused > 0
      ? state.refused + (state.refused > 1 ? ' modèles refusés' : ' modèle refusé') + ' (voir la liste), '
      : '';
    if (!state.level) {
      byId('niveau-message').textContent = text + 'aucun objet : pas de niveau.';
      return;
    }
    var objects = state.level.length / RECORD_BYTES;
    // As the tool counts: the plural from 2.
    var title = levelName() + ' : ' + objects + (objects > 1 ? ' objets' : ' objet');
    byId('niveau-message').textContent = text + title + ', fabriqué en ' + decimal(state.buildMs / 1000, 2) + ' s' +
      (objects > 20 ? ' (attention, le programme d\'origine en prévoyait 20 au plus)' : '') + '.';
    drawSheet(title);
  }

  // The sheet of `tav-levels sheet`, drawn by its code, its pixels put in the canvas.
  function drawSheet(title) {
    state.sheetSkipped = withBytes(state.level, function (at) {
      return Module.ccall('ProfDrawSheet', 'number', ['number', 'number', 'string'], [at, state.level.length, title]);
    });
    var width = Module._ProfSheetWidth(), height = Module._ProfSheetHeight(), canvas = byId('planche');
    canvas.width = width;
    canvas.height = height;
    canvas.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(outBytes().buffer), width, height), 0, 0);
    canvas.hidden = false;
  }

  function sync(populate) {
    return new Promise(function (resolve) { FS.syncfs(populate, function (error) { resolve(!error); }); });
  }

  // Kept where the exercise page takes the teacher's levels ("Charger mes niveaux").
  async function tryLevel() {
    var exercise = window.open('', 'tav-exercice');
    var kept = await sync(true);
    if (kept) {
      FS.writeFile(TEACHER_FOLDER + '/' + levelName(), state.level);
      kept = await sync(false);
    }
    if (!kept) {
      if (exercise) exercise.close();
      return say('Ce navigateur ne garde pas le niveau (stockage refusé ou plein) : téléchargez-le et chargez-le dans l\'exercice.');
    }
    showLevelSource();
    say(levelName() + ' est gardé dans ce navigateur comme niveau de l\'enseignant.');
    if (exercise) exercise.location.href = 'index.html';
  }

  byId('numero').addEventListener('change', function () {
    byId('telecharger-niveau').textContent = 'Télécharger ' + levelName();
    if (state.level && !state.building) showLevel();
  });
  byId('csv').addEventListener('click', function () { download(state.csv, 'BILAN.csv', 'text/csv'); });
  byId('journal-local').addEventListener('click', takeStoredLog);
  byId('telecharger-journal').addEventListener('click', downloadStoredLog);
  byId('effacer-journal').addEventListener('click', clearStoredLog);
  byId('charger').addEventListener('click', function () { byId('fichiers').click(); });
  byId('fichiers').addEventListener('change', function () {
    readFiles(byId('fichiers').files).then(storeTeacherLevels);
    byId('fichiers').value = '';
  });
  byId('oublier').addEventListener('click', forgetTeacherLevels);
  byId('fabriquer').addEventListener('click', buildLevel);
  byId('telecharger-niveau').addEventListener('click', function () { download(state.level, levelName(), 'application/octet-stream'); });
  byId('essayer').addEventListener('click', tryLevel);
  dropZone('depot-journaux', 'choisir-journaux', 'journaux', function (logs) { if (logs.length > 0) showResults(logs); });
  dropZone('depot-modeles', 'choisir-modeles', 'modeles', addModels);

  if (location.protocol === 'file:') say('Ouverte comme un fichier, cette page ne peut pas fonctionner : ouvrez-la par un serveur web (voir le mode d\'emploi).');
  window.Module = {
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    onRuntimeInitialized: function () {
      FS.mkdir(TEACHER_FOLDER);
      FS.mount(IDBFS, {}, TEACHER_FOLDER);
      sync(true).then(function () {
        state.ready = true;
        showLevelSource();
        showModels();
      });
    }
  };
  started = document.createElement('script');
  started.src = 'prof.js';
  started.onerror = function () { say('Le fichier prof.js manque : la page ne peut pas fonctionner.'); };
  document.body.appendChild(started);

  return { state: function () { return state; } };
})();
