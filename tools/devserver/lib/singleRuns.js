'use strict';
// The single-player runs the server keeps: the best score of each kind and round, under
// "single-<kind>-<round>" in the player's `best` (the best run of a kind over its rounds is its rank
// list's entry, lib/rankEntries.js). A test switch in the player record, `singleRunTest.refuseScores` (a list of
// scores), refuses the upload of a run with a listed score once for each time it is listed.
const { RouteError } = require('./routes');
const players = require('./players');

// The kinds of the rank list: classic, survival, arcade.
const KINDS = [1, 2, 3];
const REFUSED = 403;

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
  if (refused) throw new RouteError(REFUSED, `the run scoring ${score} is refused by the test switch`, { keep: true });
}

module.exports = { KINDS, refuseByTest };
