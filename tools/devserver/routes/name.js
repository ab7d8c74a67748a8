'use strict';
// The player's display name: unique among the server's players; the first one is free while
// the player is new (isNewPlayer 0), and every later change costs RENAME_PRICE diamonds.
const { RouteError } = require('../lib/routes');
const accounts = require('../lib/accounts');
const players = require('../lib/players');

const { read, CODES } = accounts;

const RENAME_PRICE = 300;
// Refusals (named in the status-code tables): a name another player holds, a free name after the
// first one, too few diamonds for a change.
const NAME_HELD = 2301;
const NOT_FREE = 2302;
const SHORT_DIAMONDS = 2105;

// The account holding a player name (the player-name registry, a table of the store), or undefined.
function holderOf(store, name) {
  const row = store.sql('SELECT account_id AS id FROM player_names WHERE name = ?').get(name);
  return row ? row.id : undefined;
}

module.exports = {
  server: 'connector',
  handlers: {
    'game.playerHandler.updatePlayerName': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const userName = read.text(body, 'userName', { max: 64 });
      const isFree = read.int(body, 'isFree');
      if (isFree !== 0 && isFree !== 1) throw new RouteError(CODES.badRequest, '"isFree" must be 0 or 1');
      const holder = holderOf(ctx.store, userName);
      if (holder !== undefined && holder !== accountId) throw new RouteError(NAME_HELD, 'the name is taken');
      const p = players.update(ctx.store, accountId, (q) => {
        if (isFree === 0 && q.isNewPlayer !== 0) throw new RouteError(NOT_FREE, 'the free name is used up');
        if (isFree === 1) {
          if (q.diamond < RENAME_PRICE) throw new RouteError(SHORT_DIAMONDS, 'not enough diamonds');
          q.diamond -= RENAME_PRICE;
        }
        if (q.name) ctx.store.sql('DELETE FROM player_names WHERE name = ? AND account_id = ?').run(q.name, accountId);
        q.name = userName;
        q.isNewPlayer = 1;
      });
      ctx.store.sql('INSERT INTO player_names (name, account_id) VALUES (?, ?) ON CONFLICT (name) DO UPDATE SET account_id = excluded.account_id')
        .run(userName, accountId);
      return players.totals(p);
    },
  },
};
