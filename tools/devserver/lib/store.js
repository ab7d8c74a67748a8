'use strict';
// Per-account state: one JSON file per account in the data folder, written
// whole and atomically (temporary file, then rename) on every save.
const fs = require('fs');
const path = require('path');
const crypto = require('crypto');

class AccountStore {
  constructor(dir) {
    this.dir = path.resolve(dir);
    fs.mkdirSync(this.dir, { recursive: true });
  }

  // Account ids come from clients: the file name is a digest, never the id itself.
  file(account) {
    const digest = crypto.createHash('sha256').update(String(account), 'utf8').digest('hex');
    return path.join(this.dir, `account-${digest}.json`);
  }

  load(account) {
    try {
      const value = JSON.parse(fs.readFileSync(this.file(account), 'utf8'));
      return value && typeof value === 'object' && !Array.isArray(value) ? value : {};
    } catch (e) {
      if (e.code !== 'ENOENT') console.error(`store: unreadable record replaced: ${e.message}`);
      return {};
    }
  }

  save(account, value) {
    const file = this.file(account);
    const tmp = `${file}.${process.pid}.tmp`;
    const fd = fs.openSync(tmp, 'w');
    try {
      fs.writeSync(fd, JSON.stringify(value, null, 1));
      fs.fsyncSync(fd);
    } finally {
      fs.closeSync(fd);
    }
    fs.renameSync(tmp, file);
  }

  // Loads, lets `change` edit the record, saves it and returns it.
  update(account, change) {
    const value = this.load(account);
    change(value);
    this.save(account, value);
    return value;
  }
}

module.exports = { AccountStore };
