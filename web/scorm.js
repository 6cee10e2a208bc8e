// The page inside a school's learning platform (a Moodle course, say) that shows it as a
// SCORM 1.2 activity: the platform's run-time API is looked for around the page, and the
// program's facts (platform/web/web_lms.cpp calls TavScorm) become the pupil's results
// in the platform's gradebook. Without the API the page works as it always has.
//
// Every value sent keeps to the SCORM 1.2 data model's types and lengths as Moodle's own
// player checks them: identifiers of printable ASCII without blanks, scores of at most
// three digits within 0..100, time spans HH:MM:SS.cc, texts of 255 and 4096 characters,
// interactions and objectives numbered from the count already stored, without a gap. A
// value that does not fit is cut to what the data model takes. The API may answer errors
// or throw: the run goes on, whatever the platform makes of it.
'use strict';

var TavScorm = (function () {
  // The run-time environment's own search goes this many windows up before giving up.
  var MAX_STEPS = 10;
  var api = null, live = false, finished = false, resultsSent = false;
  var studentName = '', prefilled = '';
  var next = { interactions: 0, objectives: 0 }, linesOfLevel = {}, oldSuspendData = '';
  var startMs = Date.now();
  var errors = [];  // calls that did not go through: what a test, or a curious teacher, reads

  // ---- finding the API: up the parents, then the opener and its parents

  function apiOf(win) {
    try {
      return win && win.API && typeof win.API.LMSInitialize === 'function' ? win.API : null;
    } catch (error) {
      return null;  // a window of another site: its API is not ours to reach
    }
  }

  function apiAbove(win) {
    for (var steps = 0; win && steps <= MAX_STEPS; ++steps) {
      var found = apiOf(win);
      if (found) return found;
      var parent = null;
      try { parent = win.parent; } catch (error) { return null; }
      if (!parent || parent === win) return null;
      win = parent;
    }
    return null;
  }

  function findApi() {
    var found = apiAbove(window);
    if (!found && window.opener) found = apiAbove(window.opener);
    return found;
  }

  // ---- calls that never stop the run

  function call(name, args) {
    if (!api) return '';
    try {
      var result = String(api[name].apply(api, args));
      var code = String(api.LMSGetLastError());
      if (code !== '0' && code !== '') errors.push(name + ' ' + (args[0] || '') + ' : ' + code);
      return result;
    } catch (error) {
      errors.push(name + ' ' + (args[0] || '') + ' : ' + error);
      return '';
    }
  }

  function get(element) { return live ? call('LMSGetValue', [element]) : ''; }
  function set(element, value) { if (live && !finished) call('LMSSetValue', [element, String(value)]); }
  function commit() { if (live && !finished) call('LMSCommit', ['']); }

  // ---- the data model's types

  function identifier(text) { return String(text).replace(/[^\x21-\x7E]/g, '_').slice(0, 255) || '_'; }
  function text256(text) { return String(text).slice(0, 255); }
  function text4096(text) { return String(text).slice(0, 4096); }
  function score(value) { return String(Math.max(0, Math.min(100, Math.round(Number(value) || 0)))); }
  function two(n) { return (n < 10 ? '0' : '') + n; }

  // HH:MM:SS.cc, the hours in two to four digits.
  function timespan(ms) {
    var cents = Math.min(Math.max(0, Math.round(Number(ms) / 10) || 0), 9999 * 360000 + 359999);
    var hours = Math.floor(cents / 360000), minutes = Math.floor(cents / 6000) % 60;
    var seconds = Math.floor(cents / 100) % 60;
    return two(hours) + ':' + two(minutes) + ':' + two(seconds) + '.' + two(cents % 100);
  }

  function timeOfDay(t) {
    var clamp = function (v, top) { return Math.max(0, Math.min(top, v | 0)); };
    return two(clamp(t[0], 23)) + ':' + two(clamp(t[1], 59)) + ':' + two(clamp(t[2], 59)) + '.' + two(clamp(t[3], 99));
  }

  function count(element) {
    var n = parseInt(get(element), 10);
    return n >= 0 ? n : 0;
  }

  // ---- the session

  function start() {
    api = findApi();
    if (!api) return;
    live = call('LMSInitialize', ['']) === 'true';
    if (!live) return;
    studentName = get('cmi.core.student_name');
    // A session that goes on an attempt already begun numbers on from what it holds.
    next.interactions = count('cmi.interactions._count');
    next.objectives = count('cmi.objectives._count');
    oldSuspendData = get('cmi.suspend_data');
    var status = get('cmi.core.lesson_status');
    if (status !== 'completed' && status !== 'passed' && status !== 'failed') set('cmi.core.lesson_status', 'incomplete');
    set('cmi.core.score.min', '0');
    set('cmi.core.score.max', '100');
    commit();
    var link = document.getElementById('enseignant');
    if (link) link.hidden = true;  // the teacher's page is not in the package
  }

  function finish() {
    if (!live || finished) return;
    if (!resultsSent) {
      // The page left before the program could write its results: what it did tell stays.
      if (next.objectives > 0 || Object.keys(linesOfLevel).length > 0) set('cmi.core.lesson_status', 'completed');
      set('cmi.core.session_time', timespan(Date.now() - startMs));
    }
    call('LMSFinish', ['']);
    finished = true;
    offerNewAttempt();
  }

  // A closed session takes no second run: the platform opens a new attempt when the pupil
  // opens the activity again, and "Nouvelle partie" would play one it never records.
  function offerNewAttempt() {
    var again = document.getElementById('nouvelle'), end = document.querySelector('#fin p');
    if (again) again.hidden = true;
    if (end) end.textContent = 'La partie est finie. Pour une nouvelle partie, ouvrez à nouveau l\'activité dans le cours.';
  }

  // ---- what the program tells (platform/web/web_lms.cpp)

  function placement(p) {
    var at = 'cmi.interactions.' + next.interactions++ + '.';
    set(at + 'id', identifier('niveau' + p.level + '-objet' + p.object + '-place-' + p.place));
    set(at + 'type', 'choice');
    set(at + 'student_response', text256(p.view));
    set(at + 'correct_responses.0.pattern', text256(p.place));
    set(at + 'result', p.right ? 'correct' : 'wrong');
    set(at + 'latency', timespan(p.latencyMs));
    set(at + 'time', timeOfDay(p.time));
  }

  function levelEnd(l) {
    var times = linesOfLevel[l.level] = (linesOfLevel[l.level] || 0) + 1;
    var at = 'cmi.objectives.' + next.objectives++ + '.';
    set(at + 'id', identifier('niveau' + l.level + (times > 1 ? '-' + times : '')));
    set(at + 'score.raw', score(l.points));
    set(at + 'score.min', '0');
    set(at + 'score.max', '100');
    commit();
  }

  // The block of the results log goes after the earlier runs' of the same attempt while
  // they fit, else alone.
  function runResults(r) {
    set('cmi.core.lesson_status', 'completed');
    set('cmi.core.score.raw', score(r.score));
    set('cmi.core.session_time', timespan(r.workingMs));
    var both = oldSuspendData + r.log;
    set('cmi.suspend_data', text4096(both.length <= 4096 ? both : r.log));
    resultsSent = true;
    commit();
  }

  // ---- the keyboard in a frame: a click gives the frame the keys, which the canvas's
  // cancelled pointer events would otherwise leave with the platform's page

  function takeKeyboard() {
    var canvas = document.getElementById('ecran');
    if (!canvas || (window.parent === window && !window.opener)) return;
    if (!canvas.hasAttribute('tabindex')) canvas.setAttribute('tabindex', '-1');
    canvas.style.outline = 'none';
    canvas.addEventListener('pointerdown', function () {
      window.focus();
      canvas.focus({ preventScroll: true });
    });
  }

  // Leaving the page ends the session. Listened to again once the program runs, so that
  // the page's own listeners (which end the run, and so tell its results) come first.
  function listenToLeaving() {
    window.removeEventListener('pagehide', finish);
    window.addEventListener('pagehide', finish);
  }

  var programSeen = false;
  function fromProgram(action) {
    return function (facts) {
      if (!programSeen) {
        programSeen = true;
        listenToLeaving();
      }
      return action(facts);
    };
  }

  start();
  takeKeyboard();
  listenToLeaving();
  window.addEventListener('load', listenToLeaving);

  return {
    placement: fromProgram(placement),
    levelEnd: fromProgram(levelEnd),
    runResults: fromProgram(runResults),
    runOver: fromProgram(finish),
    studentName: fromProgram(function () { return studentName; }),
    namePrefilled: fromProgram(function (name) { prefilled = name; }),
    // What a test reads from outside.
    state: function () {
      return { found: api !== null, live: live, finished: finished, prefilled: prefilled,
               interactions: next.interactions, objectives: next.objectives, errors: errors.slice() };
    },
  };
})();
