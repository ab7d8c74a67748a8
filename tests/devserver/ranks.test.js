'use strict';
// The local server's rank lists, star milestone collect and bought plays, called as handlers on
// a store of their own.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { AccountStore } = require('../../tools/devserver/lib/store');
const accounts = require('../../tools/devserver/lib/accounts');
const players = require('../../tools/devserver/lib/players');
const plays = require('../../tools/devserver/lib/plays');
const rank = require('../../tools/devserver/routes/rank').handlers;
const star = require('../../tools/devserver/routes/star').handlers;
const buy = require('../../tools/devserver/routes/activityPlays').handlers;

function world() {
  const store = new AccountStore(fs.mkdtempSync(path.join(os.tmpdir(), 'devserver-ranks-')));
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

test('a list is best first, ties to the earlier result, at most 50', () => {
  const { add } = world();
  let me;
  for (let i = 0; i < 55; i += 1) {
    const a = add((p) => {
      p.name = `p${i}`;
      p.advRoundDatas[3] = { round: 3, star: 1, score: i === 40 ? 999 : 100 + (i % 7), state: 2, at: 1000 - i };
    });
    if (i === 0) me = a;
  }
  const list = rank['game.rankHandler.getRoundPlayersByRoundId']({ roundId: 3 }, me.ctx).roundPlayers;
  assert.strictEqual(list.length, 50);
  assert.strictEqual(list[0].playerName, 'p40');
  const sixes = list.filter((e) => e.score === 106).map((e) => e.playerName);
  assert.deepStrictEqual(sixes, ['p48', 'p41', 'p34', 'p27', 'p20', 'p13', 'p6'], 'the earlier result first');
  for (let i = 1; i < list.length; i += 1) assert.ok(list[i - 1].score >= list[i].score);
});

test('the star list carries the player id as "id"; malformed members are refused', () => {
  const { add } = world();
  const a = add((p) => { p.name = 'a'; p.stars = 9; p.round = 3; });
  add((p) => { p.name = 'b'; p.stars = 30; p.round = 10; });
  const list = rank['game.rankHandler.getTopStarsRoundPlayers']({}, a.ctx).roundPlayers;
  assert.deepStrictEqual(list.map((e) => [e.name, e.stars, e.round]), [['b', 30, 10], ['a', 9, 3]]);
  assert.strictEqual(list[1].id, a.accountId);
  assert.strictEqual(list[1].playerId, undefined);
  assert.strictEqual(codeOf(() => rank['game.rankHandler.getRoundPlayersByRoundId']({ roundId: '3' }, a.ctx)), 400);
  for (const roundType of [0, 4, 1.5]) {
    assert.strictEqual(codeOf(() => rank['game.rankHandler.getActivityChallengeRoundPlayers']({ roundType }, a.ctx)), 400);
  }
});

test('a milestone is collected once, in order, when the stars reach it', () => {
  const { store, add } = world();
  const a = add((p) => { p.stars = 15; p.money = 0; });
  const collect = (roundStarId, state = 2) => star['game.roundHandler.updateRoundStarDatas']({ roundStarId, state }, a.ctx);
  assert.strictEqual(codeOf(() => collect(2)), 403, 'its predecessor is not collected');
  assert.strictEqual(codeOf(() => collect(1, 1)), 403, 'only Collected is asked for');
  assert.strictEqual(codeOf(() => collect(99)), 403, 'not in the table');
  const reply = collect(1);
  assert.deepStrictEqual(reply.roundStarStates, [2]);
  assert.deepStrictEqual(reply.outputGroupItems, [{ classType: 22, itemId: 3, itemNumber: 1 }]);
  assert.deepStrictEqual(reply.items, [{ itemId: 3, classType: 22, itemNumber: 1 }]);
  assert.strictEqual(codeOf(() => collect(1)), 403, 'collected already');
  assert.strictEqual(codeOf(() => collect(2)), 403, 'milestone 2 needs 20 stars');
  const p = store.load(`player-${a.accountId}`);
  assert.deepStrictEqual(p.roundStarStates, [2]);
  assert.strictEqual(p.items[3], 1);
});

test('a play costs 10 and 10 more per play bought, up to 50; too few diamonds charge nothing', () => {
  const { store, add } = world();
  const a = add((p) => { p.diamond = 210; });
  const prices = [];
  for (let i = 0; i < 6; i += 1) {
    const before = store.load(`player-${a.accountId}`).diamond;
    const t = buy['game.activityHandler.buyActivityMemoryTimes']({}, a.ctx);
    prices.push(before - t.diamond);
    assert.strictEqual(t.activityMemoryBuyTimes, i + 1);
    assert.strictEqual(t.activityMemoryTimes, plays.ALLOWANCE.memory + i + 1);
  }
  assert.deepStrictEqual(prices, [10, 20, 30, 40, 50, 50]);
  assert.strictEqual(codeOf(() => buy['game.activityHandler.buyActivityArcadeTimes']({}, a.ctx)), 200);
  const left = store.load(`player-${a.accountId}`);
  assert.strictEqual(left.diamond, 0);
  assert.strictEqual(codeOf(() => buy['game.activityHandler.buyActivityChallengeRoundTimes']({}, a.ctx)), 403);
  const after = store.load(`player-${a.accountId}`);
  assert.deepStrictEqual([after.diamond, after.plays.challenge, after.bought.challenge], [0, 5, 0]);
});

test('plays and bought plays return to the allowance at local midnight', () => {
  const p = {};
  const day1 = new Date(2026, 11, 26, 23, 59).getTime();
  plays.refresh(p, day1);
  p.plays.arcade = 0;
  p.bought.arcade = 3;
  plays.refresh(p, day1 + 30 * 1000);
  assert.deepStrictEqual([p.plays.arcade, p.bought.arcade], [0, 3], 'the same day keeps them');
  plays.refresh(p, day1 + 2 * 60 * 1000);
  assert.deepStrictEqual(p.plays, { arcade: 5, challenge: 5, memory: 10 });
  assert.deepStrictEqual(p.bought, { arcade: 0, challenge: 0, memory: 0 });
});
