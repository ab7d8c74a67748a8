'use strict';
// Kill benchmark of the local server (run by hand, not by ctest):
//   node --openssl-legacy-provider tests/devserver/bench/kill.js [--kills 200] [--clients 4]
// Starts the server on one data folder again and again; each time `clients` clients sign in to
// their accounts and write (recharge transactions opened and paid, achievement steps) until the
// server is killed with SIGKILL at a random moment. Afterwards every acknowledged change must be
// in the records, and no transaction may be half recorded: each one in an account's record has
// its row in the payment registry and each row its transaction, and an account's diamonds are its
// start plus its paid transactions. Exits 1 on the first breach.
const fs = require('fs');
const os = require('os');
const path = require('path');
const { Client, startServer, devserver } = require('./client');
const { AccountStore } = require(path.join(devserver, 'lib/store'));

function option(name, fallback) {
  const at = process.argv.indexOf(`--${name}`);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
}

const START_DIAMONDS = 10;

// Writes until the connection goes; records what was acknowledged in `acked`.
async function write(port, acked) {
  const c = new Client(port);
  try {
    await c.connect();
    await c.login(acked.cuid);
    acked.cuid = c.cuid;
    acked.accountId = c.accountId;
    for (;;) {
      const step = await c.request('game.achieveHandler.updateAchieveData', { achieveId: 1, progress: 1 });
      if (step.code === 200) acked.progress += 1;
      const open = await c.request('game.paymentHandler.getTransIdForIOSVastrel',
        { rechargeId: '1', giveClubId: 0, giveClubAreaId: 0 });
      if (open.code !== 200) continue;
      const id = open.body.oursTransId;
      acked.opened.add(id);
      const paid = await c.request('game.paymentHandler.submitAppleTransInfo',
        { appleTransInfo: `dev-receipt:${id}`, oursTransId: id, sandbox: 0 });
      if (paid.code === 200) acked.paid.add(id);
    }
  } catch (e) {
    // The server was killed: what was acknowledged so far is in `acked`.
  } finally {
    c.close();
  }
}

function breaches(store, all) {
  const out = [];
  const rows = new Map(store.sql('SELECT id, account_id AS accountId FROM payments').all().map((r) => [r.id, r.accountId]));
  const inRecords = new Set();
  for (const acked of all) {
    if (!acked.accountId) continue;
    const p = store.load(`player-${acked.accountId}`);
    const progress = p.achieveDatas && p.achieveDatas[1] ? p.achieveDatas[1].progress : 0;
    // A step taken but killed before its answer may be kept; an answered one must be.
    if (progress < acked.progress) out.push(`account ${acked.accountId}: progress ${progress} < ${acked.progress}`);
    acked.progress = progress;
    let credited = 0;
    for (const [id, t] of Object.entries(p.payments || {})) {
      inRecords.add(id);
      if (rows.get(id) !== acked.accountId) out.push(`transaction ${id} has no registry row of its account`);
      if (t.state === 'paid') credited += t.diamond;
    }
    for (const id of acked.opened) if (!(p.payments || {})[id]) out.push(`acknowledged transaction ${id} is missing`);
    for (const id of acked.paid) if (((p.payments || {})[id] || {}).state !== 'paid') out.push(`paid ${id} is not paid`);
    if (p.diamond !== START_DIAMONDS + credited) out.push(`account ${acked.accountId}: ${p.diamond} diamonds, paid ${credited}`);
  }
  for (const id of rows.keys()) if (!inRecords.has(id)) out.push(`registry row ${id} has no transaction`);
  return out;
}

function exited(child) {
  return new Promise((resolve) => {
    if (child.exitCode !== null || child.signalCode !== null) resolve();
    else child.on('exit', resolve);
  });
}

async function main() {
  const kills = option('kills', 200);
  const clients = option('clients', 4);
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'devserver-kill-'));
  const all = Array.from({ length: clients }, () => ({ cuid: undefined, progress: 0, opened: new Set(), paid: new Set() }));
  for (let k = 1; k <= kills; k += 1) {
    const server = await startServer(data);
    const writers = all.map((a) => write(server.ports.connector, a));
    await new Promise((resolve) => setTimeout(resolve, 20 + Math.random() * 200));
    server.child.kill('SIGKILL');
    await Promise.all(writers);
    await exited(server.child);
    const store = new AccountStore(data);
    const found = breaches(store, all);
    store.close();
    if (k % 25 === 0) console.error(`kill: ${k} kills, no breach`);
    if (found.length > 0) {
      console.log(JSON.stringify({ kill: k, breaches: found.slice(0, 10) }));
      process.exit(1);
    }
  }
  console.log(JSON.stringify({
    kills, clients, achievementSteps: all.reduce((n, a) => n + a.progress, 0),
    transactionsOpened: all.reduce((n, a) => n + a.opened.size, 0), paid: all.reduce((n, a) => n + a.paid.size, 0),
    breaches: 0,
  }));
}

main().catch((e) => {
  console.error(`kill: ${e.stack || e}`);
  process.exit(1);
});
