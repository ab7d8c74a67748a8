'use strict';
// A Pomelo server over TCP: package framing and message encoding by the npm
// package pomelo-protocol, handshake with a route dictionary, heartbeat
// answers and a time-out, requests answered through a handler. A connection
// that has not completed its handshake within `handshakeSeconds` is closed.
const net = require('net');
const { Package, Message, strencode, strdecode } = require('pomelo-protocol');

const HEADER = 4;
const MAX_BODY = 1 << 20;  // a client request larger than this is surely broken

// `handle(route, body, socket)` returns (a promise of) the response body.
function createPomeloServer({ name, routes, handle, heartbeatSeconds, handshakeSeconds = 10 }) {
  const dict = {};
  const routeOfCode = new Map();
  [...routes].sort().forEach((route, i) => {
    dict[route] = i + 1;
    routeOfCode.set(i + 1, route);
  });

  return net.createServer((socket) => {
    socket.setNoDelay(true);
    let buffer = Buffer.alloc(0);
    let state = 'handshaking';
    let timeout = null;
    const handshakeTimer = handshakeSeconds
      ? setTimeout(() => fail('no handshake within the time-out'), handshakeSeconds * 1000)
      : null;

    const send = (type, body) => {
      if (!socket.destroyed) socket.write(Package.encode(type, body));
    };
    const fail = (why) => {
      console.error(`devserver ${name}: closing a connection: ${why}`);
      socket.destroy();
    };
    const touch = () => {
      if (!heartbeatSeconds || state !== 'working') return;
      clearTimeout(timeout);
      timeout = setTimeout(() => fail('heartbeat time-out'), heartbeatSeconds * 2000);
    };

    const onPackage = (pkg) => {
      switch (pkg.type) {
        case Package.TYPE_HANDSHAKE: {
          if (state !== 'handshaking') return fail('second handshake');
          let hs;
          try {
            hs = JSON.parse(strdecode(pkg.body || Buffer.alloc(0)));
          } catch (e) {
            return fail('handshake is not JSON');
          }
          if (!hs || !hs.sys || typeof hs.sys.version !== 'string') {
            send(Package.TYPE_HANDSHAKE, strencode(JSON.stringify({ code: 500 })));
            return fail('handshake without sys.version');
          }
          const reply = { code: 200, sys: { heartbeat: heartbeatSeconds, dict }, user: {} };
          send(Package.TYPE_HANDSHAKE, strencode(JSON.stringify(reply)));
          state = 'awaiting ack';
          return undefined;
        }
        case Package.TYPE_HANDSHAKE_ACK:
          if (state !== 'awaiting ack') return fail('unexpected handshake ack');
          state = 'working';
          clearTimeout(handshakeTimer);
          touch();
          return undefined;
        case Package.TYPE_HEARTBEAT:
          if (state !== 'working') return fail('heartbeat before the handshake');
          send(Package.TYPE_HEARTBEAT, null);
          return undefined;
        case Package.TYPE_DATA:
          if (state !== 'working') return fail('data before the handshake');
          return onMessage(Message.decode(pkg.body || Buffer.alloc(0)));
        default:
          return fail(`package type ${pkg.type}`);
      }
    };

    const onMessage = (msg) => {
      if (msg.compressGzip) return fail('gzip-compressed body');
      let route = msg.route;
      if (msg.compressRoute) {
        route = routeOfCode.get(msg.route);
        if (!route) return fail(`unknown route code ${msg.route}`);
      }
      let body;
      try {
        body = JSON.parse(strdecode(msg.body));
      } catch (e) {
        return fail(`body of ${route} is not JSON`);
      }
      Promise.resolve()
        .then(() => handle(route, body, socket))
        .then((reply) => {
          if (msg.type !== Message.TYPE_REQUEST) return;
          const encoded = Message.encode(msg.id, Message.TYPE_RESPONSE, 0, null, strencode(JSON.stringify(reply)));
          send(Package.TYPE_DATA, encoded);
        })
        .catch((e) => fail(`${route}: ${e.message}`));
      return undefined;
    };

    socket.on('data', (chunk) => {
      touch();
      buffer = Buffer.concat([buffer, chunk]);
      // pomelo-protocol decodes whole packages only: cut them out of the stream here.
      while (buffer.length >= HEADER) {
        const type = buffer[0];
        const length = (buffer[1] << 16) | (buffer[2] << 8) | buffer[3];
        if (type < Package.TYPE_HANDSHAKE || type > Package.TYPE_KICK) return fail(`package type ${type}`);
        if (length > MAX_BODY) return fail(`package of ${length} bytes`);
        if (buffer.length < HEADER + length) break;
        const whole = buffer.subarray(0, HEADER + length);
        buffer = buffer.subarray(HEADER + length);
        try {
          onPackage(Package.decode(whole));
        } catch (e) {
          return fail(e.message);
        }
        if (socket.destroyed) return undefined;
      }
      return undefined;
    });
    socket.on('error', () => {});
    socket.on('close', () => {
      clearTimeout(timeout);
      clearTimeout(handshakeTimer);
    });
  });
}

module.exports = { createPomeloServer };
