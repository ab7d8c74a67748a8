'use strict';
// The item handler: using an owned consumable, and buying steps for diamonds. The consumable rows
// (price, item type) are read from the game's table source, as the client reads them.
const fs = require('fs');
const path = require('path');
const { RouteError } = require('../lib/routes');
const accounts = require('../lib/accounts');
const players = require('../lib/players');

const { read, CODES } = accounts;

const CLASS_ITEM = 22;
const ITEM_STEPS = 1;
const TABLE = path.join(__dirname, '../../../assets/TableSources/Tables/ConsumeItem.txt');

let consumables = null;
// The consumable rows by id: { itemType, price }.
function consumableRows() {
  if (consumables) return consumables;
  consumables = new Map();
  try {
    const [header, , ...lines] = fs.readFileSync(TABLE, 'utf8').split(/\r?\n/);
    const columns = header.split('\t');
    for (const line of lines.filter((l) => l.trim() !== '')) {
      const cells = line.split('\t');
      const row = Object.fromEntries(columns.map((c, i) => [c, cells[i]]));
      consumables.set(Number(row.id), { itemType: Number(row.itemType), price: Number(row.price) });
    }
  } catch (e) {
    console.error(`item routes: the consumable table could not be read: ${e.message}`);
  }
  return consumables;
}

module.exports = {
  server: 'connector',
  handlers: {
    // One owned consumable is used up; the reply carries the changed item.
    'game.itemHandler.useItem': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const itemId = read.int(body, 'itemId');
      const classType = read.int(body, 'classType');
      if (classType !== CLASS_ITEM || !consumableRows().has(itemId)) {
        throw new RouteError(CODES.badRequest, 'only consumable items can be used');
      }
      let left = 0;
      const p = players.update(ctx.store, accountId, (q) => {
        const owned = q.items[itemId] || 0;
        if (owned < 1) throw new RouteError(CODES.refused, `item ${itemId} is not owned`);
        q.items[itemId] = owned - 1;
        left = q.items[itemId];
      });
      return { ...players.totals(p), items: [{ itemId, classType: CLASS_ITEM, itemNumber: left }] };
    },
    // The steps item's price in diamonds is charged; the steps go to the round in play on the client.
    'game.itemHandler.buySteps': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const itemId = read.int(body, 'itemId');
      const row = consumableRows().get(itemId);
      if (!row || row.itemType !== ITEM_STEPS) throw new RouteError(CODES.badRequest, `item ${itemId} is no steps item`);
      const p = players.update(ctx.store, accountId, (q) => {
        if (q.diamond < row.price) throw new RouteError(CODES.refused, 'not enough diamonds');
        q.diamond -= row.price;
      });
      return players.totals(p);
    },
  },
};
