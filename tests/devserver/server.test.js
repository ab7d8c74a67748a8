'use strict';
// The local server as a process: requests its parsers refuse are answered on
// their own connection, and the server keeps serving everyone else.
const test = require('node:test');
const assert = require('node:assert');
const { spawn } = require('child_process');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');

function start(extra) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'devserver-process-'));
  fs.mkdirSync(path.join(dir, 'root'));
  fs.writeFileSync(path.join(dir, 'root', 'Version.txt'), 'version\t1\n');
  const child = spawn(process.execPath, ['--openssl-legacy-provider', path.join(__dirname, '../../tools/devserver/server.js'),
    '--root', path.join(dir, 'root'), '--data', path.join(dir, 'data'), ...extra], { stdio: ['ignore', 'pipe', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (c) => { stderr += c; });
  return new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (c) => {
      out += c;
      if (out.includes('\n')) resolve({ child, ports: JSON.parse(out.slice(0, out.indexOf('\n'))), stderr: () => stderr });
    });
    child.on('exit', (code) => reject(new Error(`server exited with ${code}: ${stderr}`)));
  });
}

// Sends raw bytes and returns everything the server answered until it closed or `ms` passed.
function raw(port, bytes, ms = 3000) {
  return new Promise((resolve) => {
    const socket = net.connect(port, '127.0.0.1');
    const chunks = [];
    const began = Date.now();
    const done = (how) => {
      clearTimeout(timer);
      socket.destroy();
      resolve({ text: Buffer.concat(chunks).toString('latin1'), how, after: Date.now() - began });
    };
    const timer = setTimeout(() => done('open'), ms);
    socket.on('data', (c) => chunks.push(c));
    socket.on('end', () => done('closed'));
    socket.on('error', (e) => done(e.code));
    if (bytes) socket.write(bytes);
  });
}

const get = (port) => raw(port, 'GET /Version.txt HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n');

test('malformed targets and a huge header are answered, and the server stays up', async (t) => {
  const server = await start([]);
  t.after(() => server.child.kill());
  const { http } = server.ports;
  const cases = [
    ['GET http://[::1 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n', /^HTTP\/1.1 400/],
    ['GET http://[::1]:x/ HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n', /^HTTP\/1.1 (400|404)/],
    ['GET /%E0%A4%A HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n', /^HTTP\/1.1 404/],
    [`GET /Version.txt HTTP/1.1\r\nHost: x\r\nX-Big: ${'a'.repeat(1 << 20)}\r\n\r\n`, /^HTTP\/1.1 431/],
    ['GARBAGE\r\n\r\n', /^HTTP\/1.1 400/],
  ];
  for (const [request, answer] of cases) {
    const reply = await raw(http, request);
    assert.match(reply.text, answer, `${request.slice(0, 40)} -> ${reply.how}`);
    assert.match((await get(http)).text, /^HTTP\/1.1 200[^]*version\t1\n$/);
  }
  assert.strictEqual(server.child.exitCode, null);
});

test('a connection that never completes its handshake is closed after the time-out', async (t) => {
  const server = await start(['--handshake-timeout', '1']);
  t.after(() => server.child.kill());
  for (const port of [server.ports.gate, server.ports.connector]) {
    const idle = await raw(port, null, 5000);
    assert.strictEqual(idle.how, 'closed');
    assert.ok(idle.after >= 900 && idle.after < 4000, `closed after ${idle.after} ms`);
  }
});

test('a data folder holding a damaged record stops the server at start with the reason', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'devserver-damaged-'));
  fs.writeFileSync(path.join(dir, 'account-0.json'), '{"devices": {');
  const child = spawn(process.execPath, ['--openssl-legacy-provider', path.join(__dirname, '../../tools/devserver/server.js'),
    '--data', dir], { stdio: ['ignore', 'pipe', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (c) => { stderr += c; });
  const code = await new Promise((resolve) => child.on('exit', resolve));
  assert.notStrictEqual(code, 0);
  assert.match(stderr, /account-0\.json is not JSON/);
  assert.strictEqual(fs.readFileSync(path.join(dir, 'account-0.json'), 'utf8'), '{"devices": {');
});
