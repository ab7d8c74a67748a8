'use strict';
// The mail handler: the mailbox of the caller's own account, attachments, read flags.
const { RouteError } = require('../lib/routes');
const accounts = require('../lib/accounts');
const players = require('../lib/players');

const { read, CODES } = accounts;

function mailOf(p, id) {
  const mail = p.mails.find((m) => m.id === id);
  if (!mail) throw new RouteError(CODES.refused, 'no such mail in this mailbox');
  return mail;
}

module.exports = {
  server: 'connector',
  handlers: {
    'game.mailHandler.getPlayerMails': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const p = players.update(ctx.store, accountId);
      return { ...players.totals(p), mails: p.mails };
    },
    'game.mailHandler.refreshFlagPlayerMail': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const id = read.int(body, 'mailId');
      let state;
      const p = players.update(ctx.store, accountId, (q) => {
        const mail = mailOf(q, id);
        if (mail.state === 0) mail.state = 1;
        state = mail.state;
      });
      return { ...players.totals(p), mailId: id, mailState: state };
    },
    'game.mailHandler.getMailAccessory': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const id = read.int(body, 'mailId');
      read.int(body, 'mailState');
      const items = [];
      const p = players.update(ctx.store, accountId, (q) => {
        const mail = mailOf(q, id);
        if (mail.state === 2) throw new RouteError(CODES.refused, 'attachment already taken');
        for (const a of mail.accessory || []) items.push(players.grant(q, a));
        q.mails = q.mails.filter((m) => m.id !== id);
      });
      return { ...players.totals(p), items, mailId: id, mailState: 2 };
    },
    'game.mailHandler.deletePlayerMail': (body, ctx) => {
      const { accountId } = accounts.requireAccount(ctx);
      const id = read.int(body, 'mailId');
      const p = players.update(ctx.store, accountId, (q) => {
        mailOf(q, id);
        q.mails = q.mails.filter((m) => m.id !== id);
      });
      return players.totals(p);
    },
  },
};
