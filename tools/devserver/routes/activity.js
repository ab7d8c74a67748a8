'use strict';
// Score uploads of the activities and the single-player game: best score per kind and round (the
// arcade's best is its rank list's value; a challenge kind's best over its rounds, with its round,
// is the challenge rank list's). A challenge result of a kind other than classic, survival or
// arcade, with a negative score or a time not in the form "y-M-d H:m:s" is refused.
const { RouteError } = require('../lib/routes');
const accounts = require('../lib/accounts');
const players = require('../lib/players');
const singleRuns = require('../lib/singleRuns');

const { read, CODES } = accounts;

const BAD_CHALLENGE_RESULT = 2115;
const CHALLENGE_KINDS = [1, 2, 3];

// "y-M-d H:m:s" without leading zeros needed, as the client writes score times.
const SCORE_TIME = /^\d{1,4}-(\d{1,2})-(\d{1,2}) (\d{1,2}):(\d{1,2}):(\d{1,2})$/;

function isScoreTime(text) {
  const m = SCORE_TIME.exec(text);
  if (!m) return false;
  const [month, day, hour, minute, second] = m.slice(1).map(Number);
  return month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour <= 23 && minute <= 59 && second <= 59;
}

function keep(ctx, key, body, { strictTime = false, refusal = CODES.badRequest } = {}) {
  const { accountId } = accounts.requireAccount(ctx);
  const score = read.num(body, 'score');
  const time = read.text(body, 'scoreTime', { max: 64 });
  if (score < 0) throw new RouteError(refusal, 'score must not be negative');
  if (strictTime && !isScoreTime(time)) throw new RouteError(refusal, '"scoreTime" must read y-M-d H:m:s');
  players.update(ctx.store, accountId, (p) => {
    p.best[key] = Math.max(p.best[key] || 0, score);
  });
  return {};
}

module.exports = {
  server: 'connector',
  handlers: {
    'game.activityHandler.finishActivityArcade': (body, ctx) => keep(ctx, 'arcade', body, { strictTime: true }),
    'game.activityHandler.finishActivityChallengeRound': (body, ctx) => {
      accounts.requireAccount(ctx);
      const kind = read.int(body, 'roundType');
      const round = read.int(body, 'round');
      if (!CHALLENGE_KINDS.includes(kind)) throw new RouteError(BAD_CHALLENGE_RESULT, '"roundType" must be 1, 2 or 3');
      return keep(ctx, `challenge-${kind}-${round}`, body, { strictTime: true, refusal: BAD_CHALLENGE_RESULT });
    },
    'game.activityHandler.finishSingleGameRound': (body, ctx) => {
      const key = `single-${read.int(body, 'roundType')}-${read.int(body, 'round')}`;
      singleRuns.refuseByTest(ctx.store, accounts.requireAccount(ctx).accountId, read.num(body, 'score'));
      return keep(ctx, key, body);
    },
  },
};
