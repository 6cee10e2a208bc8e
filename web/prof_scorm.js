// The teacher's page: "Télécharger le paquet SCORM", the exercise page and four levels
// zipped as ./run scorm zips them (scorm_package.js), for a Moodle course. For each level
// number the package takes the level just built on this page, else the teacher's level
// kept in this browser ("L'essayer dans l'exercice"), else the server's.
'use strict';

(function () {
  var TEACHER_FOLDER = '/tav-enseignant';  // as the exercise page keeps the teacher's levels

  function byId(id) { return document.getElementById(id); }
  function say(text) { byId('paquet-message').textContent = text; }

  function fetchBytes(name) {
    return fetch(name, { cache: 'no-cache' })
      .then(function (response) { return response.ok ? response.arrayBuffer() : null; })
      .then(function (buffer) { return buffer ? new Uint8Array(buffer) : null; })
      .catch(function () { return null; });
  }

  function kept(name) {
    return new Promise(function (resolve) {
      FS.syncfs(true, function (error) {
        if (error) return resolve(null);
        try { resolve(FS.readFile(TEACHER_FOLDER + '/' + name)); } catch (missing) { resolve(null); }
      });
    });
  }

  async function level(name) {
    var page = TavProf.state();
    if (page.level && !page.building && 'TAV' + byId('numero').value + '.NBR' === name) {
      return { bytes: page.level, from: 'fabriqué ici' };
    }
    var bytes = await kept(name);
    if (bytes) return { bytes: bytes, from: 'gardé dans ce navigateur' };
    bytes = await fetchBytes(name);
    return bytes ? { bytes: bytes, from: 'du serveur' } : null;
  }

  function download(bytes) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/zip' }));
    link.download = 'tav-scorm.zip';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
  }

  async function makePackage() {
    var pageFiles = {}, levels = {}, origins = [];
    for (var name of TavScormPackage.PAGE_FILES) {
      pageFiles[name] = await fetchBytes(name);
      if (!pageFiles[name]) return say('Le paquet ne peut pas être fait : ' + name + ' manque sur le serveur.');
    }
    for (name of TavScormPackage.LEVEL_FILES) {
      var found = await level(name);
      if (!found) return say('Le paquet ne peut pas être fait : ' + name + ' manque (ni fabriqué ici, ni gardé, ni sur le serveur).');
      levels[name] = found.bytes;
      origins.push(name + ' ' + found.from);
    }
    var bytes = TavScormPackage.build(pageFiles, levels);
    download(bytes);
    say('tav-scorm.zip (' + (bytes.length / 1e6).toFixed(1).replace('.', ',') + ' Mo) : ' + origins.join(', ') + '.');
  }

  byId('paquet-scorm').addEventListener('click', function () {
    if (!TavProf.state().ready) return say('La page n\'est pas encore prête : réessayez dans un instant.');
    var button = byId('paquet-scorm');
    button.disabled = true;
    say('Paquet en préparation…');
    makePackage().catch(function (error) { say('Le paquet ne peut pas être fait : ' + error.message + '.'); })
      .finally(function () { button.disabled = false; });
  });
})();
