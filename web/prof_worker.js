// Builds the models of a level away from the page, so that it stays responsive: the
// code of `tav-levels build` (prof.wasm), one model after the other, each reported when
// it starts and when it ends.
var Module = {};
var ready = new Promise(function (resolve) { Module.onRuntimeInitialized = resolve; });
importScripts('prof.js');

// The model is put in the module's memory under its own name, so that the tool reads it
// as it reads a file: its bounds and its words are the same.
function buildModel(model) {
  var path = '/' + model.name.replace(/\//g, '_');
  FS.writeFile(path, model.bytes);
  var built = Module.ccall('ProfBuildModel', 'number', ['string'], [path]) === 1;
  FS.unlink(path);
  var out = Module.HEAPU8.slice(Module._ProfOut(), Module._ProfOut() + Module._ProfOutSize());
  return built ? { record: out } : { problems: new TextDecoder().decode(out).trim().split('\n') };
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
