'use strict';
// The rank lists of the local server, read from the store's rank entries (lib/rankEntries.js):
// each list takes one value per player that has one, best first; ties go to the earlier result
// (then to the older account), and a list holds at most 50.
const MAX_ENTRIES = 50;

// The reply entries of the list `list`: `entryOf(accountId, card, entry)` makes one from the
// player's card (name, border, badge, stars, rounds) and its rank entry ({ value, round, score }).
function rank(store, list, entryOf) {
  return store.top(list, MAX_ENTRIES).map((r) => entryOf(r.accountId, r.card, r));
}

// A round-list entry (RoundPlayer) of a player.
function roundPlayer(accountId, p, round, score) {
  return { round, playerId: accountId, playerName: p.name, score: Math.round(score), borderId: p.borderId,
    badgeId: p.badgeId };
}

module.exports = { rank, roundPlayer, MAX_ENTRIES };
