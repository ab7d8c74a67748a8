'use strict';
// The achievement handler: progress and rewards of the caller's account, by
// the game's own Achievements table (the target of each achievement) and
// ItemGroup table (its reward).
const { RouteError } = require('../lib/routes');
const accounts = require('../lib/accounts');
const players = require('../lib/players');
const tables = require('../lib/tables');

const { read, CODES } = accounts;

module.exports = {
  server: 'connector',
  handlers: {
    'game.achieveHandler.loadAchieveDatas': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const p = players.update(ctx.store, accountId);
      return { ...players.totals(p), achieveDatas: Object.values(p.achieveDatas) };
    },
    'game.achieveHandler.updateAchieveData': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const achieveId = read.int(body, 'achieveId');
      const progress = read.int(body, 'progress');
      if (progress < 0) throw new RouteError(CODES.badRequest, 'progress must not be negative');
      // An achievement the table does not know is counted but never reached.
      const row = tables.byId('Achievements', achieveId);
      const target = row ? Number(row.reachParameter1) : Infinity;
      let entry;
      const p = players.update(ctx.store, accountId, (q) => {
        entry = q.achieveDatas[achieveId] || { achieveId, progress: 0, completed: 0 };
        // The client sends the steps counted since its last accepted upload: they add up.
        entry.progress = accounts.checkTotal(entry.progress + progress, 'the achievement progress');
        if (entry.completed === 0 && entry.progress >= target) entry.completed = 1;
        q.achieveDatas[achieveId] = entry;
      });
      return { ...players.totals(p), achieveDatas: [entry] };
    },
    'game.achieveHandler.getAchieveReward': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const achieveId = read.int(body, 'achieveId');
      const row = tables.byId('Achievements', achieveId);
      const reward = row ? tables.groupItems(Number(row.itemGroupId)) : [];
      let entry;
      const items = [];
      const p = players.update(ctx.store, accountId, (q) => {
        entry = q.achieveDatas[achieveId];
        if (!entry || entry.completed !== 1) throw new RouteError(CODES.refused, 'achievement not reached or already rewarded');
        entry.completed = 2;
        for (const r of reward) {
          const given = players.grant(q, r);
          if (r.classType === 22) items.push(given);
        }
      });
      return { ...players.totals(p), achieveDatas: [entry], items, outputGroupItems: reward };
    },
  },
};
