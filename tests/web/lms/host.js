// A course page of a learning platform showing a SCORM 1.2 activity, as Moodle shows one:
// a real SCORM 1.2 run-time as window.API, the package's page in a frame or in a window
// of its own. The address chooses:
//   ?frame   in a frame of this page       ?popup   in a window opened by "Entrer"
//   ?errors  an API that refuses every call ?throws  an API whose every call throws
// Every call is recorded with its answer and the error code that follows it
// (window.lmsCalls), and the run-time's data read back whole (window.lmsData()).
'use strict';

var lmsCalls = [];
var mode = location.search.replace(/^\?/, '') || 'frame';
var runtime = new Scorm12API({ autocommit: false, logLevel: 5 });
runtime.loadFromJSON({ core: { student_name: 'Durand, Jean Paul', student_id: 'e1042' } }, '');

var names = ['LMSInitialize', 'LMSFinish', 'LMSGetValue', 'LMSSetValue', 'LMSCommit', 'LMSGetLastError',
             'LMSGetErrorString', 'LMSGetDiagnostic'];

function recorded(name) {
  return function () {
    var args = Array.prototype.slice.call(arguments);
    var result = runtime[name].apply(runtime, args);
    if (name !== 'LMSGetLastError' && name !== 'LMSGetErrorString' && name !== 'LMSGetDiagnostic') {
      lmsCalls.push({ name: name, args: args.map(String), result: String(result), error: String(runtime.LMSGetLastError()) });
    }
    return result;
  };
}

function refusing(name) {
  return function () {
    lmsCalls.push({ name: name, args: Array.prototype.slice.call(arguments).map(String) });
    return name === 'LMSGetLastError' ? '101' : name === 'LMSGetValue' || name.indexOf('Error') > 0 ? '' : 'false';
  };
}

function throwing(name) {
  return function () {
    lmsCalls.push({ name: name, args: Array.prototype.slice.call(arguments).map(String) });
    throw new Error('le serveur ne répond pas');
  };
}

window.API = {};
names.forEach(function (name) {
  window.API[name] = mode === 'errors' ? refusing(name) : mode === 'throws' ? throwing(name) : recorded(name);
});

window.lmsData = function () { return runtime.renderCommitCMI(true); };

function openActivity() {
  if (mode === 'popup') {
    window.activity = window.open('pkg/index.html', 'tav', 'width=1000,height=800');
    return;
  }
  var frame = document.createElement('iframe');
  frame.id = 'activite';
  frame.src = 'pkg/index.html';
  frame.width = '1000';
  frame.height = '800';
  document.getElementById('cadre').appendChild(frame);
}

document.addEventListener('DOMContentLoaded', function () {
  document.getElementById('entrer').addEventListener("click", openActivity);
  if (mode !== "popup") openActivity();
});
