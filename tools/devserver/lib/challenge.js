'use strict';
// The challenge activity's open type, a development setting: which kinds the client may start
// (0 none, 1 classic, 2 survival, 3 arcade, 4 all). All unless the server is started with
// --challenge-open-type.
const ALL_OPEN = 4;
let current = ALL_OPEN;

function setOpenType(n) {
  if (!Number.isInteger(n) || n < 0 || n > ALL_OPEN) throw new Error('--challenge-open-type must be 0, 1, 2, 3 or 4');
  current = n;
}

function openType() { return current; }

module.exports = { ALL_OPEN, setOpenType, openType };
