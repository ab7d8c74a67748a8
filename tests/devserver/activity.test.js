'use strict';
// The local server's arcade and memory activity routes, called as handlers on a store of their own:
// what a start takes, what a refusal leaves, the best arcade score, and the memory chain.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { AccountStore } = require('../../tools/devserver/lib/store');
const accounts = require('../../tools/devserver/lib/accounts');
const players = require('../../tools/devserver/lib/players');
const tables = require('../../tools/devserver/lib/tables');
const arcade = require('../../tools/devserver/routes/activityArcade').handlers;
const memory = require('../../tools/devserver/routes/activityMemory').handlers;
const scores = require('../../tools/devserver/routes/activity').handlers;

const BOOSTER = 6;

function account(change) {
  const store = new AccountStore(fs.mkdtempSync(path.join(os.tmpdir(), 'devserver-activity-')));
  const key = accounts.newVisitorKey(store);
  const accountId = accounts.accountOfKey(store, key);
  players.update(store, accountId, change);
  const ctx = { store, account: { accountId, key } };
  return { ctx, player: () => players.update(store, accountId) };
}

function codeOf(fn) {
  try {
    fn();
  } catch (e) {
    return e.code;
  }
  return 200;
}

test('an arcade start takes one play and one of each armed booster, no energy', () => {
  const a = account((p) => { p.items[BOOSTER] = 2; });
  const before = a.player();
  const reply = arcade['game.activityHandler.startActivityArcadeRound']({ useItemIds: [BOOSTER] }, a.ctx);
  assert.strictEqual(reply.activityArcadeTimes, before.plays.arcade - 1);
  assert.deepStrictEqual(reply.items, [{ itemId: BOOSTER, classType: 22, itemNumber: 1 }]);
  assert.strictEqual(a.player().energy, before.energy);
  const plain = arcade['game.activityHandler.startActivityArcadeRound']({ useItemIds: [] }, a.ctx);
  assert.deepStrictEqual(plain.items, []);
  assert.strictEqual(plain.activityArcadeTimes, before.plays.arcade - 2);
});

test('a refused arcade start charges nothing', () => {
  const cases = [
    { name: 'no play left', change: (p) => { p.plays.arcade = 0; p.items[BOOSTER] = 1; }, ids: [BOOSTER], code: 403 },
    { name: 'booster not owned', change: () => {}, ids: [BOOSTER], code: 2102 },
    { name: 'no booster', change: () => {}, ids: [1], code: 2102 },
    { name: 'not a list', change: () => {}, ids: 'x', code: 2102 },
  ];
  for (const c of cases) {
    const a = account(c.change);
    const before = a.player();
    const code = codeOf(() => arcade['game.activityHandler.startActivityArcadeRound']({ useItemIds: c.ids }, a.ctx));
    assert.strictEqual(code, c.code, c.name);
    const after = a.player();
    assert.deepStrictEqual([after.plays, after.items], [before.plays, before.items], c.name);
  }
});

test('the arcade load answers the totals', () => {
  const a = account((p) => { p.plays.arcade = 3; });
  assert.strictEqual(arcade['game.activityHandler.loadActivityArcade']({}, a.ctx).activityArcadeTimes, 3);
});

test('an arcade score keeps the best; a negative score or a malformed time is refused', () => {
  const a = account();
  const send = (score, scoreTime) =>
    codeOf(() => scores['game.activityHandler.finishActivityArcade']({ score, scoreTime }, a.ctx));
  assert.strictEqual(send(120, '2026-12-5 7:4:9'), 200);
  assert.strictEqual(send(80, '2026-12-05 07:04:09'), 200);
  assert.strictEqual(a.player().best.arcade, 120);
  for (const [score, time] of [[-1, '2026-1-1 0:0:0'], [500, 'yesterday'], [500, '2026-13-1 0:0:0'],
    [500, '2026-1-1 24:0:0'], [500, '2026-1-1T0:0:0']]) {
    assert.strictEqual(send(score, time), 400, `${score} ${time}`);
  }
  assert.strictEqual(a.player().best.arcade, 120);
});

test('the memory chain: states of a new account, the next round passed, a repeat, a round beyond', () => {
  const chain = tables.rows(tables.byId('ClassicRoundBig', 1001).roundPath).map((r) => Number(r.id));
  assert.ok(chain.length >= 3);
  const a = account();
  const states = () => memory['game.activityHandler.loadActivityMemoryRoundStates']({}, a.ctx).activityMemoryDatas;
  const finish = (roundId, score) => memory['game.activityHandler.finishActivityMemoryRound']({ roundId, score }, a.ctx);
  assert.deepStrictEqual(states(), { round: 0, score: 0, states: [] });
  assert.strictEqual(codeOf(() => finish(chain[1], 10)), 403, 'beyond the next');
  assert.deepStrictEqual(finish(chain[0], 30).activityMemoryDatas, { round: chain[0], score: 30, states: [1] });
  assert.deepStrictEqual(finish(chain[0], 99).activityMemoryDatas, { round: chain[0], score: 30, states: [1] });
  assert.deepStrictEqual(finish(chain[1], 20).activityMemoryDatas, { round: chain[1], score: 50, states: [1, 1] });
  assert.strictEqual(codeOf(() => finish(1, 10)), 2104, 'not a memory round');
  assert.strictEqual(codeOf(() => finish(chain[2], -1)), 400);
  assert.deepStrictEqual(states(), { round: chain[1], score: 50, states: [1, 1] });
});

test('a memory claim pays the round once; an unpassed round is refused; a start takes a play', () => {
  const rounds = tables.rows(tables.byId('ClassicRoundBig', 1001).roundPath);
  const first = rounds.find((r) => Number(r.outputGroupitemLevelId) > 0);
  assert.ok(first, 'a memory round with a reward');
  const at = rounds.indexOf(first);
  const a = account((p) => {
    p.memory = { round: Number(first.id), score: 5, states: Array(at + 1).fill(2) };
    p.memory.states[at] = 1;
  });
  const claim = (roundId) => memory['game.activityHandler.updateActivityMemoryRoundState']({ roundId }, a.ctx);
  const money = a.player().money;
  const paid = claim(Number(first.id));
  assert.ok(paid.outputGroupItems.length > 0);
  assert.strictEqual(paid.activityMemoryDatas.states[at], 2);
  const once = a.player().money;
  assert.deepStrictEqual(claim(Number(first.id)).outputGroupItems, []);
  assert.strictEqual(a.player().money, once);
  assert.ok(once >= money);
  if (at + 1 < rounds.length) assert.strictEqual(codeOf(() => claim(Number(rounds[at + 1].id))), 2103);
  const plays = a.player().plays.memory;
  assert.strictEqual(memory['game.activityHandler.startActivityMemoryRound']({}, a.ctx).activityMemoryTimes, plays - 1);
  const none = account((p) => { p.plays.memory = 0; });
  assert.strictEqual(codeOf(() => memory['game.activityHandler.startActivityMemoryRound']({}, none.ctx)), 403);
  assert.strictEqual(none.player().plays.memory, 0);
});
