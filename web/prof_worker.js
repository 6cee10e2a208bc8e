// Builds the models of a level away from the page, so that it stays responsive: the
// code of `tav-levels build` (prof.wasm), one model after the other, each reported when
// it starts and when it ends.
var Module = {};
var ready = new Promise(function (resolve) { Module.onRuntimeInitialized = resolve; });
importScripts('prof.js');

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

onmessage = function (event) {
  ready.then(function () {
    var models = event.data.models, started = performance.now();
    models.forEach(function (model, index) {
      postMessage({ kind: 'debut', index: index });
      var t = performance.now(), result = buildModel(model);
      result.kind = 'fin';
      result.index = index;
      result.ms = performance.now() - t;
      postMessage(result);
    });
    postMessage({ kind: 'fini', ms: performance.now() - started });
  });
};
