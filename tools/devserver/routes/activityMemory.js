'use strict';
// The memory activity: a chain of rounds (the rows of the memory chapter's round table, in table
// order) passed one after another. The account keeps the last round passed, the summed score and
// one state per round passed (1 passed, reward waiting; 2 reward collected).
const { RouteError } = require('../lib/routes');
const accounts = require('../lib/accounts');
const players = require('../lib/players');
const tables = require('../lib/tables');

const { read, CODES } = accounts;

const MEMORY_CHAPTER = 1001;
const NOT_PASSED = 2103;
const WRONG_CHAPTER = 2104;
const STATE = { passedNotCollect: 1, collected: 2 };

function chain() {
  const chapter = tables.byId('ClassicRoundBig', MEMORY_CHAPTER);
  return chapter ? tables.rows(chapter.roundPath) : [];
}

// The position of a round in the chain; refuses a round that is not in it.
function positionOf(rounds, roundId) {
  const at = rounds.findIndex((r) => Number(r.id) === roundId);
  if (at < 0) throw new RouteError(WRONG_CHAPTER, `round ${roundId} is not a memory round`);
  return at;
}

function memoryOf(p) {
  if (!p.memory) p.memory = { round: 0, score: 0, states: [] };
  return p.memory;
}

function datas(p) {
  const m = p.memory || { round: 0, score: 0, states: [] };
  return { round: m.round, score: m.score, states: m.states.slice() };
}

// What a round pays when its reward is collected: the OutputGroup rows of its output level.
function reward(row) {
  const level = Number(row.outputGroupitemLevelId) || 0;
  if (!level) return [];
  return tables.rows('OutputGroup')
    .filter((r) => Number(r.itemLevelId) === level)
    .map((r) => ({ itemId: Number(r.itemId), classType: Number(r.classType), itemNumber: Number(r.itemNumber) }));
}

module.exports = {
  server: 'connector',
  handlers: {
    'game.activityHandler.loadActivityMemoryRoundStates': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const p = players.update(ctx.store, accountId);
      return { ...players.totals(p), activityMemoryDatas: datas(p) };
    },
    'game.activityHandler.startActivityMemoryRound': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const p = players.update(ctx.store, accountId, (q) => {
        if (q.plays.memory <= 0) throw new RouteError(CODES.refused, 'no memory play left');
        q.plays.memory -= 1;
      });
      return players.totals(p);
    },
    // The first score of the next round of the chain; a round already passed changes nothing, a
    // round beyond the next is refused.
    'game.activityHandler.finishActivityMemoryRound': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const roundId = read.int(body, 'roundId');
      const score = read.num(body, 'score');
      if (score < 0) throw new RouteError(CODES.badRequest, 'score must not be negative');
      const rounds = chain();
      const at = positionOf(rounds, roundId);
      const p = players.update(ctx.store, accountId, (q) => {
        const m = memoryOf(q);
        const next = m.round > 0 ? positionOf(rounds, m.round) + 1 : 0;
        if (at < next) return;
        if (at > next) throw new RouteError(CODES.refused, `round ${roundId} is not the next memory round`);
        m.round = roundId;
        m.score = accounts.checkTotal(m.score + score, 'the memory score');
        m.states[at] = STATE.passedNotCollect;
      });
      return { ...players.totals(p), activityMemoryDatas: datas(p) };
    },
    // Collects a passed round's reward once; a collected round answers without reward.
    'game.activityHandler.updateActivityMemoryRoundState': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const roundId = read.int(body, 'roundId');
      const rounds = chain();
      const at = positionOf(rounds, roundId);
      const paid = [];
      const p = players.update(ctx.store, accountId, (q) => {
        const m = memoryOf(q);
        const state = m.states[at];
        if (state !== STATE.passedNotCollect && state !== STATE.collected) {
          throw new RouteError(NOT_PASSED, `round ${roundId} is not passed`);
        }
        if (state === STATE.collected) return;
        m.states[at] = STATE.collected;
        for (const item of reward(rounds[at])) paid.push(players.grant(q, item));
      });
      return { ...players.totals(p), activityMemoryDatas: datas(p), outputGroupItems: paid };
    },
  },
};
