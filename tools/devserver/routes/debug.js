'use strict';
// Development routes: an echo that also counts, per account, how often it was called.
module.exports = {
  server: 'connector',
  handlers: {
    'game.debugHandler.echo': (body, ctx) => {
      const record = ctx.store.update(ctx.account, (r) => {
        r.echoCount = (r.echoCount || 0) + 1;
      });
      return { echo: body, count: record.echoCount };
    },
  },
};
