'use strict';
// The local server's item use, called as a handler on a store of its own: the owned count goes
// down by one and comes back as the reply's item, each refusal has its own code and changes
// nothing, only the caller's account changes, and new accounts own what the start setting grants.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { AccountStore } = require('../../tools/devserver/lib/store');
const accounts = require('../../tools/devserver/lib/accounts');
const players = require('../../tools/devserver/lib/players');
const item = require('../../tools/devserver/routes/item').handlers;

const useItem = item['game.itemHandler.useItem'];
const ALIEN = 3;

function store() {
  return new AccountStore(fs.mkdtempSync(path.join(os.tmpdir(), 'devserver-item-')));
}

function account(s, change) {
  const key = accounts.newVisitorKey(s);
  const accountId = accounts.accountOfKey(s, key);
  players.update(s, accountId, change);
  return { ctx: { store: s, account: { accountId, key } }, player: () => players.update(s, accountId) };
}

function codeOf(fn) {
  try {
    fn();
  } catch (e) {
    return e.code;
  }
  return 200;
}

test('a use lowers the owned count and replies with the new count and the totals', () => {
  const s = store();
  const a = account(s, (p) => { p.items[ALIEN] = 2; });
  const reply = useItem({ itemId: ALIEN, classType: 22 }, a.ctx);
  assert.deepStrictEqual(reply.items, [{ itemId: ALIEN, classType: 22, itemNumber: 1 }]);
  assert.strictEqual(reply.diamond, a.player().diamond);
  assert.strictEqual(a.player().items[ALIEN], 1);
});

test('refusals have their own codes and change nothing', () => {
  const cases = [
    { name: 'none owned', body: { itemId: ALIEN, classType: 22 }, owned: 0, code: 2112 },
    { name: 'unknown id', body: { itemId: 999, classType: 22 }, owned: 1, code: 2111 },
    { name: 'not an item class', body: { itemId: ALIEN, classType: 5 }, owned: 1, code: 2111 },
    { name: 'id is text', body: { itemId: '3', classType: 22 }, owned: 1, code: 2113 },
    { name: 'class missing', body: { itemId: ALIEN }, owned: 1, code: 2113 },
    { name: 'body is no object', body: 'x', owned: 1, code: 2113 },
    { name: 'body is null', body: null, owned: 1, code: 2113 },
  ];
  for (const c of cases) {
    const s = store();
    const a = account(s, (p) => { p.items[ALIEN] = c.owned; });
    const before = JSON.stringify(a.player());
    assert.strictEqual(codeOf(() => useItem(c.body, a.ctx)), c.code, c.name);
    assert.notStrictEqual(c.code, 500);
    const after = a.player();
    assert.strictEqual(after.items[ALIEN], c.owned, c.name);
    assert.strictEqual(JSON.stringify(after).length, before.length, c.name);
  }
});

test('a request without a valid token is refused before anything is read', () => {
  const s = store();
  assert.strictEqual(codeOf(() => useItem({ itemId: ALIEN, classType: 22 }, { store: s })), 604);
});

test('only the caller account changes', () => {
  const s = store();
  const a = account(s, (p) => { p.items[ALIEN] = 1; });
  const b = account(s, (p) => { p.items[ALIEN] = 1; });
  useItem({ itemId: ALIEN, classType: 22 }, a.ctx);
  assert.strictEqual(a.player().items[ALIEN], 0);
  assert.strictEqual(b.player().items[ALIEN], 1);
});

test('new accounts own nothing unless the start setting grants some of each consumable', () => {
  const s = store();
  assert.deepStrictEqual(account(s).player().items, {});
  players.setStartItems(3);
  try {
    const items = account(s).player().items;
    assert.strictEqual(items[ALIEN], 3);
    assert.strictEqual(items[1], 3);
    assert.ok(Object.keys(items).length >= 10);
  } finally {
    players.setStartItems(0);
  }
});
