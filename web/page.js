// The page around the program: the canvas scaled to the window, the pupil's mouse, keys
// and taps queued for the program (platform/web/web_page.h tells the coding), the tones.
// The page is the pupil's: what empties the log or changes the levels is on the
// teacher's page (prof.html).
'use strict';

var TavPage = (function () {
  var canvas = document.getElementById('ecran');
  var context = canvas.getContext('2d', { alpha: false });
  var queue = [];
  var state = { waiting: false, waits: 0, ended: false, started: false, firstWaitMs: -1, leaving: false };
  var wake = null;
  var lastMouse = -1;

  function say(text) { document.getElementById('message').textContent = text; }

  // ---- what the program asks of the page

  // now: the program runs before push returns (the page going), not once the event that
  // brought the input is over.
  function push(event, now) {
    queue.push(event);
    if (wake) wake(now);
  }

  // resume() goes on with the program: called at once, the program never leaves its wait.
  function sleep(ms, forInput, resume) {
    // A page that is going runs the program to its end before it goes: no timer would come.
    if (queue.length > 0 || state.leaving) return resume();
    var timer = 0;
    wake = function (now) {
      clearTimeout(timer);
      wake = null;
      state.waiting = false;
      if (now) resume();
      else Promise.resolve().then(resume);
    };
    state.waiting = forInput;
    if (forInput) state.waits += 1;
    if (forInput && state.firstWaitMs < 0) {
      state.firstWaitMs = performance.now();
      Module.tavStorage.fetchLevels();
    }
    if (ms >= 0) timer = setTimeout(function () { wake(true); }, ms);
  }

  function openCanvas(width, height) {
    canvas.width = width;
    canvas.height = height;
    fitCanvas();
  }

  function putRows(rgba, firstRow, rows, width) {
    context.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, rows), 0, firstRow);
  }

  // ---- the picture: 4:3 kept, as large as the window allows. Larger than the program's,
  // its pixels stay crisp, each a block of whole screen pixels where a whole factor fills
  // most of the room. Smaller, it is smoothed: unsmoothed, whole columns of its letters
  // would vanish ("cessin" for "dessin").

  var WHOLE_FACTOR_SHARE = 0.8;

  function fitCanvas() {
    var zone = document.getElementById('zone'), ratio = window.devicePixelRatio || 1;
    var fit = Math.min(zone.clientWidth / canvas.width, zone.clientHeight / canvas.height) * ratio;
    if (!(fit > 0)) return;
    var whole = Math.floor(fit), device = whole >= 1 && whole / fit >= WHOLE_FACTOR_SHARE ? whole : fit;
    canvas.style.width = (canvas.width * device / ratio) + 'px';
    canvas.style.height = (canvas.height * device / ratio) + 'px';
    canvas.style.imageRendering = fit >= 1 ? 'pixelated' : 'auto';
  }

  // While a run goes on, a low landscape screen (a phone's) gives the picture its whole
  // height: the page's header is folded away.
  function showRunning(running) {
    document.body.classList.toggle('en-partie', running);
    fitCanvas();
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (document.getElementById('zone').requestFullscreen) {
      document.getElementById('zone').requestFullscreen().catch(function () {});
    }
  }

  // ---- mouse and touch: pointer events give both; a tap is a press and a release there

  function pointer(event) {
    var box = canvas.getBoundingClientRect();
    if (box.width <= 0 || box.height <= 0) return;
    var x = Math.floor((event.clientX - box.left) * canvas.width / box.width);
    var y = Math.floor((event.clientY - box.top) * canvas.height / box.height);
    x = Math.max(0, Math.min(canvas.width - 1, x));
    y = Math.max(0, Math.min(canvas.height - 1, y));
    var coded = (1 << 28) | ((event.buttons & 3) << 20) | (y << 10) | x;
    if (coded !== lastMouse) push(coded);
    lastMouse = coded;
    event.preventDefault();
  }

  canvas.addEventListener('pointerdown', function (event) {
    startAudio();
    if (canvas.setPointerCapture) canvas.setPointerCapture(event.pointerId);
    pointer(event);
  });
  canvas.addEventListener('pointermove', pointer);
  canvas.addEventListener('pointerup', pointer);
  canvas.addEventListener('pointercancel', pointer);
  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });

  // ---- keys: characters as typed (a French keyboard's é, è, à, ç included), the PC's
  // other keys by their codes

  var scanCodes = { ArrowUp: 72, ArrowLeft: 75, ArrowRight: 77, ArrowDown: 80, PageUp: 73, PageDown: 81,
                    Home: 71, End: 79, Insert: 82, Delete: 83 };
  var keyCodes = { Enter: 13, Backspace: 8, Escape: 27, Tab: 9 };

  function key(event) {
    startAudio();
    var target = event.target;
    if (target && (target.tagName === 'INPUT' || target.tagName === 'TEXTAREA')) return;
    // Once the run is over the keys are the page's: Enter presses "Nouvelle partie".
    if (state.ended) return;
    if (event.key === 'Enter' && event.altKey) {
      toggleFullScreen();
      event.preventDefault();
      return;
    }
    // The browser keeps its own shortcuts; AltGr, which some systems report as Ctrl+Alt, types.
    var altGr = event.getModifierState && event.getModifierState('AltGraph');
    if ((event.ctrlKey || event.metaKey) && !altGr) return;
    var chars = Array.from(event.key || '');
    if (chars.length === 1) {
      push((2 << 28) | chars[0].codePointAt(0));
    } else if (keyCodes[event.key] !== undefined) {
      push((4 << 28) | keyCodes[event.key]);
    } else if (scanCodes[event.key] !== undefined) {
      push((3 << 28) | scanCodes[event.key]);
    } else {
      return;
    }
    event.preventDefault();
  }
  window.addEventListener('keydown', key);

  // ---- a tablet's keyboard, which only a text field brings up: what is typed there goes
  // to the program. The field always holds one blank, so that Backspace has something to
  // take away even where the keyboard sends no key for it.

  var field = document.getElementById('saisie');

  function resetField() {
    field.value = ' ';
    field.setSelectionRange(1, 1);
  }

  // Composed, as a typed é: some keyboards send a letter and its accent apart.
  field.addEventListener('input', function () {
    var text = field.value.normalize('NFC');
    if (text.length === 0) {
      push((4 << 28) | keyCodes.Backspace);
    } else {
      Array.from(text.slice(1)).forEach(function (c) { push((2 << 28) | c.codePointAt(0)); });
    }
    resetField();
  });
  field.addEventListener('keydown', function (event) {
    if (event.key !== 'Enter') return;
    push((4 << 28) | keyCodes.Enter);
    event.preventDefault();
  });
  field.addEventListener('focus', resetField);
  document.getElementById('clavier').hidden = !(navigator.maxTouchPoints > 0);

  // ---- tones: a square wave, started once the pupil has clicked or typed (browsers
  // refuse sound before)

  var audio = null, oscillator = null;

  function startAudio() {
    if (!audio) {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      try { audio = new Context(); } catch (error) { return; }
    }
    if (audio.state === 'suspended') audio.resume();
  }

  function tone(hz) {
    if (oscillator) {
      oscillator.stop();
      oscillator.disconnect();
      oscillator = null;
    }
    if (hz <= 0 || !audio) return;
    oscillator = audio.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = hz;
    var gain = audio.createGain();
    gain.gain.value = 0.15;
    oscillator.connect(gain);
    gain.connect(audio.destination);
    oscillator.start();
  }

  function showCursor(visible) { canvas.style.cursor = visible ? 'default' : 'none'; }

  // ---- the run's end, and what may go wrong

  function runEnded() {
    state.ended = true;
    showRunning(false);
    tone(0);
    document.getElementById('fin').hidden = false;
    document.getElementById('nouvelle').focus();
  }

  function startFailed(error) {
    var text = 'TAV n\'a pas pu démarrer : ' + error + '.';
    if (location.protocol === 'file:') text += ' Ouvrez la page par un serveur web, pas comme un fichier.';
    say(text);
  }

  // The log is then only in the page's memory: its download is offered here, or the
  // results of the run would go with the page.
  function storageFailed() {
    state.notKept = true;
    document.getElementById('fin-telecharger').hidden = false;
    say('Ce navigateur ne garde pas le journal TAV.BIL (stockage refusé ou plein) : ' +
        'téléchargez-le avant de fermer la page.');
  }

  // The browser is asked to keep the site's data for good. Where it keeps nothing after it
  // closes, the pupil is told, and each run's end gives the log. Only Firefox shows it: its
  // private windows, and its setting never to remember history, have no service workers.
  // Chromium's private windows look like its ordinary ones from inside the page.
  function askLastingStorage() {
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persist().then(function (granted) {
      if (granted || !window.isSecureContext || 'serviceWorker' in navigator || state.notKept) return;
      state.notKept = true;
      document.getElementById('fin-telecharger').hidden = false;
      say('Ce navigateur efface tout à sa fermeture (navigation privée, ou historique jamais conservé) : ' +
          'le journal TAV.BIL sera perdu. Téléchargez-le à la fin de chaque partie.');
    }, function () {});
  }

  // Service workers need https (or this machine's own address): over plain http the page
  // works as before, with the network only.
  function keepSiteForOffline() {
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('service_worker.js').catch(function () {});
  }

  // ---- the page's buttons

  function buttonDoes(id, action) {
    var button = document.getElementById(id);
    button.addEventListener('click', function () {
      button.blur();  // so that Enter and Space go to the program, not again to the button
      action();
    });
  }

  function downloadLog() {
    Module.tavStorage.logBytes().then(offerDownload);
  }

  function offerDownload(bytes) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = 'TAV.BIL';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
  }

  buttonDoes('plein-ecran', toggleFullScreen);
  document.getElementById('clavier').addEventListener('click', function () {
    startAudio();
    field.focus();
  });
  buttonDoes('fin-telecharger', downloadLog);
  buttonDoes('nouvelle', function () { location.reload(); });
  window.addEventListener('pagehide', leavePage);
  window.addEventListener('resize', fitCanvas);
  document.addEventListener('fullscreenchange', fitCanvas);
  fitCanvas();

  // ---- the page going (reloaded, its tab or the browser closed): the run ends as when the
  // desktop's window is closed, its level line, totals and score written and kept before
  // the page is gone. The program runs to its end within this event, before the handler
  // returns: a browser that is closing may end the page as soon as it does (or sooner,
  // on a busy machine), and nothing after it is sure to run. Every wait the program makes
  // from now on returns at once, and the storage keeps each line synchronously.

  function leavePage() {
    if (!state.started || state.ended || state.leaving) return;
    state.leaving = true;
    Module.tavStorage.leave(function () { push(5 << 28, true); });
  }

  // ---- the program's command line, from the address: ?c keyboard mode, ?sans no labels,
  // ?guide the guided mode (a package that wants it for its pupils opens index.html?guide),
  // ?contraste colours that stand out; the program judges them as on the desktop

  var addressOptions = ['c', 'C', 'sans', 'SANS', 'guide', 'GUIDE', 'contraste', 'CONTRASTE'];

  function optionsFromAddress() {
    return location.search.replace(/^\?/, '').split(/[&+]/).filter(function (word) {
      return addressOptions.indexOf(word) >= 0;
    }).slice(0, 4);
  }

  function nextEvent() { return queue.length > 0 ? queue.shift() : -1; }

  window.Module = {
    arguments: optionsFromAddress(),
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    onRuntimeInitialized: function () {
      state.started = true;
      if (document.getElementById('message').textContent === loading) say('');
      showRunning(true);
      askLastingStorage();
      keepSiteForOffline();
    },
    onExit: runEnded,
    onAbort: function (what) {
      if (!state.started) return startFailed(what);
      say('TAV s\'est arrêté sur une erreur (' + what + '). Rechargez la page : le journal est gardé.');
    },
    tavPage: { programEnded: runEnded, openCanvas: openCanvas, putRows: putRows, nextEvent: nextEvent, sleep: sleep, tone: tone,
               showCursor: showCursor, storageFailed: storageFailed, startFailed: startFailed },
  };

  var loading = 'Chargement de TAV…';
  if (typeof WebAssembly !== 'object') {
    say('Ce navigateur ne peut pas faire fonctionner TAV : il ne connaît pas WebAssembly. ' +
        'Utilisez une version récente de Firefox, Chrome, Edge ou Safari.');
  } else if (location.protocol === 'file:') {
    // Browsers refuse a page opened as a file its program and its levels.
    startFailed('la page est ouverte comme un fichier');
  } else {
    say(loading);
    var script = document.createElement('script');
    script.src = 'tav.js';
    script.onerror = function () { startFailed('le fichier tav.js manque'); };
    document.body.appendChild(script);
  }

  // What a test reads from outside: whether the program is asleep waiting for the pupil.
  // firstWaitMs: when the first screen was drawn and waited for the pupil, from the start
  // of the page's loading.
  return { state: function () { return { waiting: state.waiting, queued: queue.length, waits: state.waits,
                                         ended: state.ended, started: state.started,
                                         firstWaitMs: state.firstWaitMs }; } };
})();
