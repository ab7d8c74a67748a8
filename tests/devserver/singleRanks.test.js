'use strict';
// The local server's single-player runs: each account's best per kind and round kept, the rank
// list of a kind over every account (one entry per player, best first, bounded, with the round of
// that run), an unknown kind refused with its own code, and the test switch that refuses a run once.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { AccountStore } = require('../../tools/devserver/lib/store');
const accounts = require('../../tools/devserver/lib/accounts');
const players = require('../../tools/devserver/lib/players');
const ranking = require('../../tools/devserver/lib/ranking');
const finish = require('../../tools/devserver/routes/activity').handlers['game.activityHandler.finishSingleGameRound'];
const list = require('../../tools/devserver/routes/rankSingle').handlers['game.rankHandler.getSingleRoundPlayers'];

function world() {
  const store = new AccountStore(fs.mkdtempSync(path.join(os.tmpdir(), 'devserver-single-ranks-')));
  const add = (change) => {
    const key = accounts.newVisitorKey(store);
    const accountId = accounts.accountOfKey(store, key);
    players.update(store, accountId, change);
    return { accountId, ctx: { store, account: { accountId, key } } };
  };
  return { store, add };
}

function codeOf(fn) {
  try {
    fn();
  } catch (e) {
    return e.code;
  }
  return 200;
}

const run = (a, roundType, round, score) => finish({ round, roundType, score, scoreTime: '2026-1-2 3:04:05' }, a.ctx);

test('the list of a kind holds each player once, by the best run of that kind, best first', () => {
  const { add } = world();
  const a = add((p) => { p.name = 'a'; p.borderId = 3; p.badgeId = 4; });
  const b = add((p) => { p.name = 'b'; });
  const c = add((p) => { p.name = 'c'; });
  run(a, 1, 5, 1200);
  run(a, 1, 9, 3000);
  run(a, 1, 9, 2500);  // not above the round's best
  run(b, 1, 12, 2000);
  run(b, 2, 3, 9000);  // another kind
  run(c, 3, 2, 100);
  const classic = list({ roundType: 1 }, a.ctx).roundPlayers;
  assert.deepStrictEqual(classic.map((e) => [e.playerName, e.score, e.round]), [['a', 3000, 9], ['b', 2000, 12]]);
  assert.deepStrictEqual(classic[0], { round: 9, playerId: a.accountId, playerName: 'a', score: 3000, borderId: 3,
    badgeId: 4 });
  assert.deepStrictEqual(list({ roundType: 2 }, c.ctx).roundPlayers.map((e) => e.playerId), [b.accountId]);
  assert.deepStrictEqual(list({ roundType: 3 }, c.ctx).roundPlayers.map((e) => e.playerName), ['c']);
});

test('the list is bounded', () => {
  const { add } = world();
  let me;
  for (let i = 0; i < ranking.MAX_ENTRIES + 3; i += 1) {
    const a = add((p) => { p.name = `p${i}`; });
    run(a, 2, 1, 10 * i);
    me = me || a;
  }
  const l = list({ roundType: 2 }, me.ctx).roundPlayers;
  assert.strictEqual(l.length, ranking.MAX_ENTRIES);
  assert.strictEqual(l[0].score, 10 * (ranking.MAX_ENTRIES + 2));
});

test('an unknown kind is refused with 2401, a malformed one with 400', () => {
  const { add } = world();
  const a = add();
  for (const roundType of [0, 4, 5, -1]) assert.strictEqual(codeOf(() => list({ roundType }, a.ctx)), 2401);
  for (const roundType of [1.5, '1', undefined]) assert.strictEqual(codeOf(() => list({ roundType }, a.ctx)), 400);
  assert.strictEqual(codeOf(() => list({ roundType: 1 }, { store: a.ctx.store, account: null })), 604);
});

test('the test switch refuses a listed score once and keeps nothing of it', () => {
  const { store, add } = world();
  const a = add((p) => { p.singleRunTest = { refuseScores: [700, 700] }; });
  assert.strictEqual(codeOf(() => run(a, 1, 4, 700)), 403);
  assert.strictEqual(codeOf(() => run(a, 1, 5, 800)), 200);
  assert.strictEqual(codeOf(() => run(a, 1, 4, 700)), 403);
  assert.strictEqual(codeOf(() => run(a, 1, 4, 700)), 200);
  const best = players.update(store, a.accountId).best;
  assert.deepStrictEqual(best, { 'single-1-5': 800, 'single-1-4': 700 });
});
