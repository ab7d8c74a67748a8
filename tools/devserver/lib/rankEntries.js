'use strict';
// The rank-list entries a player record holds: one per list the player stands in, keyed by the
// list's name ("round-<id>", "stars", "arcade", "challenge-<kind>", "memory", "single-<kind>",
// "puzzle"). The store keeps them as rows beside the record, so a rank list is one indexed query.
// Each entry is { value, at, round, score }: the list is ordered by value (highest first), then by
// `at` (the earlier result first), then by the older account.

// Stars weigh above any number of puzzle rounds passed.
const PUZZLE_ROUND_WEIGHT = 1e-6;
// The memory list orders by the last round passed, then by score.
const MEMORY_ROUND_WEIGHT = 1e9;

// The best score of a kind over its rounds among the `best` keys "<prefix>-<kind>-<round>",
// { value, round }, or null. `laterRoundWins` breaks a tie towards the higher round.
function bestOf(p, prefix, kind, laterRoundWins) {
  let best = null;
  const pattern = new RegExp(`^${prefix}-(\\d+)-(-?\\d+)$`);
  for (const [key, score] of Object.entries(p.best || {})) {
    const m = pattern.exec(key);
    if (!m || Number(m[1]) !== kind || typeof score !== 'number') continue;
    const round = Number(m[2]);
    if (!best || score > best.value || (laterRoundWins && score === best.value && round > best.round)) {
      best = { value: score, round };
    }
  }
  return best;
}

function entry(value, { at = 0, round = 0, score = value } = {}) {
  return { value, at, round, score };
}

// Map of list name -> entry for a player record (none for a record without a player).
function entriesOf(p) {
  const out = new Map();
  if (!p || !p.created) return out;
  for (const [key, r] of Object.entries(p.advRoundDatas || {})) {
    if (r && typeof r.score === 'number') {
      out.set(`round-${key}`, entry(r.score, { at: typeof r.at === 'number' ? r.at : 0, round: Number(key) }));
    }
  }
  if (p.stars > 0) out.set('stars', entry(p.stars, { round: p.round }));
  if (p.best && typeof p.best.arcade === 'number') out.set('arcade', entry(p.best.arcade));
  for (const kind of [1, 2, 3]) {
    const challenge = bestOf(p, 'challenge', kind, false);
    if (challenge) out.set(`challenge-${kind}`, entry(challenge.value, { round: challenge.round }));
    const single = bestOf(p, 'single', kind, true);
    if (single) out.set(`single-${kind}`, entry(single.value, { round: single.round }));
  }
  const m = p.memory;
  if (m && m.round > 0) out.set('memory', entry(m.round * MEMORY_ROUND_WEIGHT + m.score, { round: m.round, score: m.score }));
  const round = p.puzzleRound > 0 ? p.puzzleRound : 0;
  const stars = p.puzzleStars > 0 ? p.puzzleStars : 0;
  if (round > 0 || stars > 0) out.set('puzzle', entry(stars + round * PUZZLE_ROUND_WEIGHT, { round, score: stars }));
  return out;
}

// What the rank lists show of a player beside its entry.
function cardOf(p) {
  if (!p || !p.created) return null;
  return {
    name: typeof p.name === 'string' ? p.name : '', borderId: p.borderId, badgeId: p.badgeId, stars: p.stars,
    round: p.round, puzzleRound: p.puzzleRound, puzzleStars: p.puzzleStars,
  };
}

module.exports = { entriesOf, cardOf, bestOf };
