#!/usr/bin/env node
'use strict';
// The local game server: configuration files and archives over HTTP, a gate
// and a connector speaking the Pomelo protocol over TCP, and the HTTP variant
// of game requests. Binds to 127.0.0.1 only. Prints one JSON line with the
// ports once everything listens, e.g. {"http":40001,"gate":40002,"connector":40003}.
//
//   node --openssl-legacy-provider tools/devserver/server.js --root <dir> --data <dir>
//        [--settings <file>] [--http-port N] [--gate-port N] [--connector-port N] [--heartbeat S]
//        [--handshake-timeout S] [--start-items N] [--challenge-open-type N]
const path = require('path');
const { loadSettings } = require('./lib/settings');
const { PayloadCipher } = require('./lib/cipher');
const { AccountStore } = require('./lib/store');
const { loadRoutes } = require('./lib/routes');
const { Dispatcher } = require('./lib/dispatch');
const { createPomeloServer } = require('./lib/pomeloServer');
const { createHttpServer } = require('./lib/httpServer');
const players = require('./lib/players');
const challenge = require('./lib/challenge');

const HOST = '127.0.0.1';

function parseArgs(argv) {
  const args = {
    root: null,
    data: null,
    settings: path.join(__dirname, '../../assets/Settings/deployment.json'),
    httpPort: 0,
    gatePort: 0,
    connectorPort: 0,
    heartbeat: 10,
    handshakeTimeout: 10,
    startItems: 0,
    challengeOpenType: challenge.ALL_OPEN,
  };
  const names = {
    '--root': 'root', '--data': 'data', '--settings': 'settings', '--http-port': 'httpPort',
    '--gate-port': 'gatePort', '--connector-port': 'connectorPort', '--heartbeat': 'heartbeat',
    '--handshake-timeout': 'handshakeTimeout', '--start-items': 'startItems',
    '--challenge-open-type': 'challengeOpenType',
  };
  for (let i = 0; i < argv.length; i += 2) {
    const key = names[argv[i]];
    if (!key || i + 1 >= argv.length) throw new Error(`unknown or incomplete argument ${argv[i]}`);
    args[key] = argv[i + 1];
  }
  for (const key of ['httpPort', 'gatePort', 'connectorPort', 'heartbeat', 'handshakeTimeout', 'startItems',
    'challengeOpenType']) {
    const n = Number(args[key]);
    if (!Number.isInteger(n) || n < 0 || n > 65535) throw new Error(`--${key} must be a whole number`);
    args[key] = n;
  }
  if (!args.data) throw new Error('--data <dir> is required (per-account state is kept there)');
  return args;
}

function listen(server, port) {
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, HOST, () => resolve(server.address().port));
  });
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const settings = loadSettings(args.settings);
  players.setStartItems(args.startItems);
  challenge.setOpenType(args.challengeOpenType);
  const cipher = new PayloadCipher(settings);
  const store = new AccountStore(args.data);
  store.check();
  const routes = loadRoutes(path.join(__dirname, 'routes'));
  const ports = { http: 0, gate: 0, connector: 0 };
  const dispatcher = new Dispatcher({ routes, cipher, store, ports });

  const gate = createPomeloServer({
    name: 'gate', routes: routes.gate.keys(), heartbeatSeconds: args.heartbeat,
    handshakeSeconds: args.handshakeTimeout, handle: (route, body) => dispatcher.gate(route, body),
  });
  const connector = createPomeloServer({
    name: 'connector', routes: routes.connector.keys(), heartbeatSeconds: args.heartbeat,
    handshakeSeconds: args.handshakeTimeout, handle: (route, body, socket) => dispatcher.connector(route, body, { connection: socket }),
  });
  const web = createHttpServer({ root: args.root, dispatcher });

  ports.connector = await listen(connector, args.connectorPort);
  ports.gate = await listen(gate, args.gatePort);
  ports.http = await listen(web, args.httpPort);
  process.stdout.write(JSON.stringify(ports) + '\n');

  const stop = () => {
    for (const s of [gate, connector, web]) s.close();
    process.exit(0);
  };
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
}

main().catch((e) => {
  console.error(`devserver: ${e.message}`);
  process.exit(1);
});
