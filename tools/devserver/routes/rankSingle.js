'use strict';
// The single-player rank list: the best run of every account for a kind (classic, survival,
// arcade), one per player, highest first, at most the rank lists' bound, with the round of that
// run, the player's name, border and badge. Another kind is refused.
const { RouteError } = require('../lib/routes');
const accounts = require('../lib/accounts');
const ranking = require('../lib/ranking');
const singleRuns = require('../lib/singleRuns');

const { read } = accounts;

const UNKNOWN_KIND = 2401;

module.exports = {
  server: 'connector',
  handlers: {
    'game.rankHandler.getSingleRoundPlayers': (body, ctx) => {
      accounts.requireAccount(ctx);
      const kind = read.int(body, 'roundType');
      if (!singleRuns.KINDS.includes(kind)) throw new RouteError(UNKNOWN_KIND, '"roundType" must be 1, 2 or 3');
      const list = ranking.rank(ctx.store, `single-${kind}`, (id, p, v) => ranking.roundPlayer(id, p, v.round, v.value));
      return { roundPlayers: list };
    },
  },
};
