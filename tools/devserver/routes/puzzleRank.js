'use strict';
// The puzzle star rank list, from every account: the players who have passed a puzzle round or
// hold puzzle stars, most stars first, then most rounds passed; each entry carries the player's
// id as "id".
const accounts = require('../lib/accounts');
const ranking = require('../lib/ranking');

module.exports = {
  server: 'connector',
  handlers: {
    'game.rankHandler.getPuzzleRoundStarsPlayers': (body, ctx) => {
      accounts.requireAccount(ctx);
      const list = ranking.rank(ctx.store, 'puzzle', (id, p) => ({ id, name: p.name, puzzleRound: Math.max(p.puzzleRound, 0), puzzleStars: Math.max(p.puzzleStars, 0),
        borderId: p.borderId, badgeId: p.badgeId }));
      return { roundPlayers: list };
    },
  },
};
