// The teacher page's work away from the page, so that it stays responsive, by the code of
// the tools (prof.wasm): the models of a level built one after the other, each reported
// when it starts and when it ends; the class results read from the logs in pieces, with
// their progress.
var Module = {};
var ready = new Promise(function (resolve) { Module.onRuntimeInitialized = resolve; });
importScripts('prof.js');

// A piece of a log at a time: a log is never whole in the module's memory.
var PIECE_BYTES = 4 << 20;

// The model is put in the module's memory under its own name, so that the tool reads it
// as it reads a file: its bounds and its words are the same.
// The answer: the record (its drawings even when refused, zeros when there are none),
// then the problems and warnings, a line each.
var RECORD_BYTES = 4848;
function buildModel(model) {
  var path = '/' + model.name.replace(/\//g, '_');
  FS.writeFile(path, model.bytes);
  var built = Module.ccall('ProfBuildModel', 'number', ['string', 'string', 'string'],
                           [path, model.face || '-y', model.top || '+z']) === 1;
  FS.unlink(path);
  var out = Module.HEAPU8.slice(Module._ProfOut(), Module._ProfOut() + Module._ProfOutSize());
  var lines = new TextDecoder().decode(out.slice(RECORD_BYTES)).split('\n').filter(function (l) { return l !== ''; });
  var problems = lines.filter(function (l) { return l.indexOf('attention, ') !== 0; });
  var drawn = out.slice(0, RECORD_BYTES).some(function (b) { return b !== 0; });
  return { accepted: built, record: out.slice(0, RECORD_BYTES), drawn: drawn, problems: built ? null : problems,
           warnings: lines.filter(function (l) { return l.indexOf('attention, ') === 0; }) };
}

function buildLevel(models) {
  var started = performance.now();
  models.forEach(function (model, index) {
    postMessage({ kind: 'debut', index: index });
    var t = performance.now(), result = buildModel(model);
    result.kind = 'fin';
    result.index = index;
    result.ms = performance.now() - t;
    postMessage(result);
  });
  postMessage({ kind: 'fini', ms: performance.now() - started });
}

function moduleOut() { return Module.HEAPU8.slice(Module._ProfOut(), Module._ProfOut() + Module._ProfOutSize()); }

function feedPiece(bytes) {
  var at = Module._malloc(Math.max(bytes.length, 1));
  Module.HEAPU8.set(bytes, at);
  try { Module._ProfLogPiece(at, bytes.length); } finally { Module._free(at); }
}

async function readLogs(logs) {
  var total = logs.reduce(function (n, log) { return n + log.blob.size; }, 0), done = 0;
  Module._ProfLogsClear();
  for (var i = 0; i < logs.length; ++i) {
    var blob = logs[i].blob;
    Module.ccall('ProfLogStart', null, ['string'], [logs[i].name]);
    for (var at = 0; at < blob.size; at += PIECE_BYTES) {
      var piece = new Uint8Array(await blob.slice(at, at + PIECE_BYTES).arrayBuffer());
      feedPiece(piece);
      done += piece.length;
      postMessage({ kind: 'bilan-progres', done: done, total: total });
    }
    Module._ProfLogEnd();
  }
  var runs = Module._ProfRunCount(), shown = runs <= Module._ProfShownRunLimit();
  Module._ProfReportCsv();
  var csv = moduleOut();
  Module._ProfReportProblems();
  var problems = new TextDecoder().decode(moduleOut());
  var html = '';
  if (shown) {
    Module._ProfReportHtml();
    html = new TextDecoder().decode(moduleOut());
  }
  postMessage({ kind: 'bilan-fini', runs: runs, shown: shown, limit: Module._ProfShownRunLimit(), html: html,
                csv: csv, problems: problems, problemCount: Module._ProfProblemCount() }, [csv.buffer]);
}

onmessage = function (event) {
  ready.then(function () {
    // A module that aborted (short of memory) is of no more use: the page starts another.
    if (event.data.kind === 'bilan') return readLogs(event.data.logs).catch(function (e) { postMessage({ kind: 'bilan-echec', why: String(e) }); });
    buildLevel(event.data.models);
  });
};
