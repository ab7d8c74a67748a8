'use strict';
// The rewarded-video handler: per kind, a load that only answers the totals,
// a start that is refused once the day's five videos are watched, and a finish
// that is refused without a start and grants the kind's reward, counting the
// video watched.
const { RouteError } = require('../lib/routes');
const accounts = require('../lib/accounts');
const players = require('../lib/players');
const ads = require('../lib/ads');

const { CODES } = accounts;

function handlers(kind, name) {
  return {
    [`game.unityAdsHandler.load${name}Ad`]: (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      return players.totals(players.update(ctx.store, accountId, (q) => ads.today(q)));
    },
    [`game.unityAdsHandler.start${name}Ad`]: (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const p = players.update(ctx.store, accountId, (q) => {
        const state = ads.today(q)[kind];
        if (state.watched >= ads.DAILY_LIMIT) throw new RouteError(CODES.refused, `the day's ${kind} videos are watched`);
        state.started = true;
      });
      return players.totals(p);
    },
    [`game.unityAdsHandler.finish${name}Ad`]: (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const p = players.update(ctx.store, accountId, (q) => {
        const state = ads.today(q)[kind];
        if (!state.started) throw new RouteError(CODES.refused, `no ${kind} video was started`);
        state.started = false;
        state.watched += 1;
        players.grant(q, ads.REWARD[kind]);
      });
      return players.totals(p);
    },
  };
}

module.exports = {
  server: 'connector',
  handlers: { ...handlers('diamond', 'Diamond'), ...handlers('energy', 'Energy') },
};
