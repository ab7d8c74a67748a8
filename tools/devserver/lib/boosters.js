'use strict';
// The boosters of a round start: the ids the client armed, each a coin-shop consumable the
// account owns. Checking comes before charging, so a refused start charges nothing.
const { RouteError } = require('./routes');
const tables = require('./tables');

const BAD_ITEM = 2102;
const SHOP_MONEY = 1;
const CLASS_ITEM = 22;

// The wanted boosters of a start body as a map of id to count; refuses a malformed list or an id
// that is no booster.
function read(body) {
  const ids = body.useItemIds;
  if (!Array.isArray(ids) || !ids.every(Number.isInteger)) {
    throw new RouteError(BAD_ITEM, '"useItemIds" must be an array of whole numbers');
  }
  const wanted = new Map();
  for (const id of ids) {
    const row = tables.byId('ConsumeItem', id);
    if (!row || Number(row.shopType) !== SHOP_MONEY) throw new RouteError(BAD_ITEM, `item ${id} is no booster`);
    wanted.set(id, (wanted.get(id) || 0) + 1);
  }
  return wanted;
}

// Refuses when the player lacks one of the wanted boosters; changes nothing.
function check(p, wanted) {
  for (const [id, n] of wanted) {
    if ((p.items[id] || 0) < n) throw new RouteError(BAD_ITEM, `item ${id} is not owned`);
  }
}

// Takes the wanted boosters; returns the changed items as replies show them.
function charge(p, wanted) {
  const changed = [];
  for (const [id, n] of wanted) {
    p.items[id] -= n;
    changed.push({ itemId: id, classType: CLASS_ITEM, itemNumber: p.items[id] });
  }
  return changed;
}

module.exports = { read, check, charge, BAD_ITEM };
