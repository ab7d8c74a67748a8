'use strict';
// The rank handler: the round, star, arcade, challenge and memory lists, from every account.
const { RouteError } = require('../lib/routes');
const accounts = require('../lib/accounts');
const ranking = require('../lib/ranking');

const { read, CODES } = accounts;

// The challenge kinds: classic, survival, arcade.
const KINDS = [1, 2, 3];

module.exports = {
  server: 'connector',
  handlers: {
    'game.rankHandler.getRoundPlayersByRoundId': (body, ctx) => {
      accounts.requireAccount(ctx);
      const roundId = read.int(body, 'roundId');
      const list = ranking.rank(ctx.store, `round-${roundId}`, (id, p, v) => ranking.roundPlayer(id, p, roundId, v.value));
      return { roundPlayers: list };
    },
    'game.rankHandler.getTopStarsRoundPlayers': (body, ctx) => {
      accounts.requireAccount(ctx);
      const list = ranking.rank(ctx.store, 'stars', (id, p) => ({ id, name: p.name, stars: p.stars, round: p.round, borderId: p.borderId, badgeId: p.badgeId }));
      return { roundPlayers: list };
    },
    'game.rankHandler.getActivityArcadePlayers': (body, ctx) => {
      accounts.requireAccount(ctx);
      const list = ranking.rank(ctx.store, 'arcade', (id, p, v) => ranking.roundPlayer(id, p, 0, v.value));
      return { roundPlayers: list };
    },
    'game.rankHandler.getActivityChallengeRoundPlayers': (body, ctx) => {
      accounts.requireAccount(ctx);
      const kind = read.int(body, 'roundType');
      if (!KINDS.includes(kind)) throw new RouteError(CODES.badRequest, '"roundType" must be 1, 2 or 3');
      const list = ranking.rank(ctx.store, `challenge-${kind}`, (id, p, v) => ranking.roundPlayer(id, p, v.round, v.value));
      return { roundPlayers: list };
    },
    // By the last memory round passed, then by score.
    'game.rankHandler.getActivityMemoryPlayers': (body, ctx) => {
      accounts.requireAccount(ctx);
      const list = ranking.rank(ctx.store, 'memory', (id, p, v) => ranking.roundPlayer(id, p, v.round, v.score));
      return { roundPlayers: list };
    },
  },
};
