'use strict';
// The star milestones: collecting the reward of the next milestone the account's stars reach. The
// account keeps one state per milestone in table order, up to the last collected one, every one
// Collected (2); a milestone without a state is not collected yet.
const { RouteError } = require('../lib/routes');
const accounts = require('../lib/accounts');
const players = require('../lib/players');
const tables = require('../lib/tables');

const { read, CODES } = accounts;

const COLLECTED = 2;
// The reward kinds a milestone pays: coins, diamonds, consumables.
const PAID = [1, 5, 22];

module.exports = {
  server: 'connector',
  handlers: {
    'game.roundHandler.updateRoundStarDatas': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const roundStarId = read.int(body, 'roundStarId');
      const state = read.int(body, 'state');
      if (state !== COLLECTED) throw new RouteError(CODES.refused, 'a milestone can only be collected');
      const milestones = tables.rows('RoundStar');
      const place = milestones.findIndex((r) => Number(r.id) === roundStarId);
      if (place < 0) throw new RouteError(CODES.refused, `milestone ${roundStarId} is not in the table`);
      const milestone = milestones[place];
      const items = [];
      const reward = [];
      const p = players.update(ctx.store, accountId, (q) => {
        q.roundStarStates = Array.isArray(q.roundStarStates) ? q.roundStarStates : [];
        if (q.roundStarStates.length > place) throw new RouteError(CODES.refused, `milestone ${roundStarId} is collected`);
        if (q.roundStarStates.length < place) {
          throw new RouteError(CODES.refused, `the milestones before ${roundStarId} are not collected`);
        }
        if (q.stars < Number(milestone.starEnd)) throw new RouteError(CODES.refused, 'not enough stars');
        for (const item of tables.groupItems(Number(milestone.itemGroupId))) {
          if (!PAID.includes(item.classType)) continue;
          const changed = players.grant(q, item);
          reward.push(item);
          if (item.classType === 22) items.push(changed);
        }
        q.roundStarStates.push(COLLECTED);
      });
      return { ...players.totals(p), roundStarStates: p.roundStarStates, items, outputGroupItems: reward };
    },
  },
};
