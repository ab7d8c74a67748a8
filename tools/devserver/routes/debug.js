'use strict';
// Development routes: an echo that also counts, per account, how often it was called.
const accounts = require('../lib/accounts');

module.exports = {
  server: 'connector',
  handlers: {
    'game.debugHandler.echo': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const record = ctx.store.update(`echo-${accountId}`, (r) => {
        r.echoCount = (r.echoCount || 0) + 1;
      });
      return { echo: body, count: record.echoCount };
    },
  },
};
