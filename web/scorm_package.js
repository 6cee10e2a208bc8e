// The exercise page as a SCORM 1.2 package, the zip a teacher adds to a Moodle course:
// the page's files and four level files, with imsmanifest.xml at the zip's root. Made
// the same, byte for byte, by the build (tools/web/make-scorm.js, under Node) and by the
// teacher's page in the browser (prof_scorm.js), from the same files.
'use strict';

var TavScormPackage = (function () {
  // What the exercise page needs, and nothing of the teacher's page: the package is the
  // pupils'. The program's folder storage is linked into tav.js.
  var PAGE_FILES = ['index.html', 'scorm.js', 'log_store.js', 'page.js', 'page.css', 'icone.svg', 'tav.js', 'tav.wasm'];
  var LEVEL_FILES = ['TAV1.NBR', 'TAV2.NBR', 'TAV3.NBR', 'TAV4.NBR'];
  var TITLE = 'TAV — reconnaissance de vues';
  var DESCRIPTION = 'Exercice de dessin technique : reconnaître les six vues d\'un objet ' +
    '(face, droite, gauche, dessus, dessous, arrière) et placer chacune à sa place dans la ' +
    'disposition européenne, autour de la vue de face. Quatre niveaux ; le score, le temps ' +
    'et chaque placement vont au carnet de notes.';

  function escapeXml(text) {
    return String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
  }

  function langString(text) { return '<imsmd:langstring xml:lang="fr">' + escapeXml(text) + '</imsmd:langstring>'; }

  // One organization, one item, one resource: the page, a SCO.
  function manifest(names) {
    var files = names.map(function (name) { return '      <file href="' + escapeXml(name) + '"/>\n'; }).join('');
    return '<?xml version="1.0" encoding="UTF-8"?>\n' +
      '<manifest identifier="TAV-reconnaissance-de-vues" version="1.0"\n' +
      '    xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"\n' +
      '    xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2"\n' +
      '    xmlns:imsmd="http://www.imsglobal.org/xsd/imsmd_rootv1p2p1"\n' +
      '    xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"\n' +
      '    xsi:schemaLocation="http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd' +
      ' http://www.imsglobal.org/xsd/imsmd_rootv1p2p1 imsmd_rootv1p2p1.xsd' +
      ' http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd">\n' +
      '  <metadata>\n    <schema>ADL SCORM</schema>\n    <schemaversion>1.2</schemaversion>\n' +
      '    <imsmd:lom>\n      <imsmd:general>\n' +
      '        <imsmd:title>' + langString(TITLE) + '</imsmd:title>\n' +
      '        <imsmd:language>fr</imsmd:language>\n' +
      '        <imsmd:description>' + langString(DESCRIPTION) +
      '</imsmd:description>\n' +
      '      </imsmd:general>\n    </imsmd:lom>\n  </metadata>\n' +
      '  <organizations default="TAV-organisation">\n' +
      '    <organization identifier="TAV-organisation">\n' +
      '      <title>' + escapeXml(TITLE) + '</title>\n' +
      '      <item identifier="TAV-exercice" identifierref="TAV-page" isvisible="true">\n' +
      '        <title>' + escapeXml(TITLE) + '</title>\n' +
      '      </item>\n    </organization>\n  </organizations>\n' +
      '  <resources>\n' +
      '    <resource identifier="TAV-page" type="webcontent" adlcp:scormtype="sco" href="index.html">\n' +
      files + '    </resource>\n  </resources>\n</manifest>\n';
  }

  // ---- a zip of stored entries (the program and levels hardly shrink, and every browser
  // and Moodle read it)

  var crcTable = (function () {
    var table = new Uint32Array(256);
    for (var n = 0; n < 256; ++n) {
      var c = n;
      for (var k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
      table[n] = c >>> 0;
    }
    return table;
  })();

  function crc32(bytes) {
    var c = 0xFFFFFFFF;
    for (var i = 0; i < bytes.length; ++i) c = crcTable[(c ^ bytes[i]) & 0xFF] ^ (c >>> 8);
    return (c ^ 0xFFFFFFFF) >>> 0;
  }

  function asciiBytes(text) {
    var out = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) out[i] = text.charCodeAt(i);
    return out;
  }

  function utf8Bytes(text) { return new TextEncoder().encode(text); }

  // Little-endian fields, as the zip format has them.
  function header(fields) {
    var size = fields.reduce(function (sum, f) { return sum + f[1]; }, 0);
    var out = new Uint8Array(size), view = new DataView(out.buffer), at = 0;
    fields.forEach(function (f) {
      if (f[1] === 2) view.setUint16(at, f[0], true); else view.setUint32(at, f[0], true);
      at += f[1];
    });
    return out;
  }

  // A fixed date (1 January 2024, 00:00) for every entry: the same files give the same zip.
  var DOS_TIME = 0, DOS_DATE = ((2024 - 1980) << 9) | (1 << 5) | 1;

  function entryHeaders(name, bytes, offset) {
    var crc = crc32(bytes), common = [[20, 2], [0, 2], [0, 2], [DOS_TIME, 2], [DOS_DATE, 2], [crc, 4],
                                     [bytes.length, 4], [bytes.length, 4], [name.length, 2]];
    return {
      local: header([[0x04034B50, 4]].concat(common, [[0, 2]])),
      central: header([[0x02014B50, 4], [20, 2]].concat(common, [[0, 2], [0, 2], [0, 2], [0, 2], [0, 4], [offset, 4]])),
    };
  }

  function concat(parts) {
    var size = parts.reduce(function (sum, p) { return sum + p.length; }, 0);
    var out = new Uint8Array(size), at = 0;
    parts.forEach(function (p) { out.set(p, at); at += p.length; });
    return out;
  }

  // files: [{ name, bytes: Uint8Array }] in their order.
  function zip(files) {
    var parts = [], central = [], offset = 0;
    files.forEach(function (file) {
      var name = asciiBytes(file.name), h = entryHeaders(file.name, file.bytes, offset);
      parts.push(h.local, name, file.bytes);
      central.push(h.central, name);
      offset += h.local.length + name.length + file.bytes.length;
    });
    var directory = concat(central);
    var end = header([[0x06054B50, 4], [0, 2], [0, 2], [files.length, 2], [files.length, 2],
                      [directory.length, 4], [offset, 4], [0, 2]]);
    return concat(parts.concat([directory, end]));
  }

  // pageFiles: { name: bytes } for every PAGE_FILES name; levels: { 'TAV1.NBR': bytes, ... }.
  function build(pageFiles, levels) {
    var names = PAGE_FILES.concat(LEVEL_FILES);
    var files = [{ name: 'imsmanifest.xml', bytes: utf8Bytes(manifest(names)) }];
    names.forEach(function (name) {
      var bytes = PAGE_FILES.indexOf(name) >= 0 ? pageFiles[name] : levels[name];
      if (!bytes) throw new Error('le fichier ' + name + ' manque');
      files.push({ name: name, bytes: bytes });
    });
    return zip(files);
  }

  return { PAGE_FILES: PAGE_FILES, LEVEL_FILES: LEVEL_FILES, manifest: manifest, zip: zip, build: build };
})();

if (typeof module === 'object' && module.exports) module.exports = TavScormPackage;
