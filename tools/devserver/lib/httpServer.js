'use strict';
// HTTP: configuration files and archives from the root folder (GET), and the
// HTTP variant of game requests (form POST of "route" and "data").
const http = require('http');
const fs = require('fs');
const path = require('path');
const querystring = require('querystring');
const serverList = require('./serverList');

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

  return http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const reply = (status, type, body) => {
      res.writeHead(status, { 'Content-Type': type, 'Content-Length': Buffer.byteLength(body) });
      res.end(body);
    };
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
      req.on('end', async () => {
        if (res.headersSent) return;
        const form = querystring.parse(Buffer.concat(chunks).toString('utf8'));
        let envelope = null;
        try {
          envelope = JSON.parse(String(form.data || ''));
        } catch (e) {
          envelope = null;
        }
        const out = await dispatcher.connector(String(form.route || ''), envelope);
        reply(200, 'application/json', JSON.stringify(out));
      });
      return;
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
    fs.createReadStream(file).pipe(res);
    return undefined;
  });
}

module.exports = { createHttpServer };
