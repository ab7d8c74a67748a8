'use strict';
// The gate names the connector endpoint to a client.
module.exports = {
  server: 'gate',
  handlers: {
    'gate.gateHandler.queryEntry': (body, ctx) => {
      if (!body || typeof body.uid !== 'string' || body.uid === '') {
        return { code: 500, msg: 'uid missing' };
      }
      return { code: 200, host: '127.0.0.1', port: ctx.ports.connector };
    },
  },
};
