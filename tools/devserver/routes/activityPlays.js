'use strict';
// Buying one more play of an activity for diamonds: 10, then 10 more for each play bought today,
// up to 50. Too few diamonds is refused and nothing is charged.
const { RouteError } = require('../lib/routes');
const accounts = require('../lib/accounts');
const players = require('../lib/players');
const plays = require('../lib/plays');

const { CODES } = accounts;

function buy(ctx, kind) {
  const { accountId } = accounts.requireAccount(ctx);
  const p = players.update(ctx.store, accountId, (q) => {
    const price = plays.price(q.bought[kind]);
    if (q.diamond < price) throw new RouteError(CODES.refused, 'not enough diamonds');
    q.diamond -= price;
    q.plays[kind] += 1;
    q.bought[kind] += 1;
  });
  return players.totals(p);
}

module.exports = {
  server: 'connector',
  handlers: {
    'game.activityHandler.buyActivityArcadeTimes': (body, ctx) => buy(ctx, 'arcade'),
    'game.activityHandler.buyActivityChallengeRoundTimes': (body, ctx) => buy(ctx, 'challenge'),
    'game.activityHandler.buyActivityMemoryTimes': (body, ctx) => buy(ctx, 'memory'),
  },
};
