'use strict';
// Wrong passwords on the open login route, counted per connection and per account name. After
// FREE_TRIES wrong ones, each further login on that connection or for that name waits before it
// is checked: BASE_DELAY_MS, doubling with every further wrong one, at most MAX_DELAY_MS. The
// wait is a timer, so every other connection and name is served meanwhile. A right password
// clears its name's count; a name's count is forgotten FORGET_MS after its last wrong try, and
// at most MAX_NAMES names are remembered (the oldest go first).
const FREE_TRIES = 5;
const BASE_DELAY_MS = 250;
const MAX_DELAY_MS = 8000;
const FORGET_MS = 15 * 60 * 1000;
const MAX_NAMES = 10000;

class LoginTries {
  constructor({ now = Date.now, sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms)) } = {}) {
    this.now = now;
    this.sleep = sleep;
    this.byConnection = new WeakMap();
    this.byName = new Map();
  }

  static delayAfter(wrong) {
    if (wrong < FREE_TRIES) return 0;
    return Math.min(MAX_DELAY_MS, BASE_DELAY_MS * 2 ** Math.min(wrong - FREE_TRIES, 16));
  }

  wrongOfName(name) {
    const e = this.byName.get(name);
    if (!e) return 0;
    if (this.now() - e.at > FORGET_MS) {
      this.byName.delete(name);
      return 0;
    }
    return e.wrong;
  }

  // How long a login on `connection` for `name` waits before it is checked.
  delayFor(connection, name) {
    const own = connection && typeof connection === 'object' ? this.byConnection.get(connection) || 0 : 0;
    return Math.max(LoginTries.delayAfter(own), LoginTries.delayAfter(this.wrongOfName(name)));
  }

  async wait(connection, name) {
    const ms = this.delayFor(connection, name);
    if (ms > 0) await this.sleep(ms);
  }

  // Counts the outcome of a checked login.
  count(connection, name, right) {
    if (right) {
      this.byName.delete(name);
      return;
    }
    if (connection && typeof connection === 'object') {
      this.byConnection.set(connection, (this.byConnection.get(connection) || 0) + 1);
    }
    const wrong = this.wrongOfName(name) + 1;
    this.byName.delete(name);
    this.byName.set(name, { wrong, at: this.now() });
    if (this.byName.size > MAX_NAMES) this.byName.delete(this.byName.keys().next().value);
  }
}

// The server's one counter; tests make their own.
const shared = new LoginTries();

module.exports = {
  LoginTries, FREE_TRIES, wait: (c, n) => shared.wait(c, n), count: (c, n, r) => shared.count(c, n, r), shared,
};
