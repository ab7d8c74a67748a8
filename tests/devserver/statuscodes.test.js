'use strict';
// The refusal codes of the local server's routes against the two status-code tables (the game's
// and the development channel's): every code a route declares is named in both, and no table
// names one code twice, so two routes can never come to share a code by accident.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');

const root = path.join(__dirname, '..', '..');
const tables = {
  game: path.join(root, 'assets', 'TableSources', 'Config', 'NSStatusCode.txt'),
  dev: path.join(root, 'tools', 'devserver', 'files', 'dev', 'StatusCode.txt'),
};
const routesDir = path.join(root, 'tools', 'devserver', 'routes');

function codesOf(file) {
  return fs
    .readFileSync(file, 'utf8')
    .split(/\r?\n/)
    .map((line) => line.split('\t')[0])
    .filter((cell) => /^\d+$/.test(cell))
    .map(Number);
}

test('no status-code table names a code twice', () => {
  for (const [name, file] of Object.entries(tables)) {
    const seen = new Set();
    for (const code of codesOf(file)) {
      assert.ok(!seen.has(code), `${name} table names ${code} twice`);
      seen.add(code);
    }
  }
});

test('every refusal code a route declares is named in both tables', () => {
  const named = Object.fromEntries(Object.entries(tables).map(([n, f]) => [n, new Set(codesOf(f))]));
  const declared = [];
  for (const file of fs.readdirSync(routesDir).filter((f) => f.endsWith('.js'))) {
    const text = fs.readFileSync(path.join(routesDir, file), 'utf8');
    for (const m of text.matchAll(/^const [A-Z_]+ = (2[1-9]\d{2});/gm)) declared.push({ file, code: Number(m[1]) });
  }
  assert.ok(declared.length > 0, 'the routes declare refusal codes');
  for (const { file, code } of declared)
    for (const [name, codes] of Object.entries(named)) assert.ok(codes.has(code), `${file}: ${code} not in the ${name} table`);
});
