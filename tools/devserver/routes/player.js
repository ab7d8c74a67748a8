'use strict';
// The player handler: entering the game, user data, energy, player info (account settings: account.js).
const { RouteError } = require('../lib/routes');
const accounts = require('../lib/accounts');
const players = require('../lib/players');
const tables = require('../lib/tables');

const { read, CODES } = accounts;

module.exports = {
  server: 'connector',
  handlers: {
    'game.playerHandler.entryGame': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      let reply;
      players.update(ctx.store, accountId, (p) => {
        reply = {
          id: accountId,
          ...players.totals(p),
          enterGameTime: players.timeText(Date.now()),
          advRoundDatas: Object.values(p.advRoundDatas),
          mails: p.mails,
          items: players.itemList(p),
          roundStarStates: p.roundStarStates,
        };
        // A new player's first entry ends its newness until a name is set.
        if (!p.name) p.isNewPlayer = 0;
      });
      return reply;
    },
    'game.playerHandler.updateUserData': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const language = read.int(body, 'language');
      const version = read.text(body, 'version', { max: 64 });
      players.update(ctx.store, accountId, (p) => {
        p.language = language;
        p.version = version;
      });
      return {};
    },
    'game.playerHandler.getEnergy': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      return players.totals(players.update(ctx.store, accountId));
    },
    'game.playerHandler.updatePlayerInfo': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const v = {
        borderId: read.int(body, 'localBorderId'),
        badgeId: read.int(body, 'localBadgeId'),
        puzzleRound: read.int(body, 'localPuzzleRound'),
        puzzleStars: read.int(body, 'localPuzzleStars'),
        totalMatches: read.int(body, 'localTotalMatches'),
        totalPlayingDuration: read.int(body, 'localTotalPlayingDuration'),
        singleScore: read.num(body, 'localSingleScore', { float: true }),
      };
      if (Object.values(v).some((n) => n < 0)) throw new RouteError(CODES.badRequest, 'player info must not be negative');
      // A badge is a row of the Badge table; a border one the player owns.
      if (!tables.byId('Badge', v.badgeId)) throw new RouteError(CODES.outOfRange, `no badge ${v.badgeId}`);
      return players.totals(players.update(ctx.store, accountId, (p) => {
        if (!players.ownedBorders(p).includes(v.borderId)) {
          throw new RouteError(CODES.outOfRange, `border ${v.borderId} is not owned`);
        }
        Object.assign(p, v);
      }));
    },
  },
};
