'use strict';
// Runs one request against the route tables and returns the reply object.
// Gate: plain body in, plain reply out. Connector: the envelope {"tk","m"} is
// opened with the payload cipher and the reply sealed into {"code","msg"}.
// The login token is verified here, once, for every connector route but the
// ones a client calls before it holds a token; handlers see only the verified
// account ({ accountId, key }), never what the client sent as its token.
const { RouteError, DropConnection } = require('./routes');
const accounts = require('./accounts');

const OPEN_ROUTES = new Set([
  'connector.entryHandler.visterLogin',
  'connector.entryHandler.login',
  'connector.entryHandler.signToken',
]);

// A dropped connection answers a request that was taken; a refusal may keep a used-up test switch.
function kept(e) {
  return e instanceof DropConnection || (e instanceof RouteError && e.keep);
}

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

  // `connection` is the client's socket (login attempts are counted per connection).
  async connector(route, envelope, { connection = null } = {}) {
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
    let account = null;
    if (!OPEN_ROUTES.has(route)) {
      account = accounts.verify(envelope.tk);
      if (!account) return { code: accounts.CODES.badToken, msg: 'login token missing or invalid' };
    }
    const ctx = { route, account, store: this.store, ports: this.ports, connection };
    try {
      // One transaction per request: a refusal or a failure stores nothing of it.
      const reply = await this.store.transaction(() => handler(request, ctx), { keep: kept });
      return { code: 200, msg: this.cipher.seal(reply === undefined ? {} : reply) };
    } catch (e) {
      if (e instanceof RouteError) return { code: e.code, msg: e.message };
      // The transport closes the connection instead of answering.
      if (e instanceof DropConnection) throw e;
      console.error(`devserver: ${route} failed: ${e.stack || e}`);
      return { code: 500, msg: 'server error' };
    }
  }
}

module.exports = { Dispatcher };
