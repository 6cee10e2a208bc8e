#!/usr/bin/env node
// The SCORM 1.2 package of the exercise page, from the built site:
//   node tools/web/make-scorm.js SITE OUTPUT.zip [TAV1.NBR ...]
// Level files named on the command line take the place of the site's of the same number.
// The zip is written whole or not at all, through a new file beside it; an existing
// output is replaced only if it is a zip, and never one of the inputs.
'use strict';

const fs = require('fs');
const path = require('path');
const TavScormPackage = require('../../web/scorm_package.js');

function fail(message) {
  process.stderr.write('tav-scorm : ' + message + '\n');
  process.exit(2);
}

// Ordinary files only, within a bound no page file or level comes near: a pipe or a
// device must not make the tool wait or grow without end.
const MAX_BYTES = 64 * 1024 * 1024;

function readInput(file) {
  let stat;
  try { stat = fs.statSync(file); } catch (error) { fail(file + ' : fichier introuvable'); }
  if (!stat.isFile()) fail(file + ' : ce n\'est pas un fichier ordinaire');
  if (stat.size > MAX_BYTES) fail(file + ' : fichier trop gros');
  try { return new Uint8Array(fs.readFileSync(file)); } catch (error) { fail(file + ' : illisible (' + error.code + ')'); }
}

function levelName(file) {
  const name = path.basename(file).toUpperCase();
  if (TavScormPackage.LEVEL_FILES.indexOf(name) < 0) fail(file + ' : un niveau se nomme TAV1.NBR à TAV4.NBR');
  return name;
}

function sameFile(a, b) {
  try {
    const x = fs.statSync(a), y = fs.statSync(b);
    return x.dev === y.dev && x.ino === y.ino;
  } catch (error) {
    return false;
  }
}

function checkOutput(output, inputs) {
  if (!output.toLowerCase().endsWith('.zip')) fail(output + ' : le paquet se nomme en .zip');
  inputs.forEach(function (input) { if (sameFile(input, output)) fail(output + ' : c\'est un des fichiers lus'); });
  let stat = null;
  try { stat = fs.statSync(output); } catch (error) { return; }
  if (!stat.isFile()) fail(output + ' : ce n\'est pas un fichier ordinaire');
  const head = Buffer.alloc(4);
  const fd = fs.openSync(output, 'r');
  const got = fs.readSync(fd, head, 0, 4, 0);
  fs.closeSync(fd);
  if (stat.size > 0 && (got < 4 || head.readUInt32LE(0) !== 0x04034B50)) fail(output + ' : ce fichier n\'est pas un zip, il reste tel quel');
}

function writeWhole(output, bytes) {
  const temporary = path.join(path.dirname(output), '.' + path.basename(output) + '.' + process.pid + '.tmp');
  try {
    fs.writeFileSync(temporary, bytes, { flag: 'wx', mode: 0o644 });
    fs.renameSync(temporary, output);
  } catch (error) {
    try { fs.unlinkSync(temporary); } catch (ignored) { /* never made */ }
    fail(output + ' : écriture impossible (' + error.code + ')');
  }
}

function main(args) {
  if (args.length < 2) fail('utilisation : make-scorm.js SITE PAQUET.zip [TAV1.NBR ...]');
  const site = args[0], output = args[1], own = args.slice(2);
  const pageFiles = {}, levels = {}, inputs = [];
  TavScormPackage.PAGE_FILES.forEach(function (name) {
    inputs.push(path.join(site, name));
    pageFiles[name] = readInput(path.join(site, name));
  });
  own.forEach(function (file) {
    const name = levelName(file);
    if (levels[name]) fail(file + ' : ' + name + ' est déjà donné');
    inputs.push(file);
    levels[name] = readInput(file);
  });
  TavScormPackage.LEVEL_FILES.forEach(function (name) {
    if (levels[name]) return;
    inputs.push(path.join(site, name));
    levels[name] = readInput(path.join(site, name));
  });
  checkOutput(output, inputs);
  const bytes = TavScormPackage.build(pageFiles, levels);
  writeWhole(output, bytes);
  process.stdout.write(output + ' : ' + bytes.length + ' octets\n');
}

main(process.argv.slice(2));
