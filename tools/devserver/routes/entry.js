'use strict';
// The login connector: visitor login, login of a bound account, token signing.
const { RouteError } = require('../lib/routes');
const accounts = require('../lib/accounts');

const { read, CODES } = accounts;

module.exports = {
  server: 'connector',
  handlers: {
    // A device asks for a visitor login only when it holds no account binding (a first start,
    // or after its records were cleared): each one is a fresh account.
    'connector.entryHandler.visterLogin': (body, ctx) => {
      read.text(body, 'userIMEI');
      read.text(body, 'channelId', { empty: true });
      return { cuid: accounts.newVisitorKey(ctx.store) };
    },
    'connector.entryHandler.login': (body, ctx) => {
      const key = accounts.keyByName(ctx.store, read.text(body, 'uname'), read.text(body, 'upwd'));
      if (!key) throw new RouteError(CODES.refused, 'unknown account name or wrong password');
      return { cuid: key };
    },
    'connector.entryHandler.signToken': (body, ctx) => {
      read.text(body, 'imei');
      read.text(body, 'channelId', { empty: true });
      read.int(body, 'areaId');
      const key = read.text(body, 'cuid');
      const accountId = accounts.accountOfKey(ctx.store, key);
      if (accountId === null) throw new RouteError(CODES.refused, 'unknown account key');
      return { tk: accounts.sign(accountId, key), accountId };
    },
  },
};
