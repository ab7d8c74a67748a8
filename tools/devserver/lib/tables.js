'use strict';
// The game's plain table sources (assets/TableSources/Tables), read as the
// client reads them once built: a header row of column names, a row of
// captions, then one row per record, tab-separated. Tables are read once and
// kept; rows are objects of column name to text.
const fs = require('fs');
const path = require('path');

const root = path.join(__dirname, '../../../assets/TableSources/Tables');
const cache = new Map();

// The rows of a table by its name under Tables ("ClassicRoundBig", "Round/ClassicRound3"); a name
// that leaves the folder or names no table gives none.
function rows(name) {
  if (cache.has(name)) return cache.get(name);
  const file = path.resolve(root, `${name}.txt`);
  let out = [];
  if (file.startsWith(root + path.sep)) {
    try {
      const [header, , ...lines] = fs.readFileSync(file, 'utf8').split(/\r?\n/);
      const columns = header.split('\t');
      out = lines.filter((l) => l.trim() !== '').map((l) => {
        const cells = l.split('\t');
        return Object.fromEntries(columns.map((c, i) => [c, cells[i] === undefined ? '' : cells[i]]));
      });
    } catch (e) {
      if (e.code !== 'ENOENT') console.error(`tables: ${name}: ${e.message}`);
    }
  }
  cache.set(name, out);
  return out;
}

function byId(name, id) {
  return rows(name).find((r) => Number(r.id) === id) || null;
}

// The well-formed entries of a reward group's "classType,itemId,itemNumber;..." text (ItemGroup).
function groupItems(groupId) {
  const group = byId('ItemGroup', groupId);
  if (!group) return [];
  return String(group.contexts).split(';').map((e) => e.split(','))
    .filter((parts) => parts.length === 3 && parts.every((x) => /^-?\d+$/.test(x.trim())))
    .map(([classType, itemId, itemNumber]) => ({
      classType: Number(classType), itemId: Number(itemId), itemNumber: Number(itemNumber),
    }));
}

module.exports = { rows, byId, groupItems };
