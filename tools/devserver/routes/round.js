'use strict';
// The round handler: adventure round results and puzzle stars of the caller's account.
const { RouteError } = require('../lib/routes');
const accounts = require('../lib/accounts');
const players = require('../lib/players');

const { read, CODES } = accounts;

module.exports = {
  server: 'connector',
  handlers: {
    'game.roundHandler.finishAdventureRound': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const round = read.int(body, 'localRound');
      const star = read.int(body, 'localStar');
      const score = read.num(body, 'localScore');
      const state = read.int(body, 'localState');
      if (round < 1 || star < 0 || star > 3 || score < 0 || state < 0 || state > 2) {
        throw new RouteError(CODES.badRequest, 'round result out of range');
      }
      let entry;
      const p = players.update(ctx.store, accountId, (q) => {
        const old = q.advRoundDatas[round] || { round, star: 0, score: 0, state: 0 };
        entry = { round, star: Math.max(old.star, star), score: Math.max(old.score, score), state: Math.max(old.state, state) };
        q.advRoundDatas[round] = entry;
        q.stars = Object.values(q.advRoundDatas).reduce((s, r) => s + r.star, 0);
        q.score = Object.values(q.advRoundDatas).reduce((s, r) => s + r.score, 0);
        if (star > 0) q.round = Math.max(q.round, round + 1);
        q.totalMatches += 1;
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
