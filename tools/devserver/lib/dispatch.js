'use strict';
// Runs one request against the route tables and returns the reply object.
// Gate: plain body in, plain reply out. Connector: the envelope {"tk","m"} is
// opened with the payload cipher and the reply sealed into {"code","msg"}.
const { RouteError } = require('./routes');

class Dispatcher {
  constructor({ routes, cipher, store, ports }) {
    this.routes = routes;
    this.cipher = cipher;
    this.store = store;
    this.ports = ports;
  }

  async gate(route, body) {
    const handler = this.routes.gate.get(route);
    if (!handler) return { code: 404, msg: `no route ${route}` };
    return handler(body, { route, ports: this.ports });
  }

  async connector(route, envelope) {
    const handler = this.routes.connector.get(route);
    if (!handler) return { code: 404, msg: `no route ${route}` };
    if (!envelope || typeof envelope !== 'object' || typeof envelope.m !== 'string') {
      return { code: 400, msg: 'request envelope has no "m"' };
    }
    let request;
    try {
      request = this.cipher.open(envelope.m);
    } catch (e) {
      return { code: 400, msg: `request envelope does not decrypt: ${e.message}` };
    }
    const token = typeof envelope.tk === 'string' ? envelope.tk : null;
    const ctx = { route, token, account: token || 'anonymous', store: this.store, ports: this.ports };
    try {
      const reply = await handler(request, ctx);
      return { code: 200, msg: this.cipher.seal(reply === undefined ? {} : reply) };
    } catch (e) {
      if (e instanceof RouteError) return { code: e.code, msg: e.message };
      console.error(`devserver: ${route} failed: ${e.stack || e}`);
      return { code: 500, msg: 'server error' };
    }
  }
}

module.exports = { Dispatcher };
