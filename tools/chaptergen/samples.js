'use strict';
// Writes the sample rounds of the chapter of rounds 100 to 149 into
// assets/TableSources/Tables: one round per round type (and two showcase
// rounds) in Round/ClassicRound11.txt, their present-caps, specified-caps and
// specified-positions tables, the chapter row 11 of ClassicRoundBig.txt, and
// the copies of the memory and arcade samples as the first rounds of the
// activity chapters 1001 (from round 20001) and 1002 (from round 20021), whose
// ranges are set to the rounds their tables hold.
// Usage: node tools/chaptergen/samples.js
const fs = require('fs');
const path = require('path');

const tables = path.join(__dirname, '../../assets/TableSources/Tables');
const roundHeader = [
  'id\treachParameter1\treachParameter2\tsteps\tbonusPr\tstar1\tstar2\tstar3\tcapType\tpetCapPositions\troundType\tspecialMode\toutputGroupitemLevelId\tpresentCapPath\tspecifiedCapsPath\tspecifiedPositionsPath\thelpId\tcnMemo\tmemo',
  '关卡\t目标1\t目标2\t步数\t奖励概率\t一星\t二星\t三星\t棋子\t宠物位置\t类型\t特殊模式\t产出组\t出现棋子表\t指定棋子表\t指定位置表\t帮助\t中文说明\t说明',
];

// Fixed cells for given pieces and items, in the upper rows (x + y odd).
const cells = [[1, 6], [3, 8], [5, 10], [6, 7], [2, 9], [4, 11], [0, 7], [7, 8], [2, 5], [5, 6], [3, 12], [6, 11]];

const rounds = [];
function round(id, type, reach, steps, extra = {}) {
  rounds.push({ id, type, reach, steps, ...extra });
}
const givenPieces = (kind, count, colour = kind) => cells.slice(0, count).map(([x, y]) => [kind, colour, x, y]);
const items = (itemType, count, from = 0) => cells.slice(from, from + count).map(([x, y]) => [itemType, x, y]);

round(100, 0, '40', 20, { memo: ['消除40个棋子', 'Remove 40 caps'] });
round(101, 1, '101,12|102,12', 20, { memo: ['消除指定棋子', 'Remove the given caps'] });
round(102, 2, '20', 0, { present: 'Round/PresentCaps6', memo: ['记忆配对', 'Pair the caps from memory'] });
round(103, 3, '0', 25, { pets: '2,3|5,8', memo: ['让两个角色相遇', 'Bring the two together'] });
round(104, 4, '0', 20, { bonusPr: 0.3, memo: ['收集字母', 'Collect the letters'] });
round(105, 5, '8', 25, { positions: items(1, 8), memo: ['打碎冰块', 'Break the ice'] });
round(106, 6, '201,4', 25, {
  caps: givenPieces(201, 4), helpId: 'BoardHelpGrey201', memo: ['消除灰色棋子', 'Remove the grey caps'] });
round(107, 7, '10', 25, { memo: ['收集金币', 'Collect the coins'] });
round(108, 8, '6', 25, { positions: items(2, 6), specialMode: 3, memo: ['打开锁', 'Open the locks'] });
round(109, 9, '5', 25, { positions: items(3, 5), specialMode: 4, memo: ['打开锁帽', 'Open the lock caps'] });
round(110, 10, '203,4', 25, {
  caps: [...givenPieces(203, 2, 100), ...cells.slice(2, 4).map(([x, y]) => [203, 101, x, y])],
  memo: ['消除黑星', 'Remove the black stars'] });
round(111, 11, '3', 25, { positions: items(5, 3), memo: ['打开三层锁', 'Open the three-layer locks'] });
round(112, 12, '20', 0, { present: 'Round/PresentCaps6', memo: ['限时记忆', 'Pair the caps against the clock'] });
round(113, 13, '0', 0, { bonusPr: 0.3, memo: ['限时挑战', 'Score against the clock'] });
const blackGoals = [[14, '206,2'], [15, '204,3'], [16, '208,2'], [17, '205,2'], [18, '207,2'], [19, '209,2']];
for (const [type, reach] of blackGoals) {
  const [kind, count] = reach.split(',').map(Number);
  round(100 + type, type, reach, 30, { caps: givenPieces(kind, count), memo: ['消除指定棋子', 'Remove the given caps'] });
}
const randomGoals = [[20, '201,4'], [21, '203,4'], [22, '206,2'], [23, '204,3'], [24, '208,2'], [25, '205,2'],
  [26, '207,2'], [27, '209,2']];
for (const [type, reach] of randomGoals) round(100 + type, type, reach, 30, { memo: ['消除指定棋子', 'Remove the given caps'] });
round(128, 28, '8', 25, { memo: ['打碎冰块', 'Break the ice'] });
round(129, 29, '6', 25, { specialMode: 1, memo: ['打开锁', 'Open the locks'] });
round(130, 30, '5', 25, { specialMode: 2, memo: ['打开锁帽', 'Open the lock caps'] });
round(131, 31, '3', 25, { positions: items(1, 2), memo: ['打开三层锁', 'Open the three-layer locks'] });
round(132, 32, '0', 20, { caps: givenPieces(202, 2), specialMode: 5, memo: ['躲开黑客', 'Keep away from the hackers'] });
round(133, 33, '0', 25, { memo: ['消除指定棋子', 'Remove the given caps'] });
for (const [type, reach] of [[34, '210,2'], [35, '211,2'], [36, '212,2']])
  round(100 + type, type, reach, 30, { memo: ['消除指定棋子', 'Remove the given caps'] });
round(140, 0, '40', 25, {
  present: 'Round/PresentCaps140',
  caps: [[300, 200], [301, 200], [302, 200], [303, 200], [304, 102], [305, 103], [306, 104], [200, 200], [202, 202],
    [203, 100], [205, 205], [210, 210]].map(([kind, colour], i) => [kind, colour, ...cells[i]]),
  memo: ['特殊棋子', 'Special caps'] });
round(141, 0, '40', 25, {
  positions: [1, 2, 3, 4, 5].map((t, i) => [t, ...cells[i]]), memo: ['棋盘道具', 'Board items'] });
// The rest of the chapter: plain rounds, so that the chapter holds every round of its range.
for (let id = 100; id <= 149; id++)
  if (!rounds.some((r) => r.id === id)) round(id, 0, '40', 22, { memo: ['消除40个棋子', 'Remove 40 caps'] });
rounds.sort((a, b) => a.id - b.id);

// Star thresholds: a round won is worth one star; the round end adds 1000 points per step left,
// so two and three stars ask for a quarter and a half of the steps to be left over. Rounds
// without steps (memory, arcade) score their batches only.
function stars(r) {
  if (r.steps === 0) return [100, 300, 600];
  return [100, 250 * r.steps, 500 * r.steps];
}

function table(header, names, rows) {
  return `${header}\n${names}\n${rows.map((r) => r.join('\t')).join('\n')}\n`;
}

function write(name, text) {
  fs.writeFileSync(path.join(tables, `${name}.txt`), text);
}

function roundLine(r, id = r.id) {
  const capsPath = r.caps ? `Round/SpecifiedCaps${r.id}` : '0';
  const positionsPath = r.positions ? `Round/SpecifiedPositions${r.id}` : '0';
  return [id, r.reach, 0, r.steps, r.bonusPr ?? 0.1, ...stars(r), 0, r.pets ?? '0', r.type, r.specialMode ?? 0, 0,
    r.present ?? 'Round/PresentCaps5', capsPath, positionsPath, r.helpId ?? '0', ...r.memo].join('\t');
}

function main() {
  write('Round/ClassicRound11', `${roundHeader.join('\n')}\n${rounds.map((r) => roundLine(r)).join('\n')}\n`);
  write('Round/PresentCaps5', table('id\tcapType\tprMol', '编号\t棋子\t权重', [100, 101, 102, 103, 104].map((k, i) => [i + 1, k, 1])));
  write('Round/PresentCaps140', table('id\tcapType\tprMol', '编号\t棋子\t权重',
    [100, 101, 102, 103, 104, 300, 301, 302, 303, 304, 305, 306].map((k, i) => [i + 1, k, k >= 300 ? 0.05 : 1])));
  for (const r of rounds) {
    if (r.caps)
      write(`Round/SpecifiedCaps${r.id}`, table('id\tcapType\tcapColor\tposX\tposY', '编号\t棋子\t颜色\t列\t行',
        r.caps.map((c, i) => [i + 1, ...c])));
    if (r.positions)
      write(`Round/SpecifiedPositions${r.id}`, table('id\troundItemType\tposX\tposY', '编号\t道具\t列\t行',
        r.positions.map((p, i) => [i + 1, ...p])));
  }

  // The chapter row of rounds 100 to 149, after chapter 10; the activity chapters' ranges.
  const bigFile = path.join(tables, 'ClassicRoundBig.txt');
  let rows = fs.readFileSync(bigFile, 'utf8').split('\n').filter((l) => l !== '');
  rows = rows.filter((l) => l.split('\t')[0] !== '11');
  const after = rows.findIndex((l) => l.split('\t')[0] === '10');
  rows.splice(after + 1, 0, ['11', '1', '100', '149', 'Round/ClassicRound11', '1'].join('\t'));

  // The activity tables: the sample first, then the rounds they held, numbered on.
  const activity = (name, sampleId, firstId) => {
    const file = path.join(tables, `Round/${name}.txt`);
    const lines = fs.readFileSync(file, 'utf8').split('\n').filter((l) => l !== '');
    const sample = rounds.find((r) => r.id === sampleId);
    const kept = lines.slice(2).filter((l) => Number(l.split('\t')[0]) !== firstId);
    const body = [roundLine(sample, firstId)];
    kept.forEach((l, i) => body.push([firstId + 1 + i, ...l.split('\t').slice(1)].join('\t')));
    fs.writeFileSync(file, `${lines[0]}\n${lines[1]}\n${body.join('\n')}\n`);
    return firstId + body.length - 1;
  };
  const memoryEnd = activity('ActivityMemoryRound', 112, 20001);
  const arcadeEnd = activity('ActivityArcadeRound', 113, 20021);
  rows = rows.map((l) => {
    const c = l.split('\t');
    if (c[0] === '1001') return ['1001', c[1], '20001', memoryEnd, c[4], c[5]].join('\t');
    if (c[0] === '1002') return ['1002', c[1], '20021', arcadeEnd, c[4], c[5]].join('\t');
    return l;
  });
  fs.writeFileSync(bigFile, `${rows.join('\n')}\n`);
}

main();
