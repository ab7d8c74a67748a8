'use strict';
// The item handler: using an owned consumable, and buying steps for diamonds. The consumable rows
// (item type, price) come from the game's table source, as the client reads them.
const { RouteError } = require('../lib/routes');
const accounts = require('../lib/accounts');
const players = require('../lib/players');
const tables = require('../lib/tables');

const { read, CODES } = accounts;

// The refusal of an item that cannot be used (named in the status-code tables).
const BAD_ITEM = 2102;
const CLASS_ITEM = 22;
const ITEM_STEPS = 1;

module.exports = {
  server: 'connector',
  handlers: {
    // One owned consumable is used up; the reply carries the changed item.
    'game.itemHandler.useItem': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const itemId = read.int(body, 'itemId');
      const classType = read.int(body, 'classType');
      if (classType !== CLASS_ITEM || !tables.byId('ConsumeItem', itemId)) {
        throw new RouteError(BAD_ITEM, `item ${itemId} of class ${classType} is no consumable`);
      }
      let left = 0;
      const p = players.update(ctx.store, accountId, (q) => {
        const owned = q.items[itemId] || 0;
        if (owned < 1) throw new RouteError(BAD_ITEM, `item ${itemId} is not owned`);
        q.items[itemId] = owned - 1;
        left = q.items[itemId];
      });
      return { ...players.totals(p), items: [{ itemId, classType: CLASS_ITEM, itemNumber: left }] };
    },
    // The steps item's price in diamonds is charged; the steps go to the round in play on the client.
    'game.itemHandler.buySteps': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const itemId = read.int(body, 'itemId');
      const row = tables.byId('ConsumeItem', itemId);
      if (!row || Number(row.itemType) !== ITEM_STEPS) throw new RouteError(BAD_ITEM, `item ${itemId} is no steps item`);
      const price = Number(row.price);
      const p = players.update(ctx.store, accountId, (q) => {
        if (q.diamond < price) throw new RouteError(CODES.refused, 'not enough diamonds');
        q.diamond -= price;
      });
      return players.totals(p);
    },
  },
};
