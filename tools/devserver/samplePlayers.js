'use strict';
// Adds a few other players to a data folder of the local server (once), so
// that the rank lists show more than the player's own entry:
//   node tools/devserver/samplePlayers.js --data <state dir>
const path = require('path');
const accounts = require('./lib/accounts');
const players = require('./lib/players');
const { AccountStore } = require('./lib/store');

// The record that marks a data folder as seeded.
const SEEDED = '__samplePlayers__';

const SAMPLES = [
  { name: '海星', round: 30, starsPerRound: 3, scoreBase: 2600, borderId: 3, badgeId: 3, arcade: 5200,
    challenge: { '1-3': 8800, '2-5': 6100, '3-2': 7300 }, memory: { round: 20006, score: 3100 } },
  { name: '小鱼', round: 14, starsPerRound: 2, scoreBase: 2100, borderId: 2, badgeId: 1, arcade: 3900,
    challenge: { '1-2': 6400, '3-1': 5200 }, memory: { round: 20004, score: 2600 } },
  { name: '珊瑚', round: 6, starsPerRound: 1, scoreBase: 1500, borderId: 1, badgeId: 2, arcade: 2100,
    challenge: { '2-1': 3300 }, memory: { round: 20004, score: 1900 } },
];

// The puzzle rounds passed and puzzle stars of the sample players that play puzzles.
const PUZZLE = { 海星: { round: 12, stars: 30 }, 小鱼: { round: 5, stars: 11 } };

// The single-player runs of the sample players: the best score by kind and round ("kind-round").
const SINGLE = { 海星: { '1-14': 96000, '2-9': 41000 }, 小鱼: { '1-8': 52000, '3-6': 30500 }, 珊瑚: { '3-3': 12000 } };

function seed(dir) {
  const store = new AccountStore(dir);
  return store.transaction(() => seedInto(store));
}

function seedInto(store) {
  if (store.load(SEEDED).added) return 0;
  for (const s of SAMPLES) {
    const key = accounts.newVisitorKey(store);
    const accountId = accounts.accountOfKey(store, key);
    players.update(store, accountId, (p) => {
      p.name = s.name;
      p.round = s.round;
      p.borderId = s.borderId;
      p.badgeId = s.badgeId;
      p.isNewPlayer = 0;
      for (let r = 1; r <= s.round; r += 1) {
        p.advRoundDatas[r] = { round: r, star: s.starsPerRound, score: s.scoreBase + 37 * r, state: 2 };
      }
      p.stars = s.round * s.starsPerRound;
      p.best.arcade = s.arcade;
      for (const [k, v] of Object.entries(s.challenge)) p.best[`challenge-${k}`] = v;
      p.memory = s.memory;
      for (const [k, v] of Object.entries(SINGLE[s.name] || {})) p.best[`single-${k}`] = v;
      if (PUZZLE[s.name]) Object.assign(p, { puzzleRound: PUZZLE[s.name].round, puzzleStars: PUZZLE[s.name].stars });
    });
  }
  store.save(SEEDED, { added: true });
  return SAMPLES.length;
}

if (require.main === module) {
  const at = process.argv.indexOf('--data');
  if (at < 0 || !process.argv[at + 1]) {
    console.error('usage: node samplePlayers.js --data <state dir>');
    process.exit(2);
  }
  console.log(`sample players added: ${seed(path.resolve(process.argv[at + 1]))}`);
}

module.exports = { seed, SAMPLES };
