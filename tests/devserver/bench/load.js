'use strict';
// Load benchmark of the local server (run by hand, not by ctest; it reports figures rather than
// asserting times):
//   node --openssl-legacy-provider tests/devserver/bench/load.js [--clients 200] [--requests 40] [--crowd 1000]
// Phase one: `clients` scripted clients at once, each logging in (visitor login, token, entry) and
// then playing `requests` requests one after another (achievement steps, adventure results,
// arcade scores, a rank list); it prints requests per second and latency percentiles. After it,
// every account's record must equal what its client was acknowledged. Phase two: `crowd` clients
// log in all at once; none may be closed unanswered. Exits 1 when a record or an answer is missing.
const fs = require('fs');
const os = require('os');
const path = require('path');
const { Client, startServer, percentile, devserver } = require('./client');
const { AccountStore } = require(path.join(devserver, 'lib/store'));

function option(name, fallback) {
  const at = process.argv.indexOf(`--${name}`);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
}

const TIME = '2026-1-2 3:04:05';
const progress = { loggedIn: 0, done: 0 };
let running = null;  // the server under load

// One player: logs in, plays, and keeps what the server acknowledged.
async function play(port, requests, latencies) {
  const c = new Client(port);
  await c.connect();
  const timed = async (route, body) => {
    const r = await c.request(route, body);
    latencies.push(r.ms);
    return r;
  };
  const v = await timed('connector.entryHandler.visterLogin', { userIMEI: 'bench', channelId: '' });
  const s = await timed('connector.entryHandler.signToken', { imei: 'bench', channelId: '', areaId: 1, cuid: v.body.cuid });
  c.tk = s.body.tk;
  await timed('game.playerHandler.entryGame', {});
  progress.loggedIn += 1;
  const acked = { accountId: s.body.accountId, progress: 0, rounds: new Map(), arcade: undefined };
  for (let i = 0; i < requests; i += 1) {
    const kind = i % 4;
    if (kind === 0) {
      const r = await timed('game.achieveHandler.updateAchieveData', { achieveId: 1, progress: 1 });
      if (r.code === 200) acked.progress += 1;
    } else if (kind === 1) {
      const round = acked.rounds.size + 1;
      const r = await timed('game.roundHandler.finishAdventureRound',
        { localRound: round, localStar: 2, localScore: 100 + round, localState: 1 });
      if (r.code === 200) acked.rounds.set(round, 100 + round);
    } else if (kind === 2) {
      const r = await timed('game.activityHandler.finishActivityArcade', { score: 10 * i, scoreTime: TIME });
      if (r.code === 200) acked.arcade = Math.max(acked.arcade ?? 0, 10 * i);
    } else {
      await timed('game.rankHandler.getTopStarsRoundPlayers', {});
    }
  }
  c.close();
  progress.done += 1;
  return acked;
}

// The differences between an account's record and what its client was acknowledged.
function mismatches(store, acked) {
  const p = store.load(`player-${acked.accountId}`);
  const out = [];
  const progress = p.achieveDatas && p.achieveDatas[1] ? p.achieveDatas[1].progress : 0;
  if (progress !== acked.progress) out.push(`progress ${progress} != ${acked.progress}`);
  const rounds = p.advRoundDatas || {};
  if (Object.keys(rounds).length !== acked.rounds.size) out.push(`${Object.keys(rounds).length} rounds != ${acked.rounds.size}`);
  for (const [round, score] of acked.rounds) if (!rounds[round] || rounds[round].score !== score) out.push(`round ${round}`);
  if ((p.best || {}).arcade !== acked.arcade) out.push(`arcade ${(p.best || {}).arcade} != ${acked.arcade}`);
  return out.map((m) => `account ${acked.accountId}: ${m}`);
}

async function crowd(port, n) {
  const clients = Array.from({ length: n }, () => new Client(port));
  const began = Date.now();
  const outcomes = await Promise.allSettled(clients.map(async (c) => {
    await c.connect();
    await c.login();
    const e = await c.request('game.playerHandler.entryGame', {});
    if (e.code !== 200) throw new Error(`entry answered ${e.code}`);
  }));
  const failed = outcomes.filter((o) => o.status === 'rejected');
  for (const c of clients) c.close();
  return { loggedIn: n - failed.length, failed: failed.length, seconds: (Date.now() - began) / 1000,
    reasons: [...new Set(failed.map((f) => f.reason.message))].slice(0, 5) };
}

async function main() {
  const clients = option('clients', 200);
  const requests = option('requests', 40);
  const crowdSize = option('crowd', 1000);
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'devserver-load-'));
  const server = await startServer(data);
  running = server;
  let failed = false;
  try {
    const latencies = [];
    const began = process.hrtime.bigint();
    const acked = await Promise.all(Array.from({ length: clients }, () => play(server.ports.connector, requests, latencies)));
    const seconds = Number(process.hrtime.bigint() - began) / 1e9;
    latencies.sort((a, b) => a - b);
    const store = new AccountStore(data);
    const wrong = acked.flatMap((a) => mismatches(store, a));
    store.close();
    const total = latencies.length;
    console.log(JSON.stringify({
      phase: 'play', clients, requestsPerClient: requests + 3, requests: total, seconds: +seconds.toFixed(2),
      requestsPerSecond: Math.round(total / seconds), p50ms: +percentile(latencies, 50).toFixed(1),
      p99ms: +percentile(latencies, 99).toFixed(1), maxms: +latencies[total - 1].toFixed(1),
      recordsMatching: acked.length - new Set(wrong.map((w) => w.split(':')[0])).size, recordsChecked: acked.length,
    }));
    for (const w of wrong.slice(0, 10)) console.log(`mismatch: ${w}`);
    const c = await crowd(server.ports.connector, crowdSize);
    console.log(JSON.stringify({ phase: 'crowd', clients: crowdSize, ...c }));
    failed = wrong.length > 0 || c.failed > 0;
  } finally {
    server.child.kill('SIGTERM');
  }
  process.exit(failed ? 1 : 0);
}

process.on('SIGTERM', () => {
  console.error(`load: stopped with ${progress.loggedIn} players logged in and ${progress.done} done`);
  if (running) running.child.kill('SIGKILL');
  process.exit(1);
});

main().catch((e) => {
  console.error(`load: ${e.stack || e}`);
  process.exit(1);
});
