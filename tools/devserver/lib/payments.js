'use strict';
// Recharge transactions of the local server. A transaction belongs to one
// account and lives in that account's record (`payments`, by our-side id);
// the payment registry (a table of the store) names the account of every id, so the partner
// notification, which carries no login token, finds its transaction. A
// transaction is open until it is settled: paid (its pack's diamonds credited,
// once however often it is confirmed) or failed.
//
// Test switches, per account, in the record's `paymentTest` (tests set them by
// editing the account's file): `settleAfterPolls` n (the n-th state poll of an
// open transaction settles it as paid), `failAfterPolls` n (settles it as
// failed), `neverSettle` (polls answer "open" whatever happened),
// `refuseSubmissions` n, `dropSubmissions` n and `holdSubmissions` n (the next n
// receipt submissions are refused unseen; or taken and their connection
// dropped; or taken and never answered).
const crypto = require('crypto');
const players = require('./players');

// The development partner's receipt: this prefix and the our-side id it was paid for.
const DEV_RECEIPT = 'dev-receipt:';
const STATE = { paid: 0, failed: 1, open: 2 };

function newId() {
  return crypto.randomBytes(12).toString('hex');
}

function register(store, id, accountId) {
  store.sql('INSERT INTO payments (id, account_id) VALUES (?, ?)').run(id, accountId);
}

function ownerOf(store, id) {
  const row = store.sql('SELECT account_id AS id FROM payments WHERE id = ?').get(String(id));
  return row ? row.id : null;
}

// The transaction `id` of the player `p`, or null (also for an id of another account).
function find(p, id) {
  const all = p.payments || {};
  return Object.prototype.hasOwnProperty.call(all, id) ? all[id] : null;
}

// Settles an open or failed transaction as paid and credits its diamonds; a paid one stays as it is.
function settlePaid(p, t) {
  if (t.state === 'paid') return false;
  t.state = 'paid';
  p.diamond += t.diamond;
  return true;
}

// The id a development receipt was paid for, or null when the text is no development receipt.
function receiptId(text) {
  if (typeof text !== 'string' || !text.startsWith(DEV_RECEIPT)) return null;
  const id = text.slice(DEV_RECEIPT.length);
  return /^[0-9a-f]{1,64}$/.test(id) ? id : null;
}

function switches(p) {
  return p.paymentTest && typeof p.paymentTest === 'object' ? p.paymentTest : {};
}

// Uses up one of the switch `name`'s count; true when there was one.
function takeSwitch(p, name) {
  const sw = switches(p);
  if (!(Number(sw[name]) > 0)) return false;
  sw[name] = Number(sw[name]) - 1;
  return true;
}

// The partner notification at a transaction's notice address: `key` must be the one the
// address was made with; `state` "failed" fails an open transaction, anything else pays it.
// Returns an HTTP status.
function notice(store, request) {
  return store.transaction(() => settleByNotice(store, request));
}

function settleByNotice(store, { oursTransId, key, state }) {
  const accountId = typeof oursTransId === 'string' ? ownerOf(store, oursTransId) : null;
  if (accountId === null) return 404;
  let status = 404;
  players.update(store, accountId, (p) => {
    const t = find(p, oursTransId);
    if (!t) return;
    const want = Buffer.from(String(t.noticeKey), 'utf8');
    const got = Buffer.from(typeof key === 'string' ? key : '', 'utf8');
    if (want.length !== got.length || !crypto.timingSafeEqual(want, got)) {
      status = 403;
      return;
    }
    if (state === 'failed') {
      if (t.state === 'open') t.state = 'failed';
    } else {
      settlePaid(p, t);
    }
    status = 200;
  });
  return status;
}

module.exports = { newId, register, find, settlePaid, receiptId, switches, takeSwitch, notice, STATE, DEV_RECEIPT };
