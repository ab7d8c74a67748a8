'use strict';
// The payment handler: a recharge transaction is opened for a pack of the
// Recharge table, its state is polled, and the store's receipt is submitted to
// settle it. Every transaction belongs to the account that opened it; the
// diamonds come only with a settlement, once per transaction (lib/payments.js).
const { RouteError, DropConnection } = require('../lib/routes');
const accounts = require('../lib/accounts');
const players = require('../lib/players');
const tables = require('../lib/tables');
const payments = require('../lib/payments');

const { read } = accounts;

// Refusals (named in the status-code tables): no such pack, no such transaction of this
// account, a receipt that is malformed or not for this transaction, a submission not taken now.
const NO_OFFER = 2107;
const NO_TRANSACTION = 2108;
const BAD_RECEIPT = 2109;
const NOT_TAKEN = 2110;

function transactionOf(p, id) {
  const t = payments.find(p, id);
  if (!t) throw new RouteError(NO_TRANSACTION, 'no such transaction of this account');
  return t;
}

module.exports = {
  server: 'connector',
  handlers: {
    'game.paymentHandler.getTransIdForIOSVastrel': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const rechargeId = read.text(body, 'rechargeId', { max: 16 });
      read.int(body, 'giveClubId');
      read.int(body, 'giveClubAreaId');
      const pack = /^[0-9]+$/.test(rechargeId) ? tables.byId('Recharge', Number(rechargeId)) : null;
      if (!pack) throw new RouteError(NO_OFFER, `no recharge pack ${rechargeId}`);
      const id = payments.newId();
      const noticeKey = payments.newId();
      const p = players.update(ctx.store, accountId, (q) => {
        q.payments = q.payments || {};
        q.payments[id] = {
          rechargeId: Number(rechargeId), diamond: Number(pack.diamond), amount: Number(pack.price), state: 'open',
          polls: 0, noticeKey,
        };
      });
      payments.register(ctx.store, id, accountId);
      const noticeUrl = `http://127.0.0.1:${ctx.ports.http}/paymentNotice?oursTransId=${id}&key=${noticeKey}`;
      return { ...players.totals(p), amount: Number(pack.price), oursTransId: id, noticeUrl, appId: pack.appId };
    },
    'game.paymentHandler.getTransState': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const id = read.text(body, 'oursTransId', { max: 64 });
      let transState = payments.STATE.open;
      const p = players.update(ctx.store, accountId, (q) => {
        const t = transactionOf(q, id);
        const sw = payments.switches(q);
        if (t.state === 'open') {
          t.polls += 1;
          if (Number(sw.failAfterPolls) > 0 && t.polls >= Number(sw.failAfterPolls)) t.state = 'failed';
          else if (Number(sw.settleAfterPolls) > 0 && t.polls >= Number(sw.settleAfterPolls)) payments.settlePaid(q, t);
        }
        transState = sw.neverSettle ? payments.STATE.open : payments.STATE[t.state];
      });
      return { ...players.totals(p), transState };
    },
    'game.paymentHandler.submitAppleTransInfo': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const receipt = read.text(body, 'appleTransInfo', { max: 4096 });
      const id = read.text(body, 'oursTransId', { max: 64 });
      read.int(body, 'sandbox');
      let after = null;
      const p = players.update(ctx.store, accountId, (q) => {
        if (payments.takeSwitch(q, 'refuseSubmissions')) {
          after = () => { throw new RouteError(NOT_TAKEN, 'the submission is not taken now', { keep: true }); };
          return;
        }
        const t = transactionOf(q, id);
        if (payments.receiptId(receipt) !== id) throw new RouteError(BAD_RECEIPT, 'the receipt is not for this transaction');
        payments.settlePaid(q, t);
        if (payments.takeSwitch(q, 'dropSubmissions')) {
          after = () => { throw new DropConnection('the connection is dropped after the submission'); };
        } else if (payments.takeSwitch(q, 'holdSubmissions')) {
          after = () => new Promise(() => {});
        }
      });
      if (after) return after();
      return players.totals(p);
    },
  },
};
