'use strict';
// The achievement handler: progress and rewards of the caller's account.
const { RouteError } = require('../lib/routes');
const accounts = require('../lib/accounts');
const players = require('../lib/players');

const { read, CODES } = accounts;
// Without the achievement table every finished achievement pays the same.
const REWARD = { itemId: 0, classType: 5, itemNumber: 5 };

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
      let entry;
      const p = players.update(ctx.store, accountId, (q) => {
        entry = q.achieveDatas[achieveId] || { achieveId, progress: 0, completed: 0 };
        // The client sends the steps counted since its last accepted upload: they add up.
        entry.progress += progress;
        if (entry.completed === 0 && entry.progress > 0) entry.completed = 1;
        q.achieveDatas[achieveId] = entry;
      });
      return { ...players.totals(p), achieveDatas: [entry] };
    },
    'game.achieveHandler.getAchieveReward': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const achieveId = read.int(body, 'achieveId');
      let entry;
      let reward;
      const p = players.update(ctx.store, accountId, (q) => {
        entry = q.achieveDatas[achieveId];
        if (!entry || entry.completed !== 1) throw new RouteError(CODES.refused, 'achievement not reached or already rewarded');
        entry.completed = 2;
        reward = players.grant(q, REWARD);
      });
      return { ...players.totals(p), achieveDatas: [entry], items: [], outputGroupItems: [reward] };
    },
  },
};
