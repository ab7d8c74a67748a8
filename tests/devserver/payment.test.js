'use strict';
// The payment routes of the local server: a transaction is opened for a known
// pack only, belongs to its account, answers "open" until settled, is credited
// once however often its receipt or a partner notification comes, and the test
// switches refuse, drop or hold submissions and settle or fail on a poll.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');

const devserver = path.join(__dirname, '../../tools/devserver');
const { loadSettings } = require(path.join(devserver, 'lib/settings'));
const { PayloadCipher } = require(path.join(devserver, 'lib/cipher'));
const { AccountStore } = require(path.join(devserver, 'lib/store'));
const { loadRoutes, DropConnection } = require(path.join(devserver, 'lib/routes'));
const { Dispatcher } = require(path.join(devserver, 'lib/dispatch'));
const payments = require(path.join(devserver, 'lib/payments'));

const OPEN = 'game.paymentHandler.getTransIdForIOSVastrel';
const STATE = 'game.paymentHandler.getTransState';
const SUBMIT = 'game.paymentHandler.submitAppleTransInfo';

function setUp() {
  const settings = loadSettings(path.join(__dirname, '../../assets/Settings/deployment.json'));
  const cipher = new PayloadCipher(settings);
  const store = new AccountStore(fs.mkdtempSync(path.join(os.tmpdir(), 'devserver-payment-')));
  const routes = loadRoutes(path.join(devserver, 'routes'));
  const dispatcher = new Dispatcher({ routes, cipher, store, ports: { http: 8800, gate: 0, connector: 0 } });
  const call = async (route, body, tk) => {
    const reply = await dispatcher.connector(route, { tk, m: cipher.seal(body) });
    return reply.code === 200 ? { code: 200, body: cipher.open(reply.msg) } : reply;
  };
  let device = 0;
  // A fresh visitor: its token, its record and a way to set its test switches.
  const player = async () => {
    const imei = `device-${++device}`;
    const { body: { cuid } } = await call('connector.entryHandler.visterLogin', { userIMEI: imei, channelId: '' });
    const { body: { tk, accountId } } = await call('connector.entryHandler.signToken', { imei, channelId: '', areaId: 1, cuid });
    const key = `player-${accountId}`;
    await call('game.playerHandler.entryGame', {}, tk);
    return {
      tk,
      diamonds: () => store.load(key).diamond,
      switches: (sw) => store.update(key, (p) => { p.paymentTest = sw; }),
      open: (pack = '1') => call(OPEN, { rechargeId: pack, giveClubId: 0, giveClubAreaId: 0 }, tk),
      state: (id) => call(STATE, { oursTransId: id }, tk),
      submit: (id, receipt = payments.DEV_RECEIPT + id) =>
        call(SUBMIT, { appleTransInfo: receipt, oursTransId: id, sandbox: 0 }, tk),
    };
  };
  return { store, player };
}

test('a known pack opens a transaction with a notice address; an unknown one is refused', async () => {
  const { player } = setUp();
  const a = await player();
  const opened = await a.open('3');
  assert.strictEqual(opened.code, 200);
  assert.strictEqual(opened.body.amount, 68);
  assert.strictEqual(opened.body.appId, 'diamond_680');
  assert.match(opened.body.oursTransId, /^[0-9a-f]{24}$/);
  assert.match(opened.body.noticeUrl, /^http:\/\/127\.0\.0\.1:8800\/paymentNotice\?oursTransId=[0-9a-f]+&key=[0-9a-f]+$/);
  assert.notStrictEqual((await a.open('3')).body.oursTransId, opened.body.oursTransId);
  for (const pack of ['99', '0', 'x', '-1', '1.5', '']) {
    assert.notStrictEqual((await a.open(pack)).code, 200, `pack ${JSON.stringify(pack)}`);
  }
  assert.strictEqual((await a.open('99')).code, 2107);
});

test('a receipt settles its transaction once, and only the owner may ask or submit', async () => {
  const { player } = setUp();
  const a = await player();
  const b = await player();
  const start = a.diamonds();
  const id = (await a.open('1')).body.oursTransId;
  assert.strictEqual((await a.state(id)).body.transState, 2);
  assert.strictEqual((await b.state(id)).code, 2108, 'another account asks');
  assert.strictEqual((await b.submit(id)).code, 2108, 'another account submits');
  const other = (await a.open('2')).body.oursTransId;
  for (const receipt of ['', 'abc', payments.DEV_RECEIPT, payments.DEV_RECEIPT + other, `${payments.DEV_RECEIPT}${id}x`]) {
    const refused = await a.submit(id, receipt);
    assert.strictEqual(refused.code, receipt === '' ? 400 : 2109, `receipt ${JSON.stringify(receipt)}`);
  }
  assert.strictEqual(a.diamonds(), start);
  const taken = await a.submit(id);
  assert.strictEqual(taken.code, 200);
  assert.strictEqual(taken.body.diamond, start + 60);
  assert.strictEqual((await a.submit(id)).code, 200, 'a repeat is answered with success');
  const settled = await a.state(id);
  assert.deepStrictEqual([settled.body.transState, settled.body.diamond], [0, start + 60]);
  assert.strictEqual(a.diamonds(), start + 60, 'credited once');
  assert.strictEqual((await a.state('ffff')).code, 2108);
});

test('the switches settle or fail on a poll, or keep the transaction open', async () => {
  const cases = [
    { switches: { settleAfterPolls: 3 }, states: [2, 2, 0, 0], gain: 60 },
    { switches: { failAfterPolls: 2 }, states: [2, 1, 1], gain: 0 },
    { switches: { neverSettle: true, settleAfterPolls: 1 }, states: [2, 2], gain: 60 },
    { switches: {}, states: [2, 2, 2, 2, 2], gain: 0 },
  ];
  const { player } = setUp();
  for (const c of cases) {
    const a = await player();
    a.switches(c.switches);
    const start = a.diamonds();
    const id = (await a.open('1')).body.oursTransId;
    const states = [];
    for (let i = 0; i < c.states.length; ++i) states.push((await a.state(id)).body.transState);
    assert.deepStrictEqual(states, c.states, JSON.stringify(c.switches));
    assert.strictEqual(a.diamonds(), start + c.gain, JSON.stringify(c.switches));
  }
});

test('refused submissions change nothing; dropped and held ones are taken, and a repeat credits nothing', async () => {
  const { player } = setUp();
  const a = await player();
  const start = a.diamonds();
  const id = (await a.open('1')).body.oursTransId;
  a.switches({ refuseSubmissions: 2, dropSubmissions: 1, holdSubmissions: 1 });
  assert.strictEqual((await a.submit(id)).code, 2110);
  assert.strictEqual((await a.submit(id)).code, 2110);
  assert.strictEqual(a.diamonds(), start);
  await assert.rejects(a.submit(id), DropConnection);
  assert.strictEqual(a.diamonds(), start + 60);
  const held = await Promise.race([a.submit(id), new Promise((done) => setTimeout(() => done('held'), 100))]);
  assert.strictEqual(held, 'held');
  const again = await a.submit(id);
  assert.deepStrictEqual([again.code, again.body.diamond], [200, start + 60]);
});

test('a partner notification needs its address key and settles once', async () => {
  const { store, player } = setUp();
  const a = await player();
  const start = a.diamonds();
  const opened = (await a.open('2')).body;
  const key = new URL(opened.noticeUrl).searchParams.get('key');
  const id = opened.oursTransId;
  assert.strictEqual(payments.notice(store, { oursTransId: id, key: 'x'.repeat(key.length), state: 'paid' }), 403);
  assert.strictEqual(payments.notice(store, { oursTransId: id, key: '', state: 'paid' }), 403);
  assert.strictEqual(payments.notice(store, { oursTransId: 'ffff', key, state: 'paid' }), 404);
  assert.strictEqual(a.diamonds(), start);
  assert.strictEqual(payments.notice(store, { oursTransId: id, key, state: 'paid' }), 200);
  assert.strictEqual(payments.notice(store, { oursTransId: id, key, state: 'paid' }), 200);
  assert.strictEqual(payments.notice(store, { oursTransId: id, key, state: 'failed' }), 200);
  assert.strictEqual((await a.state(id)).body.transState, 0);
  assert.strictEqual((await a.submit(id)).code, 200);
  assert.strictEqual(a.diamonds(), start + 300);
});
