'use strict';
// The round handler: adventure round results and puzzle stars of the caller's account.
const { RouteError } = require('../lib/routes');
const accounts = require('../lib/accounts');
const players = require('../lib/players');
const tables = require('../lib/tables');
const boosters = require('../lib/boosters');

const { read, CODES } = accounts;

// Refusals of the adventure routes (named in the status-code tables).
const ROUND_CODES = { lowEnergy: 2101, badItem: 2102, notPassed: 2103, wrongChapter: 2104 };
const START_ENERGY = 5;
const STATE = { notPass: 0, passedNotCollect: 1, collected: 2 };

// What a round pays when its reward is collected: the OutputGroup rows of its output level.
function roundReward(chapter, roundId) {
  const round = tables.byId(chapter.roundPath, roundId);
  const level = round ? Number(round.outputGroupitemLevelId) : 0;
  if (!level) return [];
  return tables.rows('OutputGroup')
    .filter((r) => Number(r.itemLevelId) === level)
    .map((r) => ({ itemId: Number(r.itemId), classType: Number(r.classType), itemNumber: Number(r.itemNumber) }));
}

const MAX_ROUND = 1600;

module.exports = {
  server: 'connector',
  handlers: {
    // The result of a map round the account may play (up to the one after its highest passed round).
    // A record keeps the best star and score of its results; a collected reward stays collected. Sent
    // again, the same result changes nothing.
    'game.roundHandler.finishAdventureRound': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const round = read.int(body, 'localRound');
      const star = read.int(body, 'localStar');
      const score = read.num(body, 'localScore');
      const state = read.int(body, 'localState');
      if (round < 1 || round > MAX_ROUND || star < 0 || star > 3 || score < 0 || state !== STATE.passedNotCollect) {
        throw new RouteError(CODES.badRequest, 'round result out of range');
      }
      let entry;
      const p = players.update(ctx.store, accountId, (q) => {
        if (round > q.round + 1) throw new RouteError(CODES.refused, `round ${round} is not open to this account`);
        const old = q.advRoundDatas[round];
        entry = old
          ? { round, star: Math.max(old.star, star), score: Math.max(old.score, score),
            state: old.state === STATE.collected ? STATE.collected : STATE.passedNotCollect }
          : { round, star, score, state };
        q.advRoundDatas[round] = entry;
        const records = Object.values(q.advRoundDatas);
        q.round = Math.max(q.round, round);
        q.stars = records.reduce((s, r) => s + r.star, 0);
        q.score = accounts.checkTotal(records.reduce((s, r) => s + r.score, 0), 'the total score');
      });
      return { ...players.totals(p), advRoundDatas: [entry] };
    },
    'game.roundHandler.startAdventureRound': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const wanted = boosters.read(body);
      let changed = [];
      // Every check comes before the first change: a refused start charges nothing.
      const p = players.update(ctx.store, accountId, (q) => {
        boosters.check(q, wanted);
        if (q.energy < START_ENERGY) throw new RouteError(ROUND_CODES.lowEnergy, 'not enough energy');
        q.energy -= START_ENERGY;
        changed = boosters.charge(q, wanted);
      });
      return { ...players.totals(p), items: changed };
    },
    'game.roundHandler.updateAdventureRoundState': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const roundId = read.int(body, 'roundId');
      const bigRoundId = read.int(body, 'bigRoundId');
      const chapter = tables.byId('ClassicRoundBig', bigRoundId);
      if (!chapter || roundId < Number(chapter.startRound) || roundId > Number(chapter.endRound)) {
        throw new RouteError(ROUND_CODES.wrongChapter, `round ${roundId} is not in chapter ${bigRoundId}`);
      }
      let entry;
      const paid = [];
      const p = players.update(ctx.store, accountId, (q) => {
        entry = q.advRoundDatas[roundId];
        if (!entry || entry.state === STATE.notPass) throw new RouteError(ROUND_CODES.notPassed, `round ${roundId} is not passed`);
        // A reward already collected is not paid again.
        if (entry.state !== STATE.passedNotCollect) return;
        entry.state = STATE.collected;
        for (const item of roundReward(chapter, roundId)) paid.push(players.grant(q, item));
      });
      return { ...players.totals(p), advRoundDatas: [entry], outputGroupItems: paid };
    },
    'game.roundHandler.updatePuzzleRoundDatas': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const text = read.text(body, 'starStr', { max: 4096, empty: true });
      const stars = text === '' ? [] : text.split(',').map((s) => (/^[0-3]$/.test(s) ? Number(s) : NaN));
      if (stars.some(Number.isNaN)) throw new RouteError(CODES.badRequest, 'starStr must list star counts 0 to 3');
      players.update(ctx.store, accountId, (q) => {
        q.puzzleRoundstars = stars.map((s, i) => Math.max(s, q.puzzleRoundstars[i] || 0));
      });
      return {};
    },
    'game.roundHandler.loadPuzzleRoundDatas': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const p = players.update(ctx.store, accountId);
      return { ...players.totals(p), puzzleRoundstars: p.puzzleRoundstars };
    },
  },
};
