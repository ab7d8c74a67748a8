'use strict';
// The local server's records, in one SQLite database in the data folder ("records.sqlite", WAL
// journal). The account registry (account keys and ids, bound account names with their salted
// password digests), the
// payment registry and the player-name registry are rows of their own tables; a player's record
// (and any other record by name) is one JSON row. Beside each player record the store keeps its
// rank-list entries and the card the lists show (lib/rankEntries.js), so a rank list is one
// indexed query. `transaction(fn)` makes everything `fn` changes one commit, or nothing.
// A data folder of the older form (one JSON file per record) is imported once on first start and
// its files are moved aside into "imported-json/".
// A database or record that cannot be read stops the server: starting that account afresh would
// hand out its numbers and names again.
const fs = require('fs');
const path = require('path');
const Database = require('better-sqlite3');
const rankEntries = require('./rankEntries');
const jsonImport = require('./jsonImport');

class StoreError extends Error {}

const DB_FILE = 'records.sqlite';
const PLAYER = /^player-(\d+)$/;

const SCHEMA = `
CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS accounts (
  account_id INTEGER PRIMARY KEY AUTOINCREMENT, account_key TEXT NOT NULL UNIQUE);
CREATE TABLE IF NOT EXISTS account_names (
  name TEXT PRIMARY KEY, account_key TEXT NOT NULL UNIQUE, salt TEXT NOT NULL, hash TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS records (name TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS payments (id TEXT PRIMARY KEY, account_id INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS player_names (name TEXT PRIMARY KEY, account_id INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS cards (account_id INTEGER PRIMARY KEY, card TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS ranks (
  list TEXT NOT NULL, account_id INTEGER NOT NULL, value REAL NOT NULL, at REAL NOT NULL,
  round INTEGER NOT NULL, score REAL NOT NULL, PRIMARY KEY (list, account_id)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS ranks_order ON ranks (list, value DESC, at, account_id);
CREATE INDEX IF NOT EXISTS ranks_account ON ranks (account_id);
`;

class AccountStore {
  // `onUnreadable(error)` is called for a database or record that cannot be read; by default it
  // logs and stops the process.
  constructor(dir, { onUnreadable = AccountStore.stop } = {}) {
    this.onUnreadable = onUnreadable;
    this.dir = path.resolve(dir);
    fs.mkdirSync(this.dir, { recursive: true });
    this.statements = new Map();
    try {
      this.db = new Database(path.join(this.dir, DB_FILE), { timeout: 10000 });
      this.db.pragma('journal_mode = WAL');
      // Every commit is in the journal before the request that made it is answered, so it
      // survives the server's own end however abrupt; the journal reaches the disk at checkpoints.
      this.db.pragma('synchronous = NORMAL');
      this.db.exec(SCHEMA);
    } catch (e) {
      this.onUnreadable(new StoreError(`store: the database in ${this.dir} cannot be opened: ${e.message}`));
      throw e;
    }
    jsonImport.importOnce(this);
  }

  static stop(error) {
    console.error(`devserver: ${error.message}; stopping so that nothing is replaced`);
    process.exit(2);
  }

  close() {
    this.db.close();
  }

  // A prepared statement, made once per text.
  sql(text) {
    let s = this.statements.get(text);
    if (!s) {
      s = this.db.prepare(text);
      this.statements.set(text, s);
    }
    return s;
  }

  // Checks the database and reads every record once, so a damaged data folder stops the server at start.
  check() {
    let problem = null;
    try {
      const result = this.db.pragma('quick_check', { simple: true });
      if (result !== 'ok') problem = `the database is damaged: ${result}`;
    } catch (e) {
      problem = `the database cannot be read: ${e.message}`;
    }
    if (problem) {
      this.onUnreadable(new StoreError(`store: ${problem}`));
      return;
    }
    for (const { name, value } of this.sql('SELECT name, value FROM records').iterate()) this.parse(name, value);
  }

  parse(name, text) {
    let value;
    try {
      value = JSON.parse(text);
    } catch (e) {
      return this.onUnreadable(new StoreError(`store: record ${name} is not JSON: ${e.message}`)) || {};
    }
    if (!value || typeof value !== 'object' || Array.isArray(value)) {
      return this.onUnreadable(new StoreError(`store: record ${name} is not an object`)) || {};
    }
    return value;
  }

  text(name) {
    const row = this.sql('SELECT value FROM records WHERE name = ?').get(String(name));
    return row ? row.value : null;
  }

  load(name) {
    const text = this.text(name);
    return text === null ? {} : this.parse(String(name), text);
  }

  // Writes the record; for a player record also its rank entries and card. `before` is the
  // record as it was, when the caller has it (else the kept entries are read back).
  save(name, value, before) {
    const key = String(name);
    this.transaction(() => {
      this.sql('INSERT INTO records (name, value) VALUES (?, ?) ON CONFLICT (name) DO UPDATE SET value = excluded.value')
        .run(key, JSON.stringify(value));
      const m = PLAYER.exec(key);
      if (m) this.index(Number(m[1]), value, before);
    });
  }

  // Loads, lets `change` edit the record, saves it and returns it.
  update(name, change) {
    return this.transaction(() => {
      const text = this.text(name);
      const before = text === null ? {} : this.parse(String(name), text);
      const value = text === null ? {} : this.parse(String(name), text);
      change(value);
      this.save(name, value, before);
      return value;
    });
  }

  index(accountId, p, before) {
    const want = rankEntries.entriesOf(p);
    const had = before ? rankEntries.entriesOf(before) : this.keptEntries(accountId);
    const remove = this.sql('DELETE FROM ranks WHERE list = ? AND account_id = ?');
    const put = this.sql(`INSERT INTO ranks (list, account_id, value, at, round, score) VALUES (?, ?, ?, ?, ?, ?)
      ON CONFLICT (list, account_id) DO UPDATE SET value = excluded.value, at = excluded.at,
      round = excluded.round, score = excluded.score`);
    for (const list of had.keys()) if (!want.has(list)) remove.run(list, accountId);
    for (const [list, e] of want) {
      const old = had.get(list);
      if (old && old.value === e.value && old.at === e.at && old.round === e.round && old.score === e.score) continue;
      put.run(list, accountId, e.value, e.at, e.round, e.score);
    }
    const card = rankEntries.cardOf(p);
    const cardText = card ? JSON.stringify(card) : null;
    const oldCard = before ? rankEntries.cardOf(before) : undefined;
    if (before && JSON.stringify(oldCard) === JSON.stringify(card)) return;
    if (cardText === null) this.sql('DELETE FROM cards WHERE account_id = ?').run(accountId);
    else {
      this.sql('INSERT INTO cards (account_id, card) VALUES (?, ?) ON CONFLICT (account_id) DO UPDATE SET card = excluded.card')
        .run(accountId, cardText);
    }
  }

  keptEntries(accountId) {
    const out = new Map();
    for (const r of this.sql('SELECT list, value, at, round, score FROM ranks WHERE account_id = ?').iterate(accountId)) {
      out.set(r.list, { value: r.value, at: r.at, round: r.round, score: r.score });
    }
    return out;
  }

  // The best `limit` entries of a rank list, best first, each { accountId, value, at, round, score, card }.
  top(list, limit) {
    return this.sql(`SELECT r.account_id AS accountId, r.value, r.at, r.round, r.score, c.card FROM ranks r
      JOIN cards c ON c.account_id = r.account_id WHERE r.list = ?
      ORDER BY r.value DESC, r.at, r.account_id LIMIT ?`).all(list, limit)
      .map((r) => ({ ...r, card: JSON.parse(r.card) }));
  }

  // Runs `fn` as one transaction: what it changes is committed together when it returns, or
  // rolled back when it throws, unless `keep(error)` says the change stands (a refusal that has
  // used up a test switch). Inside a transaction it only runs `fn`. A Promise `fn` returns is
  // not waited for: only what `fn` did before returning is in the transaction.
  transaction(fn, { keep = () => false } = {}) {
    if (this.db.inTransaction) return fn();
    this.sql('BEGIN IMMEDIATE').run();
    let result;
    try {
      result = fn();
    } catch (e) {
      if (this.db.inTransaction) {
        if (keep(e)) this.sql('COMMIT').run();
        else this.sql('ROLLBACK').run();
      }
      throw e;
    }
    try {
      this.sql('COMMIT').run();
    } catch (e) {
      if (this.db.inTransaction) this.sql('ROLLBACK').run();
      throw e;
    }
    return result;
  }

  // A value of the store's own bookkeeping, or null.
  meta(key) {
    const row = this.sql('SELECT value FROM meta WHERE key = ?').get(key);
    return row ? row.value : null;
  }

  setMeta(key, value) {
    this.sql('INSERT INTO meta (key, value) VALUES (?, ?) ON CONFLICT (key) DO UPDATE SET value = excluded.value')
      .run(key, String(value));
  }
}

module.exports = { AccountStore, StoreError, DB_FILE };
