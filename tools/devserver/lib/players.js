'use strict';
// Per-account player state of the local server, kept in the account's data
// file, and the player totals that game replies carry.
const plays = require('./plays');
const ads = require('./ads');
const tables = require('./tables');

// Of each consumable a new account owns this many (a development setting; 0 unless the server is
// started with --start-items).
let startItems = 0;
function setStartItems(n) { startItems = n; }
function startingItems() {
  if (startItems < 1) return {};
  return Object.fromEntries(tables.rows('ConsumeItem').map((r) => [Number(r.id), startItems]));
}

const MAX_ENERGY = 25;
const ENERGY_SECONDS = 310;  // one energy point grows back in this time

function pad(n) { return String(n).padStart(2, '0'); }
function timeText(ms) {
  const d = new Date(ms);
  return `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())} ${pad(d.getHours())}:${pad(d.getMinutes())}:${pad(d.getSeconds())}`;
}

function fresh(now) {
  return {
    created: true, name: '', round: 0, money: 500, diamond: 10, stars: 0, energy: MAX_ENERGY, energyAt: now,
    score: 0, borderId: 1, badgeId: 1, puzzleRound: 0, puzzleStars: 0, totalMatches: 0, totalPlayingDuration: 0,
    singleScore: 0, isNewPlayer: 1, language: 0, version: '', advRoundDatas: {}, puzzleRoundstars: [],
    roundStarStates: [], items: startingItems(), achieveDatas: {}, best: {}, nextMailId: 2,
    mails: [{ id: 1, sendName: 'system', title: 'welcome', content: 'a gift', state: 0, type: 0, sendTime: timeText(now),
      accessory: [{ itemId: 0, classType: 5, itemNumber: 20 }] }],
  };
}

// Loads the player of an account, lets `change` edit it and saves it; returns the player.
function update(store, accountId, change, now = Date.now()) {
  return store.update(`player-${accountId}`, (p) => {
    if (!p.created) Object.assign(p, fresh(now));
    regrow(p, now);
    plays.refresh(p, now);
    if (change) change(p);
  });
}

function regrow(p, now) {
  if (p.energy >= MAX_ENERGY) {
    p.energyAt = now;
    return;
  }
  const grown = Math.floor((now - p.energyAt) / (ENERGY_SECONDS * 1000));
  if (grown > 0) {
    p.energy = Math.min(MAX_ENERGY, p.energy + grown);
    p.energyAt += grown * ENERGY_SECONDS * 1000;
  }
}

function totals(p) {
  return {
    name: p.name, round: p.round, money: p.money, diamond: p.diamond, stars: p.stars, energy: p.energy,
    score: p.score, borderId: p.borderId, badgeId: p.badgeId, puzzleRound: p.puzzleRound, puzzleStars: p.puzzleStars,
    totalMatches: p.totalMatches, totalPlayingDuration: p.totalPlayingDuration, singleScore: p.singleScore,
    energyTime: timeText(p.energyAt), isNewPlayer: p.isNewPlayer, ...plays.totals(p), ...ads.totals(p),
  };
}

// Adds a reward to the player; returns the item as replies show it.
function grant(p, { itemId, classType, itemNumber }) {
  if (classType === 1) p.money += itemNumber;
  else if (classType === 5) p.diamond += itemNumber;
  else if (classType === 6) p.energy += itemNumber;
  else if (classType === 22) p.items[itemId] = (p.items[itemId] || 0) + itemNumber;
  return { itemId, classType, itemNumber: classType === 22 ? p.items[itemId] : itemNumber };
}

// The borders a player owns: border 1 for an account that was given none.
const DEFAULT_BORDERS = [1];
function ownedBorders(p) {
  return Array.isArray(p.borders) ? p.borders.slice() : [...DEFAULT_BORDERS];
}

function itemList(p) {
  return Object.entries(p.items).map(([id, n]) => ({ itemId: Number(id), classType: 22, itemNumber: n }));
}

module.exports = { update, totals, grant, itemList, ownedBorders, timeText, setStartItems, MAX_ENERGY };
