'use strict';
// The arcade activity: its totals, and the start of a timed round, which takes one arcade play and
// one of each armed booster (no energy). No play left or a booster not owned is refused and
// charges nothing.
const { RouteError } = require('../lib/routes');
const accounts = require('../lib/accounts');
const boosters = require('../lib/boosters');
const players = require('../lib/players');

const { CODES } = accounts;

module.exports = {
  server: 'connector',
  handlers: {
    'game.activityHandler.loadActivityArcade': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      return players.totals(players.update(ctx.store, accountId));
    },
    'game.activityHandler.startActivityArcadeRound': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const wanted = boosters.read(body);
      let changed = [];
      const p = players.update(ctx.store, accountId, (q) => {
        boosters.check(q, wanted);
        if (q.plays.arcade <= 0) throw new RouteError(CODES.refused, 'no arcade play left');
        q.plays.arcade -= 1;
        changed = boosters.charge(q, wanted);
      });
      return { ...players.totals(p), items: changed };
    },
  },
};
