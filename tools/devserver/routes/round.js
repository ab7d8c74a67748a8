'use strict';
// The round handler: adventure round results and puzzle stars of the caller's account.
const { RouteError } = require('../lib/routes');
const accounts = require('../lib/accounts');
const players = require('../lib/players');

const { read, CODES } = accounts;

const MAX_ROUND = 1600;
const PASSED_NOT_COLLECT = 1;
const COLLECTED = 2;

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
      if (round < 1 || round > MAX_ROUND || star < 0 || star > 3 || score < 0 || state !== PASSED_NOT_COLLECT) {
        throw new RouteError(CODES.badRequest, 'round result out of range');
      }
      let entry;
      const p = players.update(ctx.store, accountId, (q) => {
        if (round > q.round + 1) throw new RouteError(CODES.refused, `round ${round} is not open to this account`);
        const old = q.advRoundDatas[round];
        entry = old
          ? { round, star: Math.max(old.star, star), score: Math.max(old.score, score),
            state: old.state === COLLECTED ? COLLECTED : PASSED_NOT_COLLECT }
          : { round, star, score, state };
        q.advRoundDatas[round] = entry;
        const records = Object.values(q.advRoundDatas);
        q.round = Math.max(q.round, round);
        q.stars = records.reduce((s, r) => s + r.star, 0);
        q.score = records.reduce((s, r) => s + r.score, 0);
      });
      return { ...players.totals(p), advRoundDatas: [entry] };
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
