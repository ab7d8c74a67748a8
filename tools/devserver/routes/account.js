'use strict';
// Account settings of the player handler: an account name and password bound to the caller's
// account (the password kept only as a salted hash), its status, a new password, the switch to
// another bound account, the players of an account, the borders a player owns, and feedback.
// Every route reads or changes only the caller's own account.
const { RouteError } = require('../lib/routes');
const accounts = require('../lib/accounts');
const players = require('../lib/players');

const { read, CODES } = accounts;

// Refusals (named in the status-code tables).
const WRONG_LOGIN = 2304;      // unknown account name or wrong password
const NOT_OWN_ACCOUNT = 2305;  // a query about another account
const NOT_OWN_NAME = 2306;     // a password change for a name the caller is not bound to
const OPINION_TOO_LONG = 2307;

const MAX_NAME = 20;
const MAX_PASSWORD = 20;
const MAX_OPINION = 2000;
const KEPT_OPINIONS = 50;

// A name or password as the client's forms allow it: not empty, at most `max` UTF-16 units.
function credential(body, name, max) {
  return read.text(body, name, { max });
}

module.exports = {
  server: 'connector',
  handlers: {
    'game.playerHandler.bindingAccountPassword': async (body, ctx) => {
      const { key } = accounts.requireAccount(ctx);
      await accounts.bindName(ctx.store, key, credential(body, 'userName', MAX_NAME),
        credential(body, 'userPassword', MAX_PASSWORD));
      return {};
    },
    'game.playerHandler.getAccountDevInfo': (body, ctx) => {
      const { key } = accounts.requireAccount(ctx);
      // The account key names whose settings are read: only the caller's own.
      if (read.text(body, 'cuid') !== key) throw new RouteError(NOT_OWN_ACCOUNT, 'another account');
      const name = accounts.nameOf(ctx.store, key);
      return { accountDevInfo: { name: name || '', isBindAccountPassword: name ? 1 : 0, phoneNumber: '', isBindPhone: 0 } };
    },
    'game.playerHandler.changeAccountPassword': async (body, ctx) => {
      const { key } = accounts.requireAccount(ctx);
      const name = credential(body, 'userName', MAX_NAME);
      const password = credential(body, 'userPassword', MAX_PASSWORD);
      if (accounts.nameOf(ctx.store, key) !== name) throw new RouteError(NOT_OWN_NAME, 'not the caller\'s account name');
      await accounts.bindName(ctx.store, key, name, password);
      return {};
    },
    'game.playerHandler.changeUserByAccountPassword': async (body, ctx) => {
      accounts.requireAccount(ctx);
      const key = await accounts.keyByName(ctx.store, credential(body, 'userName', MAX_NAME),
        credential(body, 'userPassword', MAX_PASSWORD));
      if (!key) throw new RouteError(WRONG_LOGIN, 'unknown account name or wrong password');
      return { cuid: key };
    },
    'game.playerHandler.loadAccountPlayer': (body, ctx) => {
      const { key, accountId } = accounts.requireAccount(ctx);
      const cuid = read.text(body, 'cuid', { empty: true });
      read.text(body, 'channelId', { empty: true });
      // Only the caller's own account is listed; an empty or other id lists nobody.
      if (cuid === '' || cuid !== key) return { accountPlayers: [] };
      const p = players.update(ctx.store, accountId);
      return {
        accountPlayers: [{ accountId, areaId: 1, playerId: accountId, playerName: p.name, round: p.round,
          diamond: p.diamond, stars: p.stars }],
      };
    },
    'game.playerHandler.getPlayerBorders': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const p = players.update(ctx.store, accountId, (q) => {
        if (!Array.isArray(q.borders)) q.borders = players.ownedBorders(q);
      });
      return { borders: p.borders };
    },
    'game.playerHandler.opinion': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const text = read.text(body, 'opinionContent', { max: Infinity, lines: true });
      if (text.length > MAX_OPINION) throw new RouteError(OPINION_TOO_LONG, 'the message is too long');
      const p = players.update(ctx.store, accountId, (q) => {
        q.opinions = Array.isArray(q.opinions) ? q.opinions : [];
        q.opinions.push({ at: players.timeText(Date.now()), text });
        if (q.opinions.length > KEPT_OPINIONS) q.opinions.splice(0, q.opinions.length - KEPT_OPINIONS);
      });
      return players.totals(p);
    },
  },
};
