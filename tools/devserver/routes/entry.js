'use strict';
// The login connector: visitor login, login of a bound account, token signing.
const { RouteError } = require('../lib/routes');
const accounts = require('../lib/accounts');
const loginTries = require('../lib/loginTries');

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
    'connector.entryHandler.login': async (body, ctx) => {
      const name = read.text(body, 'uname');
      const password = read.text(body, 'upwd');
      await loginTries.wait(ctx.connection, name);
      const key = await accounts.keyByName(ctx.store, name, password);
      loginTries.count(ctx.connection, name, key !== null);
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
