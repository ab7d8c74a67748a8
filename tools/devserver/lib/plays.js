'use strict';
// The plays of the three activities: plays left and plays bought per
// activity, which return to the daily allowance and to none at local
// midnight, and the price of the next bought play.
const ALLOWANCE = { arcade: 5, challenge: 5, memory: 10 };
const BASE_PRICE = 10;
const PRICE_STEP = 10;
const PRICE_STEPS = 4;

function day(ms) {
  const d = new Date(ms);
  return `${d.getFullYear()}-${d.getMonth() + 1}-${d.getDate()}`;
}

// Sets the plays of a new local day (or of a player who has none yet).
function refresh(p, now) {
  const today = day(now);
  if (p.playsDay === today && p.plays && p.bought) return;
  p.playsDay = today;
  p.plays = { ...ALLOWANCE };
  p.bought = { arcade: 0, challenge: 0, memory: 0 };
}

function price(bought) {
  return BASE_PRICE + Math.min(Math.max(bought, 0), PRICE_STEPS) * PRICE_STEP;
}

// The play counters as the player totals carry them.
function totals(p) {
  const plays = p.plays || ALLOWANCE;
  const bought = p.bought || {};
  return {
    activityArcadeTimes: plays.arcade, activityArcadeBuyTimes: bought.arcade || 0,
    activityChallengeRoundTimes: plays.challenge, activityChallengeRoundBuyTimes: bought.challenge || 0,
    activityMemoryTimes: plays.memory, activityMemoryBuyTimes: bought.memory || 0,
  };
}

module.exports = { ALLOWANCE, refresh, price, totals };
