'use strict';
// The import of a data folder of the older form: one JSON file per record, named
// "account-<sha256 of the record's name>.json". The account registry ("__accounts__") names every
// account; the payment ("__payments__") and player-name ("__playerNames__") registries and each
// account's "player-<id>" and "echo-<id>" records follow from it. Everything is imported in one
// transaction, marked done in the database, and the files are then moved into "imported-json/"
// (a start that finds the mark moves left-over files aside without importing them again).
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const ASIDE = 'imported-json';
const DONE = 'jsonImported';
const OLD_FILE = /^account-.*\.json$/;
const DIGEST_FILE = /^account-([0-9a-f]{64})\.json$/;

function digest(name) {
  return crypto.createHash('sha256').update(String(name), 'utf8').digest('hex');
}

function entries(table) {
  return table && typeof table === 'object' && !Array.isArray(table) ? Object.entries(table) : [];
}

function oldFiles(dir) {
  return fs.readdirSync(dir).filter((f) => OLD_FILE.test(f) || (f.startsWith('account-') && f.endsWith('.tmp')));
}

function moveAside(dir, files) {
  if (files.length === 0) return;
  const aside = path.join(dir, ASIDE);
  fs.mkdirSync(aside, { recursive: true });
  for (const f of files) fs.renameSync(path.join(dir, f), path.join(aside, f));
}

// Reads and parses every old record file first, so a damaged one stops the import before anything
// is imported; gives the record of a name, or null when there is none.
function reader(store, dir, files) {
  const records = new Map();
  for (const f of files.filter((name) => OLD_FILE.test(name))) {
    const file = path.join(dir, f);
    const value = store.parse(file, fs.readFileSync(file, 'utf8'));
    const m = DIGEST_FILE.exec(f);
    if (m) records.set(m[1], value);
  }
  const used = new Set();
  const read = (name) => {
    const d = digest(name);
    if (!records.has(d)) return null;
    used.add(d);
    return records.get(d);
  };
  return { read, unused: () => [...records.keys()].filter((d) => !used.has(d)).length };
}

function importRecords(store, read) {
  const registry = read('__accounts__') || {};
  let highest = 0;
  const accountIds = [];
  for (const [key, entry] of entries(registry.keys)) {
    const accountId = entry && entry.accountId;
    if (!Number.isInteger(accountId) || accountId < 1) continue;
    store.sql('INSERT INTO accounts (account_id, account_key) VALUES (?, ?)').run(accountId, key);
    accountIds.push(accountId);
    highest = Math.max(highest, accountId);
  }
  const next = Number.isInteger(registry.nextAccountId) ? registry.nextAccountId - 1 : 0;
  store.sql("DELETE FROM sqlite_sequence WHERE name = 'accounts'").run();
  store.sql("INSERT INTO sqlite_sequence (name, seq) VALUES ('accounts', ?)").run(Math.max(highest, next));
  for (const [name, e] of entries(registry.names)) {
    if (!e || typeof e.key !== 'string' || typeof e.salt !== 'string' || typeof e.hash !== 'string') continue;
    store.sql('INSERT OR IGNORE INTO account_names (name, account_key, salt, hash) VALUES (?, ?, ?, ?)')
      .run(name, e.key, e.salt, e.hash);
  }
  if (registry.samplePlayers) store.save('__samplePlayers__', { added: true });
  const paymentsRegistry = read('__payments__') || {};
  for (const [id, accountId] of entries(paymentsRegistry.owners)) {
    if (Number.isInteger(accountId)) store.sql('INSERT OR IGNORE INTO payments (id, account_id) VALUES (?, ?)').run(id, accountId);
  }
  const names = read('__playerNames__') || {};
  for (const [name, accountId] of entries(names.names)) {
    if (Number.isInteger(accountId)) {
      store.sql('INSERT OR IGNORE INTO player_names (name, account_id) VALUES (?, ?)').run(name, accountId);
    }
  }
  let records = 0;
  for (const accountId of accountIds) {
    for (const name of [`player-${accountId}`, `echo-${accountId}`]) {
      const value = read(name);
      if (value) {
        store.save(name, value);
        records += 1;
      }
    }
  }
  return { accounts: accountIds.length, records };
}

// Imports the folder's old records once; returns what was imported, or null when there was nothing.
function importOnce(store) {
  const dir = store.dir;
  const files = oldFiles(dir);
  if (files.length === 0) return null;
  if (store.meta(DONE) !== null) {
    moveAside(dir, files);
    return null;
  }
  const { read, unused } = reader(store, dir, files);
  const counts = store.transaction(() => {
    const c = importRecords(store, read);
    store.setMeta(DONE, new Date().toISOString());
    return c;
  });
  moveAside(dir, files);
  const skipped = unused();
  console.error(`devserver: imported ${counts.accounts} accounts and ${counts.records} records from the JSON data folder` +
    `${skipped ? ` (${skipped} files no account names)` : ''}; the files are kept in ${path.join(dir, ASIDE)}`);
  return counts;
}

module.exports = { importOnce, ASIDE };
