'use strict';
// The rank lists of the local server, read from every account of its data
// file: each list takes one value per player that has one, best first; ties go
// to the earlier result (then to the older account), and a list holds at most 50.
const MAX_ENTRIES = 50;
const REGISTRY = '__accounts__';

// Every account's player record that exists, with its account id.
function allPlayers(store) {
  const registry = store.load(REGISTRY);
  const out = [];
  for (const entry of Object.values(registry.keys || {})) {
    const accountId = entry && entry.accountId;
    if (!Number.isInteger(accountId)) continue;
    const p = store.load(`player-${accountId}`);
    if (p.created) out.push({ accountId, p });
  }
  return out;
}

// `valueOf(p)` gives { value, at, ... } for a ranked player or null; `entryOf(player, ranked)` the reply entry.
function rank(store, valueOf, entryOf) {
  const ranked = [];
  for (const { accountId, p } of allPlayers(store)) {
    const v = valueOf(p);
    if (v) ranked.push({ accountId, p, v });
  }
  ranked.sort((a, b) => b.v.value - a.v.value || (a.v.at || 0) - (b.v.at || 0) || a.accountId - b.accountId);
  return ranked.slice(0, MAX_ENTRIES).map(({ accountId, p, v }) => entryOf(accountId, p, v));
}

// A round-list entry (RoundPlayer) of a player.
function roundPlayer(accountId, p, round, score) {
  return { round, playerId: accountId, playerName: p.name, score: Math.round(score), borderId: p.borderId,
    badgeId: p.badgeId };
}

module.exports = { rank, roundPlayer, allPlayers, MAX_ENTRIES };
