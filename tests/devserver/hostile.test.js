'use strict';
// What a peer cannot spoil: numbers outside what the client holds, borders and badges the account
// does not own, texts that are not valid Unicode are refused with their codes and store nothing;
// the account and the payment registry change together or not at all; rank lists read their
// indexed entries, not every record; a login costs the same whatever the name, runs its hash off
// the event loop, and wrong passwords slow only their connection and name.
const test = require('node:test');
const assert = require('node:assert');
const crypto = require('crypto');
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
const payments = require(path.join(devserver, 'lib/payments'));
const loginTries = require(path.join(devserver, 'lib/loginTries'));

function setUp() {
  const cipher = new PayloadCipher(loadSettings(path.join(__dirname, '../../assets/Settings/deployment.json')));
  const store = new AccountStore(fs.mkdtempSync(path.join(os.tmpdir(), 'devserver-hostile-')));
  const dispatcher = new Dispatcher({ routes: loadRoutes(path.join(devserver, 'routes')), cipher, store,
    ports: { http: 0, gate: 0, connector: 0 } });
  const call = async (route, body, tk, connection = null) => {
    const reply = await dispatcher.connector(route, { tk, m: cipher.seal(body) }, { connection });
    return reply.code === 200 ? { code: 200, body: cipher.open(reply.msg) } : { code: reply.code };
  };
  const visitor = async () => {
    const { body: { cuid } } = await call('connector.entryHandler.visterLogin', { userIMEI: 'd', channelId: '' });
    const { body: { tk, accountId } } =
      await call('connector.entryHandler.signToken', { imei: 'd', channelId: '', areaId: 1, cuid });
    await call('game.playerHandler.entryGame', {}, tk);
    return { cuid, tk, accountId, record: () => store.text(`player-${accountId}`) };
  };
  return { store, call, visitor };
}

const TIME = '2026-1-2 3:04:05';
const info = (change) => ({ localBorderId: 1, localBadgeId: 1, localPuzzleRound: 0, localPuzzleStars: 0,
  localTotalMatches: 0, localTotalPlayingDuration: 0, localSingleScore: 0, ...change });

test('numbers, borders, badges and texts the client cannot hold are refused and store nothing', async () => {
  const { call, visitor } = setUp();
  const cases = [
    ['game.roundHandler.finishAdventureRound', { localRound: 1, localStar: 3, localScore: 1.7e308, localState: 1 }, 2116],
    ['game.roundHandler.finishAdventureRound', { localRound: 1, localStar: 3, localScore: 2 ** 31, localState: 1 }, 2116],
    ['game.activityHandler.finishActivityArcade', { score: 1e300, scoreTime: TIME }, 2116],
    ['game.activityHandler.finishActivityChallengeRound', { roundType: 1, round: 2 ** 40, score: 5, scoreTime: TIME },
      2116],
    ['game.activityHandler.finishSingleGameRound', { roundType: 1, round: 1, score: 2 ** 31, scoreTime: TIME }, 2116],
    ['game.playerHandler.updatePlayerInfo', info({ localBorderId: 2 ** 53 }), 2116],
    ['game.playerHandler.updatePlayerInfo', info({ localBorderId: 2 }), 2116],  // not owned
    ['game.playerHandler.updatePlayerInfo', info({ localBadgeId: 999 }), 2116],  // no such badge
    ['game.playerHandler.updatePlayerInfo', info({ localSingleScore: 1e39 }), 2116],
    ['game.playerHandler.updatePlayerInfo', info({ localTotalMatches: 2 ** 31 }), 2116],
    ['game.achieveHandler.updateAchieveData', { achieveId: 1, progress: 2 ** 31 }, 2116],
    ['game.playerHandler.updateUserData', { language: 2 ** 32, version: '1' }, 2116],
    ['game.playerHandler.updatePlayerName', { userName: 'a\ud800', isFree: 0 }, 2308],
    ['game.playerHandler.updatePlayerName', { userName: '\udc00b', isFree: 0 }, 2308],
    ['game.playerHandler.updatePlayerName', { userName: 'a\u0007b', isFree: 0 }, 2308],
    ['game.playerHandler.updatePlayerName', { userName: 'a\nb', isFree: 0 }, 2308],
    ['game.playerHandler.opinion', { opinionContent: 'x\u0000' }, 2308],
    ['game.playerHandler.opinion', { opinionContent: '\ud83d' }, 2308],
    ['game.playerHandler.bindingAccountPassword', { userName: 'n\udfff', userPassword: 'pw' }, 2308],
    ['game.playerHandler.updateUserData', { language: 1, version: '1\u001b' }, 2308],
  ];
  for (const [route, body, code] of cases) {
    const a = await visitor();
    const before = a.record();
    const what = `${route} ${JSON.stringify(body)}`;
    assert.strictEqual((await call(route, body, a.tk)).code, code, what);
    assert.strictEqual(a.record(), before, what);
  }
  // Within range, the same routes store what they are given.
  const a = await visitor();
  const accepted = [
    ['game.roundHandler.finishAdventureRound', { localRound: 1, localStar: 3, localScore: 2 ** 31 - 1, localState: 1 }],
    ['game.playerHandler.updatePlayerInfo', info({ localBadgeId: 3, localSingleScore: 1.5e38 })],
    ['game.playerHandler.updatePlayerName', { userName: '海星 \ud83d\ude00', isFree: 0 }],
    ['game.playerHandler.opinion', { opinionContent: 'line one\nline two\ttabbed' }],
  ];
  for (const [route, body] of accepted) assert.strictEqual((await call(route, body, a.tk)).code, 200, route);
  // A total the client could not hold is refused: the second result would take the score past 2^31 - 1.
  const second = { localRound: 2, localStar: 1, localScore: 1, localState: 1 };
  assert.strictEqual((await call('game.roundHandler.finishAdventureRound', second, a.tk)).code, 2116);
  const progress = { achieveId: 1, progress: 2 ** 31 - 1 };
  assert.strictEqual((await call('game.achieveHandler.updateAchieveData', progress, a.tk)).code, 200);
  assert.strictEqual((await call('game.achieveHandler.updateAchieveData', { ...progress, progress: 1 }, a.tk)).code,
    2116);
});

test('a recharge opens its transaction in the account and the payment registry together, or in neither', async (t) => {
  const { store, call, visitor } = setUp();
  const a = await visitor();
  const before = a.record();
  const register = payments.register;
  t.after(() => { payments.register = register; });
  payments.register = () => { throw new Error('the registry cannot be written'); };
  const open = { rechargeId: '1', giveClubId: 0, giveClubAreaId: 0 };
  assert.strictEqual((await call('game.paymentHandler.getTransIdForIOSVastrel', open, a.tk)).code, 500);
  assert.strictEqual(a.record(), before);
  payments.register = register;
  const opened = await call('game.paymentHandler.getTransIdForIOSVastrel', open, a.tk);
  assert.strictEqual(opened.code, 200);
  const owner = store.sql('SELECT account_id AS id FROM payments WHERE id = ?').get(opened.body.oursTransId);
  assert.strictEqual(owner.id, a.accountId);
  assert.ok(JSON.parse(a.record()).payments[opened.body.oursTransId]);
});

test('a rank list reads its indexed entries, not the records of every player', async () => {
  const { store, call, visitor } = setUp();
  const players = [];
  for (let i = 0; i < 5; i += 1) players.push(await visitor());
  for (const [i, p] of players.entries()) {
    await call('game.activityHandler.finishActivityArcade', { score: 100 * i, scoreTime: TIME }, p.tk);
  }
  const text = store.text.bind(store);
  let read = 0;
  store.text = (name) => { read += 1; return text(name); };
  const list = await call('game.rankHandler.getActivityArcadePlayers', {}, players[0].tk);
  assert.deepStrictEqual(list.body.roundPlayers.map((e) => e.score), [400, 300, 200, 100, 0]);
  assert.strictEqual(read, 0);
});

test('a login hashes for unknown names too, off the event loop', async (t) => {
  const { call, visitor } = setUp();
  const a = await visitor();
  await call('game.playerHandler.bindingAccountPassword', { userName: 'known', userPassword: 'pw' }, a.tk);
  const scrypt = crypto.scrypt;
  let hashes = 0;
  crypto.scrypt = (...args) => { hashes += 1; return scrypt(...args); };
  t.after(() => { crypto.scrypt = scrypt; });
  for (const [uname, upwd, code] of [['known', 'pw', 200], ['known', 'wrong', 403], ['unknown', 'pw', 403]]) {
    hashes = 0;
    let served = false;
    setImmediate(() => { served = true; });
    const reply = await call('connector.entryHandler.login', { uname, upwd }, undefined, {});
    assert.strictEqual(reply.code, code, uname);
    assert.strictEqual(hashes, 1, `${uname}: one hash`);
    assert.ok(served, `${uname}: the event loop went on while the hash ran`);
  }
});

test('wrong passwords slow their own connection and name after a few tries, nobody else', async (t) => {
  let now = 0;
  const tries = new loginTries.LoginTries({ now: () => now });
  const mine = {};
  const other = {};
  for (let i = 0; i < loginTries.FREE_TRIES; i += 1) {
    assert.strictEqual(tries.delayFor(mine, 'victim'), 0, `try ${i}`);
    tries.count(mine, 'victim', false);
  }
  const cases = [
    ['the same connection and name', mine, 'victim', true],
    ['the same connection, another name', mine, 'someone', true],
    ['another connection, the same name', other, 'victim', true],
    ['another connection and name', other, 'someone', false],
  ];
  for (const [what, connection, name, slowed] of cases) assert.strictEqual(tries.delayFor(connection, name) > 0, slowed, what);
  const first = tries.delayFor(other, 'victim');
  tries.count(other, 'victim', false);
  assert.ok(tries.delayFor(other, 'victim') > first, 'each further wrong try waits longer');
  tries.count(other, 'victim', true);
  assert.strictEqual(tries.delayFor(other, 'victim'), 0, 'the right password clears the name');
  tries.count(other, 'forgotten', false);
  for (let i = 0; i < loginTries.FREE_TRIES; i += 1) tries.count({}, 'forgotten', false);
  now += 16 * 60 * 1000;
  assert.strictEqual(tries.delayFor(other, 'forgotten'), 0, 'a name is forgotten after a quiet while');

  // The open login route waits by the shared counter; the route's other connections do not.
  const { call } = setUp();
  const slept = [];
  const sleep = loginTries.shared.sleep;
  loginTries.shared.sleep = (ms) => { slept.push(ms); return Promise.resolve(); };
  t.after(() => { loginTries.shared.sleep = sleep; });
  const attacker = {};
  for (let i = 0; i < loginTries.FREE_TRIES + 2; i += 1) {
    assert.strictEqual((await call('connector.entryHandler.login', { uname: 'guess', upwd: `${i}` }, undefined,
      attacker)).code, 403);
  }
  assert.strictEqual(slept.length, 2);
  await call('connector.entryHandler.login', { uname: 'elsewhere', upwd: 'x' }, undefined, {});
  assert.strictEqual(slept.length, 2);
});
