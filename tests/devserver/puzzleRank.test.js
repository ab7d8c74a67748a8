'use strict';
// The puzzle star rank list of the local server, and the puzzle progress it keeps across a
// restart: the dispatcher, its routes and its store are made again on the same data folder.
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
const players = require(path.join(devserver, 'lib/players'));
const rank = require(path.join(devserver, 'routes/puzzleRank')).handlers;

const RANK = 'game.rankHandler.getPuzzleRoundStarsPlayers';

// A server on `dir`, as the process makes it when it starts.
function server(dir) {
  const settings = loadSettings(path.join(__dirname, '../../assets/Settings/deployment.json'));
  const cipher = new PayloadCipher(settings);
  const store = new AccountStore(dir);
  const dispatcher = new Dispatcher({ routes: loadRoutes(path.join(devserver, 'routes')), cipher, store,
    ports: { http: 0, gate: 0, connector: 0 } });
  const call = async (route, body, tk) => {
    const reply = await dispatcher.connector(route, { tk, m: cipher.seal(body) });
    return reply.code === 200 ? { code: 200, body: cipher.open(reply.msg) } : reply;
  };
  return { store, call };
}

// The visitor login of a device's first start; a later start signs in with the kept account key.
async function visitor(call, device) {
  const { body: { cuid } } = await call('connector.entryHandler.visterLogin', { userIMEI: device, channelId: '' });
  return cuid;
}
async function signIn(call, device, cuid) {
  const { body: { tk } } = await call('connector.entryHandler.signToken', { imei: device, channelId: '', areaId: 1, cuid });
  return tk;
}

const info = (round, stars) => ({ localBorderId: 1, localBadgeId: 1, localPuzzleRound: round, localPuzzleStars: stars,
  localTotalMatches: 0, localTotalPlayingDuration: 0, localSingleScore: 0 });

test('the list ranks every account by puzzle stars, then rounds passed, each entry with its "id"', () => {
  const store = new AccountStore(fs.mkdtempSync(path.join(os.tmpdir(), 'devserver-puzzle-')));
  const ctxOf = {};
  const idOf = {};
  for (const [name, round, stars] of [['a', 3, 7], ['b', 12, 30], ['c', 0, 0], ['d', 5, 7], ['e', 2, 0]]) {
    const key = accounts.newVisitorKey(store);
    const accountId = accounts.accountOfKey(store, key);
    players.update(store, accountId, (p) => Object.assign(p, { name, puzzleRound: round, puzzleStars: stars }));
    ctxOf[name] = { store, account: { accountId, key } };
    idOf[name] = accountId;
  }
  const list = rank[RANK]({}, ctxOf.c).roundPlayers;
  assert.deepStrictEqual(list.map((e) => [e.name, e.puzzleRound, e.puzzleStars]),
    [['b', 12, 30], ['d', 5, 7], ['a', 3, 7], ['e', 2, 0]], 'a player without puzzle progress is not listed');
  for (const e of list) {
    assert.strictEqual(e.id, idOf[e.name]);
    assert.strictEqual(e.playerId, undefined);
    assert.deepStrictEqual([e.borderId, e.badgeId], [1, 1]);
  }
});

test('the list asks for a login', async () => {
  const { call } = server(fs.mkdtempSync(path.join(os.tmpdir(), 'devserver-puzzle-')));
  assert.strictEqual((await call(RANK, {}, 'forged')).code, accounts.CODES.badToken);
});

test('the puzzle rounds passed and stars stay across a restart of the server', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'devserver-puzzle-'));
  let s = server(dir);
  const cuid = await visitor(s.call, 'device-1');
  let tk = await signIn(s.call, 'device-1', cuid);
  assert.strictEqual((await s.call('game.playerHandler.updatePlayerInfo', info(4, 9), tk)).code, 200);
  assert.strictEqual((await s.call('game.roundHandler.updatePuzzleRoundDatas', { starStr: '3,2,1,3' }, tk)).code, 200);
  s = server(dir);
  tk = await signIn(s.call, 'device-1', cuid);
  const { body } = await s.call('game.roundHandler.loadPuzzleRoundDatas', {}, tk);
  assert.strictEqual(body.puzzleRound, 4);
  assert.strictEqual(body.puzzleStars, 9);
  assert.deepStrictEqual(body.puzzleRoundstars, [3, 2, 1, 3]);
  const list = (await s.call(RANK, {}, tk)).body.roundPlayers;
  assert.deepStrictEqual(list.map((e) => [e.puzzleRound, e.puzzleStars]), [[4, 9]]);
});
