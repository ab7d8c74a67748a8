'use strict';
// Writes the sample adventure chapters into assets/TableSources/Tables: the
// chapter rows of ClassicRoundBig.txt (kept: chapters 1 and 2, the chapter of
// rounds 100 to 149 and the activity rows 1001 and 1002) and one round table
// per generated chapter, Round/ClassicRound<chapter id>.txt. The rounds are
// made from a few round patterns. Usage: node tools/chaptergen/chapters.js
const fs = require('fs');
const path = require('path');

const tables = path.join(__dirname, '../../assets/TableSources/Tables');
const MAX_ROUND = 1600;

// Chapters in table order: [id, startRound, endRound]; 'keep' rows are taken from the table as it stands.
function plan() {
  const out = [];
  for (let c = 0; c < 8; c++) out.push([3 + c, 21 + 10 * c, Math.min(30 + 10 * c, 99)]);
  out.push('kept 100..149');
  let id = 12;
  for (let start = 150; start <= MAX_ROUND; start += 18, id++) {
    const end = id === 90 ? MAX_ROUND : Math.min(start + 17, MAX_ROUND);
    out.push([id, start, end]);
    if (end === MAX_ROUND) break;
  }
  return out;
}

const patterns = [
  { reach: 30, steps: 20, stars: [2000, 4000, 6000] },
  { reach: 40, steps: 22, stars: [3000, 6000, 9000] },
  { reach: 50, steps: 24, stars: [4000, 8000, 12000] },
  { reach: 60, steps: 26, stars: [5000, 10000, 15000] },
];

const roundHeader = [
  'id\treachParameter1\treachParameter2\tsteps\tbonusPr\tstar1\tstar2\tstar3\tcapType\tpetCapPositions\troundType\tspecialMode\toutputGroupitemLevelId\tpresentCapPath\tspecifiedCapsPath\tspecifiedPositionsPath\thelpId\tcnMemo\tmemo',
  '关卡\t目标1\t目标2\t步数\t奖励概率\t一星\t二星\t三星\t棋子\t宠物位置\t类型\t特殊模式\t产出组\t出现棋子表\t指定棋子表\t指定位置表\t帮助\t中文说明\t说明',
].join('\n');

function roundRow(round) {
  const p = patterns[round % patterns.length];
  const cap = 100 + (round % 7);
  return [round, p.reach, 0, p.steps, 0.05, ...p.stars, cap, 0, 0, 0, 1, 'Round/PresentCaps6', 0, 0, 0,
    '消除%d个棋子', 'Remove %d caps'].join('\t');
}

function main() {
  const bigFile = path.join(tables, 'ClassicRoundBig.txt');
  const lines = fs.readFileSync(bigFile, 'utf8').split('\n').filter((l) => l !== '');
  const [header, names, ...rows] = lines;
  const byStart = new Map(rows.map((r) => [Number(r.split('\t')[2]), r]));
  const activity = rows.filter((r) => Number(r.split('\t')[0]) >= 1000);
  const out = [header, names, byStart.get(1), byStart.get(11)];
  for (const entry of plan()) {
    if (typeof entry === 'string') {
      if (byStart.has(100)) out.push(byStart.get(100));
      continue;
    }
    const [id, start, end] = entry;
    const roundPath = `Round/ClassicRound${id}`;
    const open = start < 1000 ? 1 : 0;
    out.push([id, ((id - 1) % 10) + 1, start, end, roundPath, open].join('\t'));
    const body = [];
    for (let r = start; r <= end; r++) body.push(roundRow(r));
    fs.writeFileSync(path.join(tables, `${roundPath}.txt`), `${roundHeader}\n${body.join('\n')}\n`);
  }
  out.push(...activity);
  fs.writeFileSync(bigFile, `${out.join('\n')}\n`);
}

main();
