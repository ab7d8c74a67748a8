'use strict';
// The local server's record store on a file system that runs full or holds damage.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { AccountStore, StoreError } = require('../../tools/devserver/lib/store');

function tempDir() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'devserver-store-'));
}

// node's fs, except that writes stop after `room` bytes: a short write first, then ENOSPC.
function fullDisk(room) {
  let left = room;
  return {
    ...fs,
    writeSync(fd, buffer, offset, length) {
      if (left === 0) throw Object.assign(new Error('ENOSPC: no space left on device'), { code: 'ENOSPC' });
      const n = Math.min(left, length);
      left -= n;
      return fs.writeSync(fd, buffer, offset, n);
    },
  };
}

test('a save that runs out of room fails and keeps the old record', () => {
  const dir = tempDir();
  const good = { names: Object.fromEntries(Array.from({ length: 200 }, (_, i) => [`n${i}`, i])) };
  new AccountStore(dir).save('__accounts__', good);
  for (const room of [0, 4096, 8]) {
    const store = new AccountStore(dir, { files: fullDisk(room) });
    assert.throws(() => store.save('__accounts__', { ...good, more: 'x'.repeat(9000) }), /ENOSPC/);
    assert.deepStrictEqual(new AccountStore(dir).load('__accounts__'), good);
    assert.deepStrictEqual(fs.readdirSync(dir).filter((f) => f.endsWith('.tmp')), []);
  }
});

test('a write that makes no progress fails instead of looping', () => {
  const dir = tempDir();
  const store = new AccountStore(dir, { files: { ...fs, writeSync: () => 0 } });
  assert.throws(() => store.save('a', { x: 1 }), StoreError);
  assert.deepStrictEqual(fs.readdirSync(dir), []);
});

test('a record that cannot be loaded is reported, at start and on load, never replaced by an empty one', () => {
  const cases = [
    ['not JSON', '{"names": {'],
    ['not an object', '[1, 2]'],
  ];
  for (const [what, text] of cases) {
    const dir = tempDir();
    const seen = [];
    const store = new AccountStore(dir, { onUnreadable: (e) => seen.push(e.message) });
    fs.writeFileSync(store.file('__accounts__'), text);
    fs.writeFileSync(path.join(dir, 'account-x.json.99.tmp'), 'left by a kill');
    store.check();
    assert.strictEqual(seen.length, 1, what);
    assert.deepStrictEqual(fs.readdirSync(dir).filter((f) => f.endsWith('.tmp')), [], what);
    store.load('__accounts__');
    assert.strictEqual(seen.length, 2, what);
    assert.strictEqual(fs.readFileSync(store.file('__accounts__'), 'utf8'), text, what);
  }
});

test('records round-trip and a missing record starts empty', () => {
  const store = new AccountStore(tempDir());
  assert.deepStrictEqual(store.load('player-1'), {});
  store.update('player-1', (r) => { r.money = 5; });
  assert.deepStrictEqual(store.load('player-1'), { money: 5 });
});
