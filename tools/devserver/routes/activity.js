'use strict';
// Score uploads of the activities and the single-player game: best score per kind and round.
const { RouteError } = require('../lib/routes');
const accounts = require('../lib/accounts');
const players = require('../lib/players');

const { read, CODES } = accounts;

function keep(ctx, key, body) {
  const { accountId } = accounts.requireAccount(ctx);
  const score = read.num(body, 'score');
  read.text(body, 'scoreTime', { max: 64 });
  if (score < 0) throw new RouteError(CODES.badRequest, 'score must not be negative');
  players.update(ctx.store, accountId, (p) => {
    p.best[key] = Math.max(p.best[key] || 0, score);
  });
  return {};
}

module.exports = {
  server: 'connector',
  handlers: {
    'game.activityHandler.finishActivityArcade': (body, ctx) => keep(ctx, 'arcade', body),
    'game.activityHandler.finishActivityChallengeRound': (body, ctx) =>
      keep(ctx, `challenge-${read.int(body, 'roundType')}-${read.int(body, 'round')}`, body),
    'game.activityHandler.finishSingleGameRound': (body, ctx) =>
      keep(ctx, `single-${read.int(body, 'roundType')}-${read.int(body, 'round')}`, body),
  },
};
