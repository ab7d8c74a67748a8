'use strict';
// Accounts of the local server: account keys handed out by the visitor login,
// account names with salted password digests, account ids, and signed login
// tokens. Tokens are HMAC-signed with a secret made at start-up, so a token
// can neither be forged nor read for another account; they end with the process.
const crypto = require('crypto');
const { RouteError } = require('./routes');

// Failure codes of the game server: a number outside what the client can hold (2116) and a text
// that is not valid Unicode or holds control characters (2308) are named in the status-code tables.
const CODES = { badRequest: 400, refused: 403, badToken: 604, nameTaken: 1014, outOfRange: 2116, badText: 2308 };

// What the client's numbers hold: a 32-bit int, a 32-bit float.
const INT32_MIN = -(2 ** 31);
const INT32_MAX = 2 ** 31 - 1;
const FLOAT_MAX = 3.4028234663852886e38;

// A lone UTF-16 surrogate, and the control characters no stored text holds (line breaks and tabs
// only where `lines` allows them).
const LONE_SURROGATE = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/;
const CONTROL = /[\u0000-\u001F\u007F-\u009F]/;
const CONTROL_BUT_LINES = /[\u0000-\u0008\u000B\u000C\u000E-\u001F\u007F-\u009F]/;

const secret = crypto.randomBytes(32);

const SCRYPT_KEY_BYTES = 32;
// The salt of the stand-in hash a login for an unknown name computes, so that it costs what a
// known name's does.
const STAND_IN_SALT = crypto.randomBytes(16).toString('hex');

// The salted password digest, computed off the event loop.
function hashPassword(password, salt) {
  return new Promise((resolve, reject) => {
    crypto.scrypt(String(password), salt, SCRYPT_KEY_BYTES, (error, key) => (error ? reject(error) : resolve(key)));
  });
}

function newKey() {
  return crypto.randomBytes(16).toString('hex');
}

// A fresh visitor account, whatever device asks: one new row of the account registry.
function newVisitorKey(store) {
  const key = newKey();
  store.sql('INSERT INTO accounts (account_key) VALUES (?)').run(key);
  return key;
}

// The account key bound to a name and password, or null. The hash runs whether the name is
// known or not, so the answer takes as long either way.
async function keyByName(store, name, password) {
  const entry = store.sql('SELECT account_key AS key, salt, hash FROM account_names WHERE name = ?').get(String(name));
  const given = await hashPassword(password, entry ? entry.salt : STAND_IN_SALT);
  if (!entry) return null;
  const kept = Buffer.from(entry.hash, 'hex');
  return given.length === kept.length && crypto.timingSafeEqual(given, kept) ? entry.key : null;
}

// Binds (or, for the account that holds it, re-binds) a name and password to an account key;
// the account's other name, if any, is let go in the same transaction.
async function bindName(store, key, name, password) {
  const holder = () => store.sql('SELECT account_key AS key FROM account_names WHERE name = ?').get(String(name));
  const held = holder();
  if (held && held.key !== key) throw new RouteError(CODES.nameTaken, 'account name is taken');
  const salt = crypto.randomBytes(16).toString('hex');
  const hash = (await hashPassword(password, salt)).toString('hex');
  store.transaction(() => {
    // Another request may have taken the name while the hash ran.
    const now = holder();
    if (now && now.key !== key) throw new RouteError(CODES.nameTaken, 'account name is taken');
    store.sql('DELETE FROM account_names WHERE account_key = ?').run(key);
    store.sql('INSERT INTO account_names (name, account_key, salt, hash) VALUES (?, ?, ?, ?)').run(String(name), key, salt, hash);
  });
}

function nameOf(store, key) {
  const row = store.sql('SELECT name FROM account_names WHERE account_key = ?').get(String(key));
  return row ? row.name : null;
}

function accountOfKey(store, key) {
  const row = store.sql('SELECT account_id AS id FROM accounts WHERE account_key = ?').get(String(key));
  return row ? row.id : null;
}

// How many accounts the registry holds.
function accountCount(store) {
  return store.sql('SELECT count(*) AS n FROM accounts').get().n;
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

// Refuses a total that a change would take past what the client's 32-bit int holds.
function checkTotal(value, name) {
  if (!(value >= INT32_MIN && value <= INT32_MAX)) {
    throw new RouteError(CODES.outOfRange, `${name} would pass what the client can hold`);
  }
  return value;
}

// Refuses a text that is not valid Unicode or holds control characters.
function checkText(v, name, { lines = false } = {}) {
  if (LONE_SURROGATE.test(v)) throw new RouteError(CODES.badText, `"${name}" holds a lone surrogate`);
  if ((lines ? CONTROL_BUT_LINES : CONTROL).test(v)) throw new RouteError(CODES.badText, `"${name}" holds a control character`);
  return v;
}

// Body readers: a malformed body is refused with 400, a number the client cannot hold with 2116 and
// a text that is not valid Unicode with 2308, rather than stored.
const read = {
  // A whole number the client holds in a 32-bit int.
  int(body, name) {
    const v = body[name];
    if (!Number.isInteger(v)) throw new RouteError(CODES.badRequest, `"${name}" must be a whole number`);
    if (v < INT32_MIN || v > INT32_MAX) throw new RouteError(CODES.outOfRange, `"${name}" is out of the 32-bit range`);
    return v;
  },
  // A number the client holds in a 32-bit int (scores), or with `float` in a 32-bit float.
  num(body, name, { float = false } = {}) {
    const v = body[name];
    if (typeof v !== 'number' || !Number.isFinite(v)) throw new RouteError(CODES.badRequest, `"${name}" must be a number`);
    const max = float ? FLOAT_MAX : INT32_MAX;
    if (v < -max - (float ? 0 : 1) || v > max) throw new RouteError(CODES.outOfRange, `"${name}" is out of range`);
    return v;
  },
  text(body, name, { max = 256, empty = false, lines = false } = {}) {
    const v = body[name];
    if (typeof v !== 'string' || v.length > max || (!empty && v === '')) {
      throw new RouteError(CODES.badRequest, `"${name}" must be a text of at most ${max} characters`);
    }
    return checkText(v, name, { lines });
  },
};

module.exports = {
  CODES, INT32_MAX, checkTotal, checkText, newVisitorKey, keyByName, bindName, nameOf, accountOfKey, accountCount, sign, verify, requireAccount, read,
};
