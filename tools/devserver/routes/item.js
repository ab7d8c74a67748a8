'use strict';
// The item handler: using an owned consumable (an energy bottle turns into energy), buying steps,
// item packs and bottles for their currency, and coins for diamonds. Rows and prices (ConsumeItem,
// ConsumeItemPrice, ExchangeMoney) come from the game's table sources, as the client reads them.
const { RouteError } = require('../lib/routes');
const accounts = require('../lib/accounts');
const players = require('../lib/players');
const tables = require('../lib/tables');

const { read, CODES } = accounts;

// Refusals of an item use (named in the status-code tables): an item that cannot be used now (a
// full energy tank), no such consumable, none owned, a request body without whole-number members.
const BAD_ITEM = 2102;
const NO_ITEM = 2111;
const NOT_OWNED = 2112;
const MALFORMED = 2113;
// Refusals of a purchase (named in the status-code tables): too few diamonds or coins, no such offer.
const SHORT_DIAMONDS = 2105;
const SHORT_MONEY = 2106;
const NO_OFFER = 2107;
const CLASS_MONEY = 1;
const CLASS_DIAMOND = 5;
const CLASS_ITEM = 22;
const ITEM_STEPS = 1;
const ITEM_ENERGY_BOTTLE = 4;

// Takes `price` of the currency `classType` (money or diamonds) or refuses when too little is held.
function charge(q, classType, price) {
  if (classType === CLASS_MONEY) {
    if (q.money < price) throw new RouteError(SHORT_MONEY, 'not enough coins');
    q.money -= price;
  } else if (classType === CLASS_DIAMOND) {
    if (q.diamond < price) throw new RouteError(SHORT_DIAMONDS, 'not enough diamonds');
    q.diamond -= price;
  } else {
    throw new RouteError(NO_OFFER, `the offer's currency ${classType} is not sold for`);
  }
}

// Adds `n` of the consumable and answers its new count as a server item.
function addItem(q, itemId, n) {
  q.items[itemId] = accounts.checkTotal((q.items[itemId] || 0) + n, `the count of item ${itemId}`);
  return { itemId, classType: CLASS_ITEM, itemNumber: q.items[itemId] };
}

module.exports = {
  server: 'connector',
  handlers: {
    // One owned consumable is used up; the reply carries the changed item.
    'game.itemHandler.useItem': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const whole = (name) => body && typeof body === 'object' && Number.isInteger(body[name]);
      if (!whole('itemId') || !whole('classType')) {
        throw new RouteError(MALFORMED, '"itemId" and "classType" must be whole numbers');
      }
      const { itemId, classType } = body;
      const row = classType === CLASS_ITEM ? tables.byId('ConsumeItem', itemId) : null;
      if (!row) throw new RouteError(NO_ITEM, `item ${itemId} of class ${classType} is no consumable`);
      let left = 0;
      const p = players.update(ctx.store, accountId, (q) => {
        const owned = q.items[itemId] || 0;
        if (owned < 1) throw new RouteError(NOT_OWNED, `item ${itemId} is not owned`);
        if (Number(row.itemType) === ITEM_ENERGY_BOTTLE) {
          if (q.energy >= players.MAX_ENERGY) throw new RouteError(BAD_ITEM, 'the energy is full');
          q.energy += Number(row.effectValue);
        }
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
    // One price offer: its price in its currency, its pack of the item.
    'game.itemHandler.buyItem': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const offerId = read.int(body, 'consumeItemPriceId');
      const offer = tables.byId('ConsumeItemPrice', offerId);
      const itemId = offer ? Number(offer.consumeItemId) : 0;
      if (!offer || !tables.byId('ConsumeItem', itemId)) throw new RouteError(NO_OFFER, `no price offer ${offerId}`);
      let item = null;
      const p = players.update(ctx.store, accountId, (q) => {
        charge(q, Number(offer.classType), Number(offer.price));
        item = addItem(q, itemId, Number(offer.itemNumber));
      });
      return { ...players.totals(p), items: [item] };
    },
    // So many of a consumable at its unit price, in its currency.
    'game.itemHandler.buyItemWithNumber': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const itemId = read.int(body, 'itemId');
      const number = read.int(body, 'itemNumber');
      const row = tables.byId('ConsumeItem', itemId);
      if (!row) throw new RouteError(NO_OFFER, `no consumable ${itemId}`);
      if (number < 1 || number > 9999) throw new RouteError(CODES.badRequest, `"itemNumber" ${number} is out of range`);
      let item = null;
      const p = players.update(ctx.store, accountId, (q) => {
        charge(q, Number(row.classType), Number(row.price) * number);
        item = addItem(q, itemId, number);
      });
      return { ...players.totals(p), items: [item] };
    },
    // Coins for diamonds by an exchange offer; the coins come back as the one reward entry.
    'game.itemHandler.buyMoney': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const offerId = read.int(body, 'exchangeMoneyId');
      const offer = tables.byId('ExchangeMoney', offerId);
      if (!offer) throw new RouteError(NO_OFFER, `no exchange offer ${offerId}`);
      const money = Number(offer.money);
      const p = players.update(ctx.store, accountId, (q) => {
        charge(q, CLASS_DIAMOND, Number(offer.diamond));
        q.money += money;
      });
      return { ...players.totals(p), outputGroupItems: [{ itemId: 0, classType: CLASS_MONEY, itemNumber: money }] };
    },
  },
};
