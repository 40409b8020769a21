// BudouX's own answers, for tests/phrase_test.cpp: its Japanese model's
// weights as its parser holds them, and its phrase boundaries in corpora of
// one text a line.
//
// Usage: node tests/phrase_boundaries.js BUDOUX_DIR MODEL_OUT [CORPUS OUT]...
//
// BUDOUX_DIR is the npm package's folder (node_modules/budoux). MODEL_OUT
// gets a line "KIND N-GRAM WEIGHT" for each weight; each OUT a line for each
// line of its CORPUS: the places where a phrase begins, in characters (code
// points) from the line's start, the first excepted.
'use strict';
const fs = require('fs');
const path = require('path');

const [budoux, modelOut, ...corpora] = process.argv.slice(2);
// By file, not by package name: the parser alone, without the HTML parts
// (and their dependencies) that the package's entry point loads.
const { Parser } = require(path.resolve(budoux, 'dist', 'parser.js'));
const { model } = require(path.resolve(budoux, 'dist', 'data', 'models', 'ja.js'));
const parser = new Parser(model);

function write(file, lines) {
  fs.writeFileSync(file + '.tmp', lines.join(''));
  fs.renameSync(file + '.tmp', file);
}

const weights = [];
for (const [kind, grams] of Object.entries(model)) {
  for (const [gram, weight] of Object.entries(grams)) weights.push(`${kind} ${gram} ${weight}\n`);
}
write(modelOut, weights);

for (let i = 0; i + 1 < corpora.length; i += 2) {
  const lines = fs.readFileSync(corpora[i], 'utf8').split('\n');
  if (lines[lines.length - 1] === '') lines.pop();
  write(corpora[i + 1], lines.map((line) => {
    const starts = [];
    let at = 0;
    for (const phrase of parser.parse(line)) {
      if (at > 0) starts.push(at);
      at += Array.from(phrase).length;
    }
    return starts.join(' ') + '\n';
  }));
}
