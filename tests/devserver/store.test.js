'use strict';
// The local server's record store: whole transactions or nothing, a database that runs full or
// holds damage, and the one-time import of a data folder of the older JSON form.
const test = require('node:test');
const assert = require('node:assert');
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { AccountStore, DB_FILE } = require('../../tools/devserver/lib/store');
const accounts = require('../../tools/devserver/lib/accounts');
const players = require('../../tools/devserver/lib/players');
const ranking = require('../../tools/devserver/lib/ranking');

function tempDir() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'devserver-store-'));
}

test('records round-trip and a missing record starts empty', () => {
  const store = new AccountStore(tempDir());
  assert.deepStrictEqual(store.load('player-1'), {});
  store.update('player-1', (r) => { r.money = 5; });
  assert.deepStrictEqual(store.load('player-1'), { money: 5 });
});

test('a transaction keeps all of its changes or none', () => {
  const store = new AccountStore(tempDir());
  const change = (money) => () => {
    store.update('player-1', (r) => { r.money = money; });
    accounts.newVisitorKey(store);
    throw Object.assign(new Error('refused'), { keepIt: money === 2 });
  };
  const keep = (e) => e.keepIt === true;
  assert.throws(() => store.transaction(change(1), { keep }), /refused/);
  assert.deepStrictEqual([store.load('player-1'), accounts.accountCount(store)], [{}, 0]);
  assert.throws(() => store.transaction(change(2), { keep }), /refused/);
  assert.deepStrictEqual([store.load('player-1'), accounts.accountCount(store)], [{ money: 2 }, 1]);
});

test('a save that runs out of room fails and keeps the old record', () => {
  const store = new AccountStore(tempDir());
  const good = { names: Object.fromEntries(Array.from({ length: 200 }, (_, i) => [`n${i}`, i])) };
  store.save('player-1', good);
  const pages = store.db.pragma('page_count', { simple: true });
  store.db.pragma(`max_page_count = ${pages + 2}`);
  assert.throws(() => store.save('player-1', { ...good, more: 'x'.repeat(1 << 20) }), /full/);
  assert.deepStrictEqual(store.load('player-1'), good);
  assert.strictEqual(store.db.inTransaction, false);
});

test('a damaged database or record is reported, never replaced by an empty one', () => {
  const notADatabase = tempDir();
  fs.writeFileSync(path.join(notADatabase, DB_FILE), 'x'.repeat(4096));
  const seen = [];
  assert.throws(() => new AccountStore(notADatabase, { onUnreadable: (e) => seen.push(e.message) }));
  assert.match(seen.join('\n'), /cannot be opened/);
  assert.strictEqual(fs.readFileSync(path.join(notADatabase, DB_FILE), 'utf8'), 'x'.repeat(4096));

  for (const [what, text] of [['not JSON', '{"names": {'], ['not an object', '[1, 2]']]) {
    const errors = [];
    const store = new AccountStore(tempDir(), { onUnreadable: (e) => errors.push(e.message) });
    store.sql('INSERT INTO records (name, value) VALUES (?, ?)').run('player-7', text);
    store.check();
    assert.strictEqual(errors.length, 1, what);
    store.load('player-7');
    assert.strictEqual(errors.length, 2, what);
    assert.strictEqual(store.text('player-7'), text, what);
  }
});

// A data folder of the older form: one file per record, named after the digest of its name.
function oldFolder(records) {
  const dir = tempDir();
  for (const [name, value] of Object.entries(records)) {
    const digest = crypto.createHash('sha256').update(name, 'utf8').digest('hex');
    fs.writeFileSync(path.join(dir, `account-${digest}.json`), JSON.stringify(value));
  }
  return dir;
}

test('a JSON data folder is imported once and its files are kept aside', async () => {
  const salt = 'ab'.repeat(16);
  const hash = crypto.scryptSync('secret', salt, 32).toString('hex');
  const player = (name, stars) => ({ ...players.update(new AccountStore(tempDir()), 1), name, stars });
  const dir = oldFolder({
    __accounts__: { keys: { k1: { accountId: 1 }, k2: { accountId: 2 } }, names: { bound: { key: 'k2', salt, hash } },
      nextAccountId: 5 },
    __payments__: { owners: { t1: 2 } },
    __playerNames__: { names: { Ann: 1 } },
    'player-1': player('Ann', 7),
    'player-2': { ...player('Bob', 9), payments: { t1: { state: 'open', diamond: 60, noticeKey: 'n' } } },
    'echo-1': { echoCount: 3 },
  });
  const store = new AccountStore(dir);
  assert.strictEqual(accounts.accountOfKey(store, 'k1'), 1);
  assert.strictEqual(await accounts.keyByName(store, 'bound', 'secret'), 'k2');
  assert.strictEqual(accounts.nameOf(store, 'k2'), 'bound');
  assert.strictEqual(store.load('echo-1').echoCount, 3);
  assert.deepStrictEqual(ranking.rank(store, 'stars', (id, p) => [id, p.name]), [[2, 'Bob'], [1, 'Ann']]);
  assert.strictEqual(store.sql('SELECT account_id AS id FROM payments WHERE id = ?').get('t1').id, 2);
  assert.strictEqual(store.sql('SELECT account_id AS id FROM player_names WHERE name = ?').get('Ann').id, 1);
  // Ids go on after the highest the old registry handed out.
  assert.strictEqual(accounts.accountOfKey(store, accounts.newVisitorKey(store)), 5);
  assert.deepStrictEqual(fs.readdirSync(dir).filter((f) => f.endsWith('.json')), []);
  assert.strictEqual(fs.readdirSync(path.join(dir, 'imported-json')).length, 6);
  store.close();

  // A file left in the folder after the import is moved aside, not imported again.
  fs.copyFileSync(path.join(dir, 'imported-json', fs.readdirSync(path.join(dir, 'imported-json'))[0]),
    path.join(dir, 'account-left.json'));
  const again = new AccountStore(dir);
  assert.strictEqual(accounts.accountCount(again), 3);
  assert.ok(fs.existsSync(path.join(dir, 'imported-json', 'account-left.json')));
});
