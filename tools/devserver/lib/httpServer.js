'use strict';
// HTTP: configuration files and archives from the root folder (GET), and the
// HTTP variant of game requests (form POST of "route" and "data").
const http = require('http');
const fs = require('fs');
const path = require('path');
const querystring = require('querystring');
const serverList = require('./serverList');
const payments = require('./payments');
const { DropConnection } = require('./routes');

const TYPES = { '.txt': 'text/plain; charset=utf-8', '.json': 'application/json', '.zip': 'application/zip' };
const MAX_FORM = 1 << 20;

function createHttpServer({ root, dispatcher }) {
  const base = root ? fs.realpathSync(root) : null;

  // Paths come from clients: the file must lie inside the root once links are resolved.
  const resolve = (urlPath) => {
    if (!base) return null;
    let rel;
    try {
      rel = decodeURIComponent(urlPath);
    } catch (e) {
      return null;
    }
    if (rel.includes('\0')) return null;
    const candidate = path.resolve(base, '.' + path.posix.normalize('/' + rel));
    let real;
    try {
      real = fs.realpathSync(candidate);
    } catch (e) {
      return null;
    }
    if (real !== base && !real.startsWith(base + path.sep)) return null;
    return fs.statSync(real).isFile() ? real : null;
  };

  const serve = (req, res, reply) => {
    let url;
    try {
      url = new URL(req.url, 'http://127.0.0.1');
    } catch (e) {
      return reply(400, 'text/plain', 'bad request target');
    }
    if (req.method === 'POST' && url.pathname === '/iosCheckHandler8200') {
      const chunks = [];
      let size = 0;
      req.on('data', (c) => {
        size += c.length;
        if (size > MAX_FORM) {
          reply(413, 'text/plain', 'too large');
          req.destroy();
        } else {
          chunks.push(c);
        }
      });
      req.on('end', () => {
        if (res.headersSent) return;
        const form = querystring.parse(Buffer.concat(chunks).toString('utf8'));
        let envelope = null;
        try {
          envelope = JSON.parse(String(form.data || ''));
        } catch (e) {
          envelope = null;
        }
        Promise.resolve()
          .then(() => dispatcher.connector(String(form.route || ''), envelope, { connection: req.socket }))
          .then((out) => reply(200, 'application/json', JSON.stringify(out)))
          .catch((e) => {
            if (e instanceof DropConnection) return req.socket.destroy();
            console.error(`devserver http: form request failed: ${e.stack || e}`);
            reply(500, 'text/plain', 'server error');
          });
      });
      return undefined;
    }
    // A payment partner's notification: the address the payment handler named for a transaction.
    if (req.method === 'POST' && url.pathname === '/paymentNotice') {
      const status = payments.notice(dispatcher.store, {
        oursTransId: url.searchParams.get('oursTransId'), key: url.searchParams.get('key'),
        state: url.searchParams.get('state'),
      });
      req.resume();
      return reply(status, 'text/plain', status === 200 ? 'ok' : 'refused');
    }
    if (req.method !== 'GET' && req.method !== 'HEAD') return reply(405, 'text/plain', 'method not allowed');
    const file = resolve(url.pathname);
    if (!file) return reply(404, 'text/plain', 'not found');
    // A folder holding a file ".silent" never answers for its files, so clients' time-outs can be tried.
    if (fs.existsSync(path.join(path.dirname(file), '.silent'))) return undefined;
    if (serverList.isServerList(file)) {
      const text = serverList.render(fs.readFileSync(file, 'utf8'), dispatcher.ports);
      if (req.method === 'HEAD') {
        res.writeHead(200, { 'Content-Type': TYPES['.txt'], 'Content-Length': Buffer.byteLength(text) });
        return res.end();
      }
      return reply(200, TYPES['.txt'], text);
    }
    const size = fs.statSync(file).size;
    res.writeHead(200, {
      'Content-Type': TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream',
      'Content-Length': size,
    });
    if (req.method === 'HEAD') return res.end();
    fs.createReadStream(file)
      .on('error', () => res.destroy())
      .pipe(res);
    return undefined;
  };

  const server = http.createServer((req, res) => {
    const reply = (status, type, body) => {
      if (res.headersSent || res.destroyed) return;
      res.writeHead(status, { 'Content-Type': type, 'Content-Length': Buffer.byteLength(body) });
      res.end(body);
    };
    // Whatever a request holds, a failure answers that request alone.
    try {
      serve(req, res, reply);
    } catch (e) {
      console.error(`devserver http: ${req.method} failed: ${e.stack || e}`);
      reply(500, 'text/plain', 'server error');
    }
  });
  // A request the parser refuses (a header past the size limit, malformed
  // framing) is answered and its connection closed once the client has sent
  // what it had, so the client reads the answer rather than a reset.
  const refused = new WeakSet();
  server.on('clientError', (err, socket) => {
    if (socket.destroyed || refused.has(socket)) return;
    refused.add(socket);
    const status = err.code === 'HPE_HEADER_OVERFLOW' ? '431 Request Header Fields Too Large' : '400 Bad Request';
    if (socket.writable) socket.end(`HTTP/1.1 ${status}\r\nConnection: close\r\nContent-Length: 0\r\n\r\n`);
    socket.on('data', () => {});
    socket.resume();
    setTimeout(() => socket.destroy(), 2000).unref();
  });
  return server;
}

module.exports = { createHttpServer };
