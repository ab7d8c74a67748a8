'use strict';
// The dispatcher with the local server's real route tables: only a verified
// login token reaches a connector route, and names clients choose cannot reach
// the store's own keys.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');

const devserver = path.join(__dirname, '../../tools/devserver');
const { loadSettings } = require(path.join(devserver, 'lib/settings'));
const { PayloadCipher } = require(path.join(devserver, 'lib/cipher'));
const { AccountStore } = require(path.join(devserver, 'lib/store'));
const { loadRoutes } = require(path.join(devserver, 'lib/routes'));
const { Dispatcher } = require(path.join(devserver, 'lib/dispatch'));
const accounts = require(path.join(devserver, 'lib/accounts'));

function setUp() {
  const settings = loadSettings(path.join(__dirname, '../../assets/Settings/deployment.json'));
  const cipher = new PayloadCipher(settings);
  const store = new AccountStore(fs.mkdtempSync(path.join(os.tmpdir(), 'devserver-dispatch-')));
  const routes = loadRoutes(path.join(devserver, 'routes'));
  const dispatcher = new Dispatcher({ routes, cipher, store, ports: { http: 0, gate: 0, connector: 0 } });
  const call = async (route, body, tk) => {
    const reply = await dispatcher.connector(route, { tk, m: cipher.seal(body) });
    return reply.code === 200 ? { code: 200, body: cipher.open(reply.msg) } : reply;
  };
  return { routes, store, call };
}

async function visitor(call) {
  const { body: { cuid } } = await call('connector.entryHandler.visterLogin', { userIMEI: 'device', channelId: '' });
  const { body: { tk } } = await call('connector.entryHandler.signToken', { imei: 'device', channelId: '', areaId: 1, cuid });
  return { cuid, tk };
}

test('a forged token is refused with 604 on every connector route but the login ones', async () => {
  const { routes, call } = setUp();
  const { tk } = await visitor(call);
  const [payload] = tk.split('.');
  const forged = [undefined, '', 'player-1', '__accounts__', 'anonymous', `${payload}.AAAA`, `${payload}.`, tk + 'x',
    `${Buffer.from('{"a":1,"k":"x"}').toString('base64url')}.${tk.split('.')[1]}`];
  const open = ['connector.entryHandler.visterLogin', 'connector.entryHandler.login', 'connector.entryHandler.signToken'];
  const guarded = [...routes.connector.keys()].filter((r) => !open.includes(r));
  assert.ok(guarded.includes('game.debugHandler.echo'));
  for (const route of guarded) {
    for (const token of forged) {
      const reply = await call(route, {}, token);
      assert.strictEqual(reply.code, accounts.CODES.badToken, `${route} with ${JSON.stringify(token)}`);
    }
  }
});

test('the echo counts in the record of the verified account only', async () => {
  const { store, call } = setUp();
  const { tk } = await visitor(call);
  const before = accounts.accountCount(store);
  for (let n = 1; n <= 2; ++n) assert.strictEqual((await call('game.debugHandler.echo', { n }, tk)).body.count, n);
  assert.strictEqual(accounts.accountCount(store), before);
});

test('a name such as "__proto__" binds and logs in like any other', async () => {
  const { call } = setUp();
  for (const userName of ['__proto__', 'constructor', 'hasOwnProperty']) {
    const { cuid, tk } = await visitor(call);
    const bound = await call('game.playerHandler.bindingAccountPassword', { userName, userPassword: 'pw' }, tk);
    assert.strictEqual(bound.code, 200, userName);
    const login = await call('connector.entryHandler.login', { uname: userName, upwd: 'pw' });
    assert.deepStrictEqual(login, { code: 200, body: { cuid } }, userName);
    const wrong = await call('connector.entryHandler.login', { uname: userName, upwd: 'other' });
    assert.strictEqual(wrong.code, accounts.CODES.refused, userName);
  }
  const unknown = await call('connector.entryHandler.login', { uname: 'toString', upwd: 'pw' });
  assert.strictEqual(unknown.code, accounts.CODES.refused);
});
