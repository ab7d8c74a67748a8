#!/usr/bin/env node
// Writes pomelo_vectors.json: byte sequences made by the npm package
// pomelo-protocol, against which the C++ codec is checked. Run from the
// repository root after scripts/setup.sh:
//   node tests/engine/net/make_pomelo_vectors.js
'use strict';
const path = require('path');
const fs = require('fs');
const Protocol = require(path.join(__dirname, '../../../tools/devserver/node_modules/pomelo-protocol'));
const { Package, Message } = Protocol;

const hex = (buf) => Buffer.from(buf || []).toString('hex');
const bytes = (text) => (text === null ? null : Protocol.strencode(text));

const packages = [
  { name: 'heartbeat', type: Package.TYPE_HEARTBEAT, body: null },
  { name: 'handshake ack', type: Package.TYPE_HANDSHAKE_ACK, body: null },
  { name: 'handshake', type: Package.TYPE_HANDSHAKE,
    body: JSON.stringify({ sys: { version: '0.3.0', type: 'cpp-socket' }, user: {} }) },
  { name: 'handshake reply', type: Package.TYPE_HANDSHAKE,
    body: JSON.stringify({ code: 200, sys: { heartbeat: 3, dict: { 'game.debugHandler.echo': 1 } }, user: {} }) },
  { name: 'kick', type: Package.TYPE_KICK, body: JSON.stringify({ reason: 'kick' }) },
  { name: 'data 300 bytes', type: Package.TYPE_DATA, body: 'x'.repeat(300) },
  { name: 'data 70000 bytes', type: Package.TYPE_DATA, body: 'y'.repeat(70000), digestOnly: true },
].map((p) => {
  const encoded = Package.encode(p.type, bytes(p.body));
  const out = { name: p.name, type: p.type, body: p.body === null ? '' : hex(bytes(p.body)) };
  if (p.digestOnly) {
    out.body = undefined;
    out.bodyChar = p.body[0];
    out.bodyLength = p.body.length;
    out.header = hex(encoded.slice(0, 4));
  } else {
    out.encoded = hex(encoded);
  }
  return out;
});

const messages = [
  { name: 'gate query id 1', id: 1, type: Message.TYPE_REQUEST, compressRoute: 0,
    route: 'gate.gateHandler.queryEntry', body: '{"uid":"x"}' },
  { name: 'request id 128', id: 128, type: Message.TYPE_REQUEST, compressRoute: 0, route: 'a.b.c', body: '{}' },
  { name: 'request id 300', id: 300, type: Message.TYPE_REQUEST, compressRoute: 0, route: 'a.b.c', body: '{}' },
  { name: 'request id 2^21', id: 2097152, type: Message.TYPE_REQUEST, compressRoute: 0, route: 'r', body: '{}' },
  { name: 'request id 2^31-1', id: 2147483647, type: Message.TYPE_REQUEST, compressRoute: 0, route: 'r', body: '{}' },
  { name: 'request compressed route', id: 7, type: Message.TYPE_REQUEST, compressRoute: 1, route: 258, body: '{"a":1}' },
  { name: 'request utf-8 body', id: 2, type: Message.TYPE_REQUEST, compressRoute: 0, route: 'game.x.y',
    body: '{"name":"\u4e2d\u6587"}' },
  { name: 'notify', id: 0, type: Message.TYPE_NOTIFY, compressRoute: 0, route: 'game.x.notify', body: '{"n":1}' },
  { name: 'notify compressed route', id: 0, type: Message.TYPE_NOTIFY, compressRoute: 1, route: 3, body: '{}' },
  { name: 'response id 1', id: 1, type: Message.TYPE_RESPONSE, compressRoute: 0, route: null,
    body: '{"code":200,"host":"127.0.0.1","port":3010}' },
  { name: 'response id 16384', id: 16384, type: Message.TYPE_RESPONSE, compressRoute: 0, route: null, body: '{}' },
  { name: 'push', id: 0, type: Message.TYPE_PUSH, compressRoute: 0, route: 'onChat', body: '{"msg":"hi"}' },
  { name: 'push compressed route', id: 0, type: Message.TYPE_PUSH, compressRoute: 1, route: 65535, body: '{}' },
  { name: 'push empty route', id: 0, type: Message.TYPE_PUSH, compressRoute: 0, route: '', body: '{}' },
  { name: 'gzip response', id: 5, type: Message.TYPE_RESPONSE, compressRoute: 0, route: null, body: 'zz', gzip: 1 },
].map((m) => {
  const encoded = Message.encode(m.id, m.type, m.compressRoute, m.route, bytes(m.body), m.gzip ? 1 : 0);
  return {
    name: m.name, id: m.id, type: m.type, compressRoute: !!m.compressRoute,
    route: typeof m.route === 'string' ? m.route : null,
    routeCode: typeof m.route === 'number' ? m.route : null,
    gzip: !!m.gzip, body: hex(bytes(m.body)), encoded: hex(encoded),
  };
});

// One stream of several packages, as a server would write them back to back.
const stream = Buffer.concat([
  Package.encode(Package.TYPE_HANDSHAKE, bytes('{"code":200,"sys":{"heartbeat":1}}')),
  Package.encode(Package.TYPE_HEARTBEAT, null),
  Package.encode(Package.TYPE_DATA, Message.encode(1, Message.TYPE_RESPONSE, 0, null, bytes('{"ok":true}'))),
  Package.encode(Package.TYPE_KICK, null),
]);
const decoded = Package.decode(stream);

const out = {
  generator: 'pomelo-protocol ' + require(path.join(__dirname,
    '../../../tools/devserver/node_modules/pomelo-protocol/package.json')).version,
  packages, messages,
  stream: { encoded: hex(stream), packages: decoded.map((p) => ({ type: p.type, body: hex(p.body) })) },
};
fs.writeFileSync(path.join(__dirname, 'pomelo_vectors.json'), JSON.stringify(out, null, 1) + '\n');
console.log('wrote', packages.length, 'packages,', messages.length, 'messages');
