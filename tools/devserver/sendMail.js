'use strict';
// Puts a mail into an account's mailbox in a data folder of the local server
// (the server reads the account's record from its database on every request, so a
// running server shows it at the next mailbox fetch):
//   node tools/devserver/sendMail.js --data <state dir> --account <id> [--title T] [--content C]
//        [--from NAME] [--accessory classType,itemId,number]... [--rank N]
// --rank N writes the rank notice the client renders: its text with the rank between two '%'.
const path = require('path');
const players = require('./lib/players');
const { AccountStore } = require('./lib/store');

const RANK_NOTICE = '恭喜您获得了第{0}名';

function parse(argv) {
  const out = { accessory: [] };
  for (let i = 0; i < argv.length; i += 2) {
    const key = argv[i];
    const value = argv[i + 1];
    if (value === undefined) throw new Error(`${key} needs a value`);
    if (key === '--data') out.data = value;
    else if (key === '--account') out.account = Number(value);
    else if (key === '--title') out.title = value;
    else if (key === '--content') out.content = value;
    else if (key === '--from') out.from = value;
    else if (key === '--rank') out.rank = Number(value);
    else if (key === '--accessory') {
      const parts = value.split(',').map(Number);
      if (parts.length !== 3 || !parts.every(Number.isInteger)) throw new Error(`--accessory ${value}: classType,itemId,number`);
      out.accessory.push({ classType: parts[0], itemId: parts[1], itemNumber: parts[2] });
    } else throw new Error(`unknown argument ${key}`);
  }
  if (!out.data || !Number.isInteger(out.account) || out.account <= 0) throw new Error('--data and --account are required');
  if (out.rank !== undefined && (!Number.isInteger(out.rank) || out.rank <= 0)) throw new Error('--rank must be a positive whole number');
  return out;
}

// Adds the mail; returns its id.
function send(dir, { account, title, content, from, accessory, rank }) {
  const store = new AccountStore(dir);
  let id = 0;
  players.update(store, account, (p) => {
    id = p.nextMailId || 1;
    p.nextMailId = id + 1;
    const text = rank !== undefined ? `${content || ''}${RANK_NOTICE}%${rank}%` : content || '';
    p.mails.push({
      id, sendName: from || 'system', title: title || (rank !== undefined ? '排行奖励' : 'mail'), content: text,
      state: 0, type: 0, sendTime: players.timeText(Date.now()), accessory: accessory || [],
    });
  });
  return id;
}

if (require.main === module) {
  try {
    const args = parse(process.argv.slice(2));
    console.log(`mail ${send(path.resolve(args.data), args)} sent to account ${args.account}`);
  } catch (e) {
    console.error(`sendMail: ${e.message}`);
    process.exit(2);
  }
}

module.exports = { send, RANK_NOTICE };
