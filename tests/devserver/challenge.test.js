'use strict';
// The local server's challenge activity routes, called as handlers on a store of their own: the open
// type by setting, the play a start takes, the refusals that keep everything as it was, and the best
// result per kind with its round for the rank list.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { AccountStore } = require('../../tools/devserver/lib/store');
const accounts = require('../../tools/devserver/lib/accounts');
const challenge = require('../../tools/devserver/lib/challenge');
const players = require('../../tools/devserver/lib/players');
const routes = require('../../tools/devserver/routes/activityChallenge').handlers;
const scores = require('../../tools/devserver/routes/activity').handlers;
const rank = require('../../tools/devserver/routes/rank').handlers;

function account(change, store) {
  const s = store || new AccountStore(fs.mkdtempSync(path.join(os.tmpdir(), 'devserver-challenge-')));
  const key = accounts.newVisitorKey(s);
  const accountId = accounts.accountOfKey(s, key);
  players.update(s, accountId, change);
  const ctx = { store: s, account: { accountId, key } };
  return { ctx, store: s, accountId, player: () => players.update(s, accountId) };
}

function codeOf(fn) {
  try {
    fn();
  } catch (e) {
    return e.code;
  }
  return 200;
}

const load = (a) => routes['game.activityHandler.loadActivityChallengeRound']({}, a.ctx);
const start = (a) => routes['game.activityHandler.startActivityChallengeRound']({}, a.ctx);
const finish = (a, body) => scores['game.activityHandler.finishActivityChallengeRound'](body, a.ctx);

test('the load answers the open type of the setting (all open unless set) with the totals', () => {
  const a = account((p) => { p.plays.challenge = 3; });
  assert.strictEqual(load(a).challengeOpenType, 4);
  assert.strictEqual(load(a).activityChallengeRoundTimes, 3);
  try {
    for (const type of [0, 1, 2, 3, 4]) {
      challenge.setOpenType(type);
      assert.strictEqual(load(a).challengeOpenType, type);
    }
    for (const bad of [-1, 5, 1.5, '2']) assert.throws(() => challenge.setOpenType(bad), /challenge-open-type/);
  } finally {
    challenge.setOpenType(challenge.ALL_OPEN);
  }
});

test('a start takes one challenge play; with none left it is refused and takes nothing', () => {
  const a = account((p) => { p.plays.challenge = 1; });
  const before = a.player();
  assert.strictEqual(start(a).activityChallengeRoundTimes, 0);
  const after = a.player();
  assert.deepStrictEqual([after.plays.arcade, after.plays.memory, after.energy],
    [before.plays.arcade, before.plays.memory, before.energy]);
  assert.strictEqual(codeOf(() => start(a)), 2114);
  assert.strictEqual(a.player().plays.challenge, 0);
});

test('a result keeps the best score per kind with its round; the rank list shows it', () => {
  const a = account();
  const time = '2026-12-5 7:4:9';
  for (const [round, score] of [[3, 900], [7, 1500], [9, 1200]]) finish(a, { round, roundType: 2, score, scoreTime: time });
  finish(a, { round: 2, roundType: 1, score: 400, scoreTime: time });
  const list = rank['game.rankHandler.getActivityChallengeRoundPlayers']({ roundType: 2 }, a.ctx).roundPlayers;
  const own = list.find((e) => e.playerId === a.accountId);
  assert.ok(own, 'listed');
  assert.deepStrictEqual([own.score, own.round], [1500, 7]);
  const classic = rank['game.rankHandler.getActivityChallengeRoundPlayers']({ roundType: 1 }, a.ctx).roundPlayers;
  assert.deepStrictEqual(classic.filter((e) => e.playerId === a.accountId).map((e) => e.score), [400]);
});

test('a result of another kind, a negative score or a malformed time is refused and keeps nothing', () => {
  const cases = [
    { name: 'kind 0', body: { round: 1, roundType: 0, score: 10, scoreTime: '2026-1-1 0:0:0' }, code: 2115 },
    { name: 'kind 4', body: { round: 1, roundType: 4, score: 10, scoreTime: '2026-1-1 0:0:0' }, code: 2115 },
    { name: 'negative', body: { round: 1, roundType: 1, score: -1, scoreTime: '2026-1-1 0:0:0' }, code: 2115 },
    { name: 'iso time', body: { round: 1, roundType: 1, score: 10, scoreTime: '2026-01-01T00:00:00' }, code: 2115 },
    { name: 'no time', body: { round: 1, roundType: 1, score: 10, scoreTime: 'today' }, code: 2115 },
    { name: 'hour 24', body: { round: 1, roundType: 1, score: 10, scoreTime: '2026-1-1 24:0:0' }, code: 2115 },
    { name: 'kind not whole', body: { round: 1, roundType: 'x', score: 10, scoreTime: '2026-1-1 0:0:0' }, code: 400 },
  ];
  for (const c of cases) {
    const a = account();
    assert.strictEqual(codeOf(() => finish(a, c.body)), c.code, c.name);
    assert.deepStrictEqual(a.player().best, {}, c.name);
  }
  const a = account();
  assert.strictEqual(codeOf(() => finish(a, { round: 1, roundType: 3, score: 0, scoreTime: '1-1-1 0:0:0' })), 200,
    'a zero score at the default time is a result');
});
