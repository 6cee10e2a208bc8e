// The teacher's page: the class results from the TAV.BIL logs and the level files made
// from STL models, by the code of tav-bilan and tav-levels (prof.wasm), in this browser.
var TavProf = (function () {
  var TEACHER_FOLDER = '/tav-enseignant';  // as the exercise page keeps the teacher's levels
  var LEVEL_NAMES = ['TAV1.NBR', 'TAV2.NBR', 'TAV3.NBR', 'TAV4.NBR'];
  var RECORD_BYTES = 4848;
  // The logs the page reads at once: a school's year is a few Mo, and the module's memory
  // is bounded; the command reads far more (1024 Mo a log).
  var PAGE_LOG_BYTES = 256 << 20;
  var state = { ready: false, workbook: false, html: '', csv: null, xlsx: null, runs: 0, reading: false, progress: 0,
                models: [], level: null, buildMs: 0, building: false, refused: 0, sheetSkipped: 0, shown: [],
                progressTold: 0 };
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

  // Dropped files, or those chosen in the input, go to take: read whole, or as they are
  // (asFiles) for a reader that takes them in pieces.
  function dropZone(zoneId, buttonId, inputId, take, asFiles) {
    var zone = byId(zoneId), input = byId(inputId);
    function give(files) {
      if (!asFiles) return readFiles(files).then(take);
      take(Array.from(files).map(function (file) { return { name: file.name, blob: file }; }));
    }
    byId(buttonId).addEventListener('click', function () { input.click(); });
    input.addEventListener('change', function () { give(input.files); input.value = ''; });
    zone.addEventListener('dragover', function (event) { event.preventDefault(); zone.classList.add('dessus'); });
    zone.addEventListener('dragleave', function () { zone.classList.remove('dessus'); });
    zone.addEventListener('drop', function (event) {
      event.preventDefault();
      zone.classList.remove('dessus');
      give(event.dataTransfer.files);
    });
  }

  // ---- Results ----

  function megabytes(bytes) { return Math.ceil(bytes / (1 << 20)) + ' Mo'; }
  function thousands(n) { return String(n).replace(/\B(?=(\d{3})+(?!\d))/g, '\u202f'); }

  // The logs are read by a worker of their own, in pieces, with a bar: a new reading
  // takes the place of one under way.
  var resultsWorker = null;
  function showResults(logs) {
    if (!state.ready) return say('La page se prépare encore : recommencez dans un instant.');
    var bytes = logs.reduce(function (n, log) { return n + log.blob.size; }, 0);
    if (resultsWorker) resultsWorker.terminate();
    resultsWorker = null;
    clearResults();
    if (bytes > PAGE_LOG_BYTES)
      return say('Ces journaux font ' + megabytes(bytes) + ' : cette page en lit ' + megabytes(PAGE_LOG_BYTES) +
                 ' au plus. La commande tav-bilan les lit (1024 Mo par journal) : tav-bilan --html BILAN.html TAV.BIL…');
    say('');
    state.reading = true;
    state.logCount = logs.length;
    byId('bilan-progres').hidden = false;
    byId('bilan-resume').textContent = 'Lecture des journaux…';
    resultsWorker = new Worker('prof_worker.js');
    resultsWorker.onmessage = function (event) { resultsSaid(event.data); };
    resultsWorker.onerror = function () { resultsFailed(); };
    resultsWorker.postMessage({ kind: 'bilan', logs: logs });
  }

  function clearResults() {
    state.html = '';
    state.csv = null;
    state.xlsx = null;
    state.runs = 0;
    state.progress = 0;
    byId('bilan').hidden = true;
    byId('bilan').srcdoc = '';
    byId('bilan-problemes').hidden = true;
    byId('csv').disabled = true;
    byId('xlsx').disabled = true;
    byId('bilan-resume').textContent = '';
    byId('bilan-progres').value = 0;
  }

  function resultsFailed() {
    if (resultsWorker) resultsWorker.terminate();
    resultsWorker = null;
    state.reading = false;
    byId('bilan-progres').hidden = true;
    byId('bilan-resume').textContent = '';
    say('La lecture des journaux s\'est arrêtée (mémoire du navigateur insuffisante ?). La commande tav-bilan les lit : tav-bilan --html BILAN.html TAV.BIL…');
  }

  function resultsSaid(message) {
    if (message.kind === 'bilan-progres') {
      state.progress = message.total > 0 ? message.done / message.total : 1;
      byId('bilan-progres').value = state.progress;
      byId('bilan-resume').textContent = 'Lecture des journaux : ' + Math.floor(100 * state.progress) + ' %';
    }
    if (message.kind === 'bilan-echec') resultsFailed();
    if (message.kind === 'bilan-fini') resultsRead(message);
  }

  function resultsRead(message) {
    resultsWorker.terminate();
    resultsWorker = null;
    state.reading = false;
    state.progress = 1;
    state.runs = message.runs;
    state.html = message.html;
    state.csv = message.csv;
    state.xlsx = message.xlsx;
    byId('bilan-progres').hidden = true;
    var problems = message.problems.trim();
    byId('bilan-problemes').textContent = problems;
    byId('bilan-problemes').hidden = problems === '';
    byId('csv').disabled = false;
    byId('xlsx').disabled = !state.xlsx;
    var unmade = message.xlsxProblem ? 'Le classeur BILAN.xlsx n\'est pas fait (' + message.xlsxProblem.trim() +
                                       ') : la commande le fait, tav-bilan --xlsx BILAN.xlsx TAV.BIL…' : '';
    say(unmade);
    var logs = state.logCount;
    byId('bilan-resume').textContent = logs + (logs > 1 ? ' journaux, ' : ' journal, ') +
      thousands(state.runs) + (state.runs > 1 ? ' passages' : ' passage');
    if (message.shown) {
      byId('bilan').srcdoc = state.html;
      byId('bilan').hidden = false;
      return;
    }
    say('Ces journaux comptent ' + thousands(message.runs) + ' passages : cette page montre le bilan de ' +
        thousands(message.limit) + ' passages au plus. Le tableau BILAN.csv les a tous ; la page entière, la commande ' +
        'tav-bilan la fait : tav-bilan --html BILAN.html TAV.BIL…' + (unmade ? ' ' + unmade : ''));
  }

  // The exercise page's log as log_store.js keeps it, the runs of tabs closed meanwhile
  // included.
  function storedLog() {
    return TavLogStore.open().then(function (db) {
      return TavLogStore.readAll(db, '').then(function (bytes) {
        if (db) db.close();
        return bytes;
      });
    });
  }

  function takeStoredLog() {
    storedLog().then(function (bytes) {
      if (!bytes || bytes.length === 0) return say('Aucun journal TAV.BIL dans ce navigateur : personne n\'y a encore travaillé.');
      showResults([{ name: 'TAV.BIL', blob: new Blob([bytes]) }]);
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

  // Through the exercise page's own store, never by writing its record whole: the runs of
  // tabs gone meanwhile are taken in first, so that they do not come back after.
  function clearStoredLog() {
    if (!confirm('Effacer le journal TAV.BIL de ce navigateur ? Les résultats qu\'il contient seront perdus.')) return;
    TavLogStore.open().then(function (db) {
      return TavLogStore.clear(db).then(function (done) {
        if (db) db.close();
        say(done ? 'Le journal TAV.BIL a été effacé.' : 'Ce navigateur n\'a pas laissé effacer le journal (stockage refusé) : il est gardé.');
      });
    });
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
    li.append(orientationMenu(model, 'face', 'Face vue depuis', index), orientationMenu(model, 'top', 'Dessus vers', index));
    var bar = document.createElement('progress');
    bar.max = 1;
    bar.value = model.done ? 1 : model.running ? model.progress || 0 : 0;
    li.append(bar);
    var verdict = document.createElement('span');
    verdict.className = model.problems ? 'refus' : 'bon';
    verdict.textContent = model.problems ? ' refusé : ' + model.problems.join(' ; ')
      : model.done ? ' bon' + (model.warnings && model.warnings.length ? ' (' + model.warnings.join(' ; ') + ')' : '') : '';
    li.append(verdict);
    return li;
  }

  // The directions of `tav-levels build --face DIR --dessus DIR`, as a CAD program may
  // have put the model: the front seen from -Y and the top up Z by default.
  var DIRECTIONS = ['+x', '-x', '+y', '-y', '+z', '-z'];
  function orientationMenu(model, which, title, index) {
    var menu = document.createElement('select');
    menu.className = which === 'face' ? 'face' : 'dessus';
    menu.title = title;
    menu.disabled = state.building;
    DIRECTIONS.forEach(function (d) {
      var option = document.createElement('option');
      option.value = d;
      option.textContent = (which === 'face' ? 'face ' : 'dessus ') + d;
      menu.append(option);
    });
    menu.value = model[which];
    menu.addEventListener('change', function () { model[which] = menu.value; orientationChanged(index); });
    return menu;
  }

  // The model is drawn again at once: alone when the others are built, else with them.
  function orientationChanged(index) {
    if (state.building) return;
    var built = state.models.every(function (m) { return m.done; });
    if (!built) return buildLevel();
    var model = state.models[index];
    model.done = false;
    model.record = model.shown = model.problems = null;
    state.building = true;
    byId('niveau-message').textContent = 'Fabrication en cours…';
    showModels();
    levelWorker().postMessage({ models: [workerModel(model, index)] });
  }

  function workerModel(m, index) { return { name: m.name, bytes: m.bytes, face: m.face, top: m.top, index: index }; }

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
    models.forEach(function (m) { state.models.push({ name: m.name, bytes: m.bytes, face: '-y', top: '+z' }); });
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
    levelWorker().postMessage({ models: state.models.map(workerModel) });
  }

  function buildFailed() {
    state.building = false;
    worker = null;
    byId('niveau-message').textContent = 'La fabrication s\'est arrêtée (mémoire du navigateur insuffisante ?) : aucun niveau n\'est fait.';
    showModels();
  }

  function workerSaid(message) {
    var model = state.models[message.index];
    if (message.kind === 'debut') model.running = true, model.progress = 0;
    if (message.kind === 'avance') return progressed(message);
    if (message.kind === 'fin') {
      model.running = false;
      model.done = true;
      model.record = message.accepted ? message.record : null;
      model.shown = message.record;  // zeros when nothing could be drawn: an empty row
      model.problems = message.problems || null;
      model.warnings = message.warnings || [];
    }
    if (message.kind === 'fini') return levelBuilt(message.ms);
    showModels();
  }

  // Within one model: its bar alone moves, the list is not redrawn.
  function progressed(message) {
    var model = state.models[message.index], bar = byId('liste-modeles').querySelectorAll('progress')[message.index];
    model.progress = message.done;
    state.progressTold += 1;
    if (bar) bar.value = message.done;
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
    state.shown = state.models.filter(function (m) { return m.record || m.problems; });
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
      if (state.shown.length > 0) drawSheet(levelName() + ' : 0 objet');
      else byId('planche').hidden = true;
      return;
    }
    var objects = state.level.length / RECORD_BYTES;
    // As the tool counts: the plural from 2.
    var title = levelName() + ' : ' + objects + (objects > 1 ? ' objets' : ' objet');
    byId('niveau-message').textContent = text + title + ', fabriqué en ' + decimal(state.buildMs / 1000, 2) + ' s' +
      (objects > 20 ? ' (attention, le programme d\'origine en prévoyait 20 au plus)' : '') + '.';
    drawSheet(title);
  }

  // The sheet of `tav-levels build --planche`, drawn by its code, its pixels put in the
  // canvas: every model that has drawings, a refused one's row and faults in red.
  function drawSheet(title) {
    var rows = levelBytes(state.shown.map(function (m) { return m.shown; }));
    var faults = state.shown.map(function (m) { return (m.problems || []).map(function (p) { return p + '\n'; }).join('') + '--\n'; }).join('');
    state.sheetSkipped = withBytes(rows, function (at) {
      return Module.ccall('ProfDrawSheet', 'number', ['number', 'number', 'string', 'string'], [at, rows.length, title, faults]);
    });
    var width = Module._ProfSheetWidth(), height = Module._ProfSheetHeight(), canvas = byId('planche');
    canvas.width = width;
    canvas.height = height;
    canvas.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(outBytes().buffer), width, height), 0, 0);
    canvas.hidden = false;
  }

  // IDBFS never answers where the database cannot open (storage refused): the page must
  // not wait for it for ever, as the exercise page does not.
  var SYNC_LIMIT_MS = 5000;
  function sync(populate) {
    return new Promise(function (resolve) {
      var timer = setTimeout(function () { resolve(false); }, SYNC_LIMIT_MS);
      try {
        FS.syncfs(populate, function (error) { clearTimeout(timer); resolve(!error); });
      } catch (error) {
        clearTimeout(timer);
        resolve(false);
      }
    });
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
  byId('xlsx').addEventListener('click', function () {
    download(state.xlsx, 'BILAN.xlsx', 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet');
  });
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
  dropZone('depot-journaux', 'choisir-journaux', 'journaux', function (logs) { if (logs.length > 0) showResults(logs); }, true);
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
        // A site built without libxlsxwriter (its sources not to be had) leaves the
        // workbook to the command, and says so where the button would be.
        state.workbook = Module._ProfHasXlsx() === 1;
        byId('xlsx').hidden = !state.workbook;
        byId('sans-classeur').hidden = state.workbook;
        showLevelSource();
        showModels();
      });
    }
  };
  // The exercise page's service worker keeps this page too, for use without the network.
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('service_worker.js').catch(function () {});
  started = document.createElement('script');
  started.src = 'prof.js';
  started.onerror = function () { say('Le fichier prof.js manque : la page ne peut pas fonctionner.'); };
  document.body.appendChild(started);

  return { state: function () { return state; } };
})();
