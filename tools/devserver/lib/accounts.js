'use strict';
// Accounts of the local server: account keys handed out by the visitor login,
// account names with salted password digests, account ids, and signed login
// tokens. Tokens are HMAC-signed with a secret made at start-up, so a token
// can neither be forged nor read for another account; they end with the process.
const crypto = require('crypto');
const { RouteError } = require('./routes');

const REGISTRY = '__accounts__';

// Failure codes of the game server.
const CODES = { badRequest: 400, refused: 403, badToken: 604, nameTaken: 1014 };

const secret = crypto.randomBytes(32);

function digest(text) {
  return crypto.createHash('sha256').update(String(text), 'utf8').digest('hex');
}

function hashPassword(password, salt) {
  return crypto.scryptSync(String(password), salt, 32).toString('hex');
}

// Tables keyed by what clients send have no prototype, so a name such as
// "__proto__" is an entry like any other.
function table(value) {
  return Object.assign(Object.create(null), value && typeof value === 'object' ? value : {});
}

function registry(store) {
  const r = store.load(REGISTRY);
  r.devices = table(r.devices);  // digest of device id -> account key
  r.keys = table(r.keys);        // account key -> { accountId }
  r.names = table(r.names);      // account name -> { key, salt, hash }
  r.nextAccountId = r.nextAccountId || 1;
  return r;
}

function newKey() {
  return crypto.randomBytes(16).toString('hex');
}

// The account key of a device, made on its first visitor login.
function visitorKey(store, deviceId) {
  const r = registry(store);
  const d = digest(deviceId);
  if (!r.devices[d]) {
    const key = newKey();
    r.devices[d] = key;
    r.keys[key] = { accountId: r.nextAccountId++ };
    store.save(REGISTRY, r);
  }
  return r.devices[d];
}

// A fresh visitor account, whatever device asks.
function newVisitorKey(store) {
  const r = registry(store);
  const key = newKey();
  r.keys[key] = { accountId: r.nextAccountId++ };
  store.save(REGISTRY, r);
  return key;
}

function keyByName(store, name, password) {
  const r = registry(store);
  const entry = Object.prototype.hasOwnProperty.call(r.names, name) ? r.names[name] : null;
  if (!entry) return null;
  const given = Buffer.from(hashPassword(password, entry.salt), 'hex');
  const kept = Buffer.from(entry.hash, 'hex');
  return given.length === kept.length && crypto.timingSafeEqual(given, kept) ? entry.key : null;
}

// Binds (or, for the account that holds it, re-binds) a name and password to an account key.
function bindName(store, key, name, password) {
  const r = registry(store);
  const held = Object.prototype.hasOwnProperty.call(r.names, name) ? r.names[name] : null;
  if (held && held.key !== key) throw new RouteError(CODES.nameTaken, 'account name is taken');
  for (const [other, entry] of Object.entries(r.names)) if (entry.key === key && other !== name) delete r.names[other];
  const salt = crypto.randomBytes(16).toString('hex');
  r.names[name] = { key, salt, hash: hashPassword(password, salt) };
  store.save(REGISTRY, r);
}

function nameOf(store, key) {
  const r = registry(store);
  for (const [name, entry] of Object.entries(r.names)) if (entry.key === key) return name;
  return null;
}

function accountOfKey(store, key) {
  const r = registry(store);
  return Object.prototype.hasOwnProperty.call(r.keys, key) ? r.keys[key].accountId : null;
}

function sign(accountId, key) {
  const payload = Buffer.from(JSON.stringify({ a: accountId, k: key })).toString('base64url');
  const mac = crypto.createHmac('sha256', secret).update(payload).digest('base64url');
  return `${payload}.${mac}`;
}

// { accountId, key } of a valid token, else null.
function verify(token) {
  if (typeof token !== 'string') return null;
  const [payload, mac, extra] = token.split('.');
  if (!payload || !mac || extra !== undefined) return null;
  const want = crypto.createHmac('sha256', secret).update(payload).digest();
  let got;
  try {
    got = Buffer.from(mac, 'base64url');
  } catch (e) {
    return null;
  }
  if (got.length !== want.length || !crypto.timingSafeEqual(got, want)) return null;
  try {
    const v = JSON.parse(Buffer.from(payload, 'base64url').toString('utf8'));
    return Number.isInteger(v.a) && typeof v.k === 'string' ? { accountId: v.a, key: v.k } : null;
  } catch (e) {
    return null;
  }
}

// The account of a game request, as the dispatcher verified it from the token.
function requireAccount(ctx) {
  if (!ctx.account) throw new RouteError(CODES.badToken, 'login token missing or invalid');
  return ctx.account;
}

// Body readers: a malformed body is refused with 400 rather than stored.
const read = {
  int(body, name) {
    const v = body[name];
    if (!Number.isInteger(v)) throw new RouteError(CODES.badRequest, `"${name}" must be a whole number`);
    return v;
  },
  num(body, name) {
    const v = body[name];
    if (typeof v !== 'number' || !Number.isFinite(v)) throw new RouteError(CODES.badRequest, `"${name}" must be a number`);
    return v;
  },
  text(body, name, { max = 256, empty = false } = {}) {
    const v = body[name];
    if (typeof v !== 'string' || v.length > max || (!empty && v === '')) {
      throw new RouteError(CODES.badRequest, `"${name}" must be a text of at most ${max} characters`);
    }
    return v;
  },
};

module.exports = {
  CODES, visitorKey, newVisitorKey, keyByName, bindName, nameOf, accountOfKey, sign, verify, requireAccount, read,
};
