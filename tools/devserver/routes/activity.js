'use strict';
// Score uploads of the activities and the single-player game: best score per kind and round (the
// arcade's best is its rank list's value).
const { RouteError } = require('../lib/routes');
const accounts = require('../lib/accounts');
const players = require('../lib/players');
const singleRuns = require('../lib/singleRuns');

const { read, CODES } = accounts;

// "y-M-d H:m:s" without leading zeros needed, as the client writes score times.
const SCORE_TIME = /^\d{1,4}-(\d{1,2})-(\d{1,2}) (\d{1,2}):(\d{1,2}):(\d{1,2})$/;

function isScoreTime(text) {
  const m = SCORE_TIME.exec(text);
  if (!m) return false;
  const [month, day, hour, minute, second] = m.slice(1).map(Number);
  return month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour <= 23 && minute <= 59 && second <= 59;
}

function keep(ctx, key, body, { strictTime = false } = {}) {
  const { accountId } = accounts.requireAccount(ctx);
  const score = read.num(body, 'score');
  const time = read.text(body, 'scoreTime', { max: 64 });
  if (score < 0) throw new RouteError(CODES.badRequest, 'score must not be negative');
  if (strictTime && !isScoreTime(time)) throw new RouteError(CODES.badRequest, '"scoreTime" must read y-M-d H:m:s');
  players.update(ctx.store, accountId, (p) => {
    p.best[key] = Math.max(p.best[key] || 0, score);
  });
  return {};
}

module.exports = {
  server: 'connector',
  handlers: {
    'game.activityHandler.finishActivityArcade': (body, ctx) => keep(ctx, 'arcade', body, { strictTime: true }),
    'game.activityHandler.finishActivityChallengeRound': (body, ctx) =>
      keep(ctx, `challenge-${read.int(body, 'roundType')}-${read.int(body, 'round')}`, body),
    'game.activityHandler.finishSingleGameRound': (body, ctx) => {
      const key = `single-${read.int(body, 'roundType')}-${read.int(body, 'round')}`;
      singleRuns.refuseByTest(ctx.store, accounts.requireAccount(ctx).accountId, read.num(body, 'score'));
      return keep(ctx, key, body);
    },
  },
};
