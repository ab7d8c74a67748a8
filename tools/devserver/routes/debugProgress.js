'use strict';
// What the server kept of the caller's uploads, for development and tests:
// the best score of each activity and single-player round, the puzzle stars,
// the achievement progress and the player info. Only the caller's own account.
const accounts = require('../lib/accounts');
const players = require('../lib/players');

module.exports = {
  server: 'connector',
  handlers: {
    'game.debugHandler.keptProgress': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const p = players.update(ctx.store, accountId);
      return {
        best: p.best,
        puzzleRoundstars: p.puzzleRoundstars,
        achieveDatas: Object.values(p.achieveDatas),
        player: players.totals(p),
      };
    },
  },
};
