'use strict';
// Route handlers, one file per handler group in routes/. Each file exports
//   { server: 'gate' | 'connector', handlers: { 'full.route.name': handler } }
// A gate handler gets the plain request body and returns the plain reply.
// A connector handler gets the decrypted request body and a context
// ({ account, store, route, ports, connection }; `account` is the verified { accountId, key }
// of the login token, null on the login routes; `connection` the client's socket) and returns
// the reply object, which is encrypted into {"code":200,"msg":...}; it throws a RouteError for a
// failure code. Everything a handler changes before it returns is one transaction of the store.
const fs = require('fs');
const path = require('path');

// A failure answered with `code`. What the request changed is rolled back, unless `keep` is set:
// a refusal that itself changes the record (it uses up a test switch) keeps that change.
class RouteError extends Error {
  constructor(code, message, { keep = false } = {}) {
    super(message);
    this.code = code;
    this.keep = keep;
  }
}

function loadRoutes(dir) {
  const tables = { gate: new Map(), connector: new Map() };
  for (const name of fs.readdirSync(dir).filter((f) => f.endsWith('.js')).sort()) {
    const group = require(path.join(dir, name));
    const table = tables[group.server];
    if (!table) throw new Error(`routes: ${name} names no server ('gate' or 'connector')`);
    for (const [route, handler] of Object.entries(group.handlers || {})) {
      if (table.has(route)) throw new Error(`routes: ${route} is defined twice`);
      table.set(route, handler);
    }
  }
  return tables;
}

// Thrown by a handler whose request is answered by closing the client's connection.
class DropConnection extends Error {}

module.exports = { loadRoutes, RouteError, DropConnection };
