'use strict';
// The single-player runs the server keeps: the best score of each kind and round, under
// "single-<kind>-<round>" in the player's `best`, and the best run of a kind over its rounds for
// the rank list. A test switch in the player record, `singleRunTest.refuseScores` (a list of
// scores), refuses the upload of a run with a listed score once for each time it is listed.
const { RouteError } = require('./routes');
const players = require('./players');

// The kinds of the rank list: classic, survival, arcade.
const KINDS = [1, 2, 3];
const REFUSED = 403;

// The best run of a kind over its rounds, { value, round }, or null.
function bestRun(p, kind) {
  let best = null;
  for (const [key, score] of Object.entries(p.best || {})) {
    const m = /^single-(\d+)-(-?\d+)$/.exec(key);
    if (!m || Number(m[1]) !== kind) continue;
    const round = Number(m[2]);
    if (!best || score > best.value || (score === best.value && round > best.round)) best = { value: score, round };
  }
  return best;
}

// Refuses the upload when the test switch lists its score, taking that entry off the list.
function refuseByTest(store, accountId, score) {
  let refused = false;
  players.update(store, accountId, (p) => {
    const list = p.singleRunTest && Array.isArray(p.singleRunTest.refuseScores) ? p.singleRunTest.refuseScores : [];
    const at = list.indexOf(score);
    if (at < 0) return;
    list.splice(at, 1);
    refused = true;
  });
  if (refused) throw new RouteError(REFUSED, `the run scoring ${score} is refused by the test switch`);
}

module.exports = { KINDS, bestRun, refuseByTest };
