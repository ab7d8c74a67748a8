'use strict';
// The name and account routes of the local server: a player name held by one player only, the
// free first name and the paid change; an account name bound to one account with its password kept
// only as a salted hash; password changes and switches for the caller's own name only; the status,
// player list, borders and feedback of the caller's own account.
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
const players = require(path.join(devserver, 'lib/players'));

function setUp() {
  const settings = loadSettings(path.join(__dirname, '../../assets/Settings/deployment.json'));
  const cipher = new PayloadCipher(settings);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'devserver-account-'));
  const store = new AccountStore(dir);
  const dispatcher = new Dispatcher({ routes: loadRoutes(path.join(devserver, 'routes')), cipher, store,
    ports: { http: 0, gate: 0, connector: 0 } });
  const call = async (route, body, tk) => {
    const reply = await dispatcher.connector(route, { tk, m: cipher.seal(body) });
    return reply.code === 200 ? { code: 200, body: cipher.open(reply.msg) } : { code: reply.code };
  };
  // A fresh visitor that has entered the game once (isNewPlayer then reads 0).
  const visitor = async () => {
    const { body: { cuid } } = await call('connector.entryHandler.visterLogin', { userIMEI: 'd', channelId: '' });
    const { body: { tk, accountId } } =
      await call('connector.entryHandler.signToken', { imei: 'd', channelId: '', areaId: 1, cuid });
    await call('game.playerHandler.entryGame', {}, tk);
    return { cuid, tk, accountId };
  };
  return { dir, store, call, visitor };
}

test('a player name: free once while new, then 300 diamonds, never one another player holds', async () => {
  const { store, call, visitor } = setUp();
  const a = await visitor();
  const b = await visitor();
  const name = (who, userName, isFree) => call('game.playerHandler.updatePlayerName', { userName, isFree }, who.tk);
  const first = await name(a, 'Ann', 0);
  assert.strictEqual(first.code, 200);
  assert.strictEqual(first.body.name, 'Ann');
  assert.strictEqual(first.body.isNewPlayer, 1);
  assert.strictEqual((await name(a, 'Anne', 0)).code, 2302, 'the free name is used up');
  assert.strictEqual((await name(b, 'Ann', 0)).code, 2301, 'held by another player');
  assert.strictEqual((await name(a, 'Anne', 1)).code, 2105, 'ten diamonds are too few');
  players.update(store, a.accountId, (p) => { p.diamond = 300; });
  const paid = await name(a, 'Anne', 1);
  assert.strictEqual(paid.code, 200);
  assert.strictEqual(paid.body.diamond, 0);
  assert.strictEqual((await name(b, 'Ann', 0)).code, 200, 'the old name is free again');
  const again = await call('game.playerHandler.entryGame', {}, a.tk);
  assert.strictEqual(again.body.isNewPlayer, 1, 'a set name stays set at the next entry');
  assert.strictEqual((await name(b, 'x', 2)).code, 400);
});

test('an account name binds to one account; the password is kept only as a salted hash', async () => {
  const { dir, call, visitor } = setUp();
  const a = await visitor();
  const b = await visitor();
  const bind = (who, userName, userPassword) =>
    call('game.playerHandler.bindingAccountPassword', { userName, userPassword }, who.tk);
  assert.strictEqual((await bind(a, 'alice', 'secret-one')).code, 200);
  assert.strictEqual((await bind(b, 'alice', 'other')).code, 1014);
  assert.strictEqual((await bind(b, 'x'.repeat(21), 'pw')).code, 400, 'longer than the form allows');
  const kept = fs.readdirSync(dir).map((f) => fs.readFileSync(path.join(dir, f), 'utf8')).join('\n');
  assert.ok(!kept.includes('secret-one'));
  const info = (who, cuid) => call('game.playerHandler.getAccountDevInfo', { cuid }, who.tk);
  assert.deepStrictEqual((await info(a, a.cuid)).body.accountDevInfo,
    { name: 'alice', isBindAccountPassword: 1, phoneNumber: '', isBindPhone: 0 });
  assert.strictEqual((await info(b, b.cuid)).body.accountDevInfo.isBindAccountPassword, 0);
  assert.strictEqual((await info(b, a.cuid)).code, 2305, 'another account');
});

test('a password change for the own name only; a switch needs the current password', async () => {
  const { call, visitor } = setUp();
  const a = await visitor();
  const b = await visitor();
  await call('game.playerHandler.bindingAccountPassword', { userName: 'alice', userPassword: 'one' }, a.tk);
  const change = (who, userName, userPassword) =>
    call('game.playerHandler.changeAccountPassword', { userName, userPassword }, who.tk);
  const sw = (who, userName, userPassword) =>
    call('game.playerHandler.changeUserByAccountPassword', { userName, userPassword }, who.tk);
  assert.strictEqual((await change(b, 'alice', 'mine')).code, 2306);
  assert.strictEqual((await change(a, 'alice', 'two')).code, 200);
  assert.strictEqual((await sw(b, 'alice', 'one')).code, 2304, 'the old password');
  assert.strictEqual((await sw(b, 'nobody', 'two')).code, 2304);
  assert.deepStrictEqual(await sw(b, 'alice', 'two'), { code: 200, body: { cuid: a.cuid } });
});

test('the player list, borders and feedback are the caller\'s own', async () => {
  const { store, call, visitor } = setUp();
  const a = await visitor();
  const b = await visitor();
  const list = (who, cuid) => call('game.playerHandler.loadAccountPlayer', { cuid, channelId: 'dev' }, who.tk);
  assert.deepStrictEqual((await list(a, '')).body, { accountPlayers: [] });
  assert.deepStrictEqual((await list(b, a.cuid)).body, { accountPlayers: [] });
  const own = (await list(a, a.cuid)).body.accountPlayers;
  assert.strictEqual(own.length, 1);
  assert.strictEqual(own[0].playerId, a.accountId);
  assert.deepStrictEqual((await call('game.playerHandler.getPlayerBorders', {}, a.tk)).body, { borders: [1] });
  const opinion = (text) => call('game.playerHandler.opinion', { opinionContent: text }, a.tk);
  assert.strictEqual((await opinion('  thanks')).code, 200);
  assert.strictEqual((await opinion('x'.repeat(2001))).code, 2307);
  assert.deepStrictEqual(players.update(store, a.accountId).opinions.map((o) => o.text), ['  thanks']);
});
