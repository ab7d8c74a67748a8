'use strict';
// The rewarded videos of an account: per kind (diamond, energy) the videos
// watched today and whether a started video waits for its finish. The counts
// return to none at local midnight.
const DAILY_LIMIT = 5;
// What a fully watched video grants.
const REWARD = { diamond: { classType: 5, itemId: 0, itemNumber: 10 }, energy: { classType: 6, itemId: 0, itemNumber: 5 } };

function day(ms) {
  const d = new Date(ms);
  return `${d.getFullYear()}-${d.getMonth() + 1}-${d.getDate()}`;
}

// The account's video state of today (a new local day starts with none watched).
function today(p, now = Date.now()) {
  const d = day(now);
  if (!p.ads || p.ads.day !== d) {
    p.ads = { day: d, diamond: { watched: 0, started: false }, energy: { watched: 0, started: false } };
  }
  return p.ads;
}

// The video counts as the player totals carry them.
function totals(p) {
  const ads = p.ads && p.ads.day === day(Date.now()) ? p.ads : null;
  return { diamondAdTimes: ads ? ads.diamond.watched : 0, energyAdTimes: ads ? ads.energy.watched : 0 };
}

module.exports = { DAILY_LIMIT, REWARD, today, totals };
