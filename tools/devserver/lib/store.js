'use strict';
// Per-account state: one JSON file per account in the data folder, written
// whole and atomically on every save: all bytes to a temporary file, flushed
// to the disk, then renamed over the record. A save that cannot write every
// byte fails and leaves the old record and no temporary file behind.
// A record that exists but cannot be read stops the server: starting that
// account afresh would hand out its numbers and names again.
const fs = require('fs');
const path = require('path');
const crypto = require('crypto');

class StoreError extends Error {}

class AccountStore {
  // `files` is the file system layer (node's fs by default; tests pass one that fails).
  // `onUnreadable(error)` is called for a record that cannot be loaded; by default
  // it logs and stops the process.
  constructor(dir, { files = fs, onUnreadable = AccountStore.stop } = {}) {
    this.fs = files;
    this.onUnreadable = onUnreadable;
    this.dir = path.resolve(dir);
    this.fs.mkdirSync(this.dir, { recursive: true });
  }

  static stop(error) {
    console.error(`devserver: ${error.message}; stopping so that nothing is replaced`);
    process.exit(2);
  }

  // Reads every record once, so a damaged data folder stops the server at start.
  check() {
    for (const name of this.fs.readdirSync(this.dir)) {
      if (name.endsWith('.tmp')) {
        this.fs.unlinkSync(path.join(this.dir, name));
      } else if (name.startsWith('account-') && name.endsWith('.json')) {
        this.read(path.join(this.dir, name));
      }
    }
  }

  // Account ids come from clients: the file name is a digest, never the id itself.
  file(account) {
    const digest = crypto.createHash('sha256').update(String(account), 'utf8').digest('hex');
    return path.join(this.dir, `account-${digest}.json`);
  }

  read(file) {
    let text;
    try {
      text = this.fs.readFileSync(file, 'utf8');
    } catch (e) {
      if (e.code === 'ENOENT') return {};
      return this.onUnreadable(new StoreError(`store: record ${file} cannot be read: ${e.message}`)) || {};
    }
    let value;
    try {
      value = JSON.parse(text);
    } catch (e) {
      return this.onUnreadable(new StoreError(`store: record ${file} is not JSON: ${e.message}`)) || {};
    }
    if (!value || typeof value !== 'object' || Array.isArray(value)) {
      return this.onUnreadable(new StoreError(`store: record ${file} is not an object`)) || {};
    }
    return value;
  }

  load(account) {
    return this.read(this.file(account));
  }

  save(account, value) {
    const file = this.file(account);
    const tmp = `${file}.${process.pid}.tmp`;
    const bytes = Buffer.from(JSON.stringify(value, null, 1), 'utf8');
    const f = this.fs;
    let fd = null;
    try {
      fd = f.openSync(tmp, 'w', 0o600);
      for (let at = 0; at < bytes.length;) {
        const n = f.writeSync(fd, bytes, at, bytes.length - at);
        if (!(n > 0)) throw new StoreError(`store: wrote ${at} of ${bytes.length} bytes of ${file}`);
        at += n;
      }
      f.fsyncSync(fd);
      f.closeSync(fd);
      fd = null;
      f.renameSync(tmp, file);
    } catch (e) {
      if (fd !== null) {
        try {
          f.closeSync(fd);
        } catch (ignored) { /* the write already failed */ }
      }
      try {
        f.unlinkSync(tmp);
      } catch (ignored) { /* nothing was made */ }
      throw e;
    }
    // The rename itself reaches the disk with the folder.
    try {
      const dirFd = f.openSync(this.dir, 'r');
      try {
        f.fsyncSync(dirFd);
      } finally {
        f.closeSync(dirFd);
      }
    } catch (ignored) { /* a folder that cannot be flushed still holds the renamed record */ }
  }

  // Loads, lets `change` edit the record, saves it and returns it.
  update(account, change) {
    const value = this.load(account);
    change(value);
    this.save(account, value);
    return value;
  }
}

module.exports = { AccountStore, StoreError };
