'use strict';
// The challenge activity: its open type with the totals, and the start of a run, which takes one
// challenge play (refused with none left, charging nothing). The run's scores arrive through
// routes/activity.js.
const { RouteError } = require('../lib/routes');
const accounts = require('../lib/accounts');
const challenge = require('../lib/challenge');
const players = require('../lib/players');

const NO_CHALLENGE_PLAY = 2114;

module.exports = {
  server: 'connector',
  handlers: {
    'game.activityHandler.loadActivityChallengeRound': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      return { ...players.totals(players.update(ctx.store, accountId)), challengeOpenType: challenge.openType() };
    },
    'game.activityHandler.startActivityChallengeRound': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const p = players.update(ctx.store, accountId, (q) => {
        if (q.plays.challenge <= 0) throw new RouteError(NO_CHALLENGE_PLAY, 'no challenge play left');
        q.plays.challenge -= 1;
      });
      return players.totals(p);
    },
  },
};
