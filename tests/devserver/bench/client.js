'use strict';
// A scripted game client for the local server's load and kill benchmarks: one Pomelo connection
// to the connector, the handshake, and requests sealed with the payload cipher as the game does.
const net = require('net');
const path = require('path');
const { spawn } = require('child_process');

const devserver = path.join(__dirname, '../../../tools/devserver');
const { Package, Message, strencode, strdecode } = require(path.join(devserver, 'node_modules/pomelo-protocol'));
const { loadSettings } = require(path.join(devserver, 'lib/settings'));
const { PayloadCipher } = require(path.join(devserver, 'lib/cipher'));

const cipher = new PayloadCipher(loadSettings(path.join(devserver, '../../assets/Settings/deployment.json')));

// Starts the server on `data`; resolves with { child, ports }.
function startServer(data, extra = []) {
  const child = spawn(process.execPath, ['--openssl-legacy-provider', '--no-deprecation', path.join(devserver, 'server.js'),
    '--data', data, '--heartbeat', '0', ...extra], { stdio: ['ignore', 'pipe', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (c) => { stderr += c; });
  return new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (c) => {
      out += c;
      if (out.includes('\n')) resolve({ child, ports: JSON.parse(out.slice(0, out.indexOf('\n'))), stderr: () => stderr });
    });
    child.on('exit', (code, signal) => reject(new Error(`server exited (${code ?? signal}): ${stderr}`)));
  });
}

// A connection to the connector. `request` resolves with { code, body, ms } or rejects when the
// connection closes before the reply.
class Client {
  constructor(port) {
    this.port = port;
    this.nextId = 1;
    this.pending = new Map();
    this.buffer = Buffer.alloc(0);
    this.tk = undefined;
    this.closed = false;
  }

  connect() {
    return new Promise((resolve, reject) => {
      this.socket = net.connect(this.port, '127.0.0.1');
      this.socket.setNoDelay(true);
      this.onHandshake = resolve;
      this.socket.on('connect', () => {
        this.socket.write(Package.encode(Package.TYPE_HANDSHAKE, strencode(JSON.stringify({ sys: { version: '1' } }))));
      });
      this.socket.on('data', (chunk) => this.read(chunk));
      const fail = (why) => {
        this.closed = true;
        reject(new Error(why));
        for (const { reject: r } of this.pending.values()) r(new Error(`closed unanswered: ${why}`));
        this.pending.clear();
      };
      this.socket.on('error', (e) => fail(e.message));
      this.socket.on('close', () => fail('closed'));
    });
  }

  read(chunk) {
    this.buffer = Buffer.concat([this.buffer, chunk]);
    while (this.buffer.length >= 4) {
      const length = (this.buffer[1] << 16) | (this.buffer[2] << 8) | this.buffer[3];
      if (this.buffer.length < 4 + length) return;
      const pkg = Package.decode(this.buffer.subarray(0, 4 + length));
      this.buffer = this.buffer.subarray(4 + length);
      if (pkg.type === Package.TYPE_HANDSHAKE) {
        this.socket.write(Package.encode(Package.TYPE_HANDSHAKE_ACK, null));
        this.onHandshake();
      } else if (pkg.type === Package.TYPE_DATA) {
        const msg = Message.decode(pkg.body);
        const waiting = this.pending.get(msg.id);
        if (!waiting) continue;
        this.pending.delete(msg.id);
        const reply = JSON.parse(strdecode(msg.body));
        const ms = Number(process.hrtime.bigint() - waiting.at) / 1e6;
        waiting.resolve({ code: reply.code, body: reply.code === 200 ? cipher.open(reply.msg) : reply.msg, ms });
      }
    }
  }

  request(route, body) {
    const id = this.nextId++;
    const envelope = { tk: this.tk, m: cipher.seal(body) };
    return new Promise((resolve, reject) => {
      if (this.closed) {
        reject(new Error('closed unanswered: the connection is closed'));
        return;
      }
      this.pending.set(id, { resolve, reject, at: process.hrtime.bigint() });
      this.socket.write(Package.encode(Package.TYPE_DATA,
        Message.encode(id, Message.TYPE_REQUEST, 0, route, strencode(JSON.stringify(envelope)))));
    });
  }

  // A fresh visitor account, or the account `cuid` when given: logs in and signs a token.
  async login(cuid) {
    let key = cuid;
    if (!key) {
      const v = await this.request('connector.entryHandler.visterLogin', { userIMEI: 'bench', channelId: '' });
      if (v.code !== 200) throw new Error(`visitor login answered ${v.code}`);
      key = v.body.cuid;
    }
    const s = await this.request('connector.entryHandler.signToken', { imei: 'bench', channelId: '', areaId: 1, cuid: key });
    if (s.code !== 200) throw new Error(`token signing answered ${s.code}`);
    this.tk = s.body.tk;
    this.cuid = key;
    this.accountId = s.body.accountId;
    return this.accountId;
  }

  close() {
    this.closed = true;
    if (this.socket) this.socket.destroy();
  }
}

function percentile(sorted, p) {
  if (sorted.length === 0) return 0;
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

module.exports = { Client, startServer, percentile, devserver };
