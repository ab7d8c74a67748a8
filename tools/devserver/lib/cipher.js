'use strict';
// The payload cipher of request and reply envelopes: DES-CBC with PKCS#7 over
// the UTF-8 JSON text, key = the configured seven-character prefix followed by
// a random digit, IV = the configured eight-digit text; the result is the digit
// followed by standard Base64.
const crypto = require('crypto');

class PayloadCipher {
  constructor(settings) {
    this.keyPrefix = settings.text('payloadDesKeyPrefix');
    this.iv = Buffer.from(settings.text('payloadDesIV'), 'utf8');
    if (Buffer.byteLength(this.keyPrefix, 'utf8') !== 7) throw new Error('cipher: payloadDesKeyPrefix must be 7 bytes');
    if (this.iv.length !== 8) throw new Error('cipher: payloadDesIV must be 8 bytes');
    try {
      this.encryptWith('0', '{}');
    } catch (e) {
      throw new Error('cipher: DES is unavailable; run node with --openssl-legacy-provider (' + e.message + ')');
    }
  }

  key(digit) { return Buffer.from(this.keyPrefix + digit, 'utf8'); }

  encryptWith(digit, text) {
    const c = crypto.createCipheriv('des-cbc', this.key(digit), this.iv);
    return digit + Buffer.concat([c.update(Buffer.from(text, 'utf8')), c.final()]).toString('base64');
  }

  // A JSON value in, "m"/"msg" text out, with a fresh digit each time.
  seal(value) {
    return this.encryptWith(String(crypto.randomInt(10)), JSON.stringify(value));
  }

  // "m"/"msg" text in, JSON object out; throws on anything malformed.
  open(text) {
    if (typeof text !== 'string' || !/^[0-9][A-Za-z0-9+/]*={0,2}$/.test(text) || (text.length - 1) % 4 !== 0) {
      throw new Error('payload is not a digit followed by Base64');
    }
    const d = crypto.createDecipheriv('des-cbc', this.key(text[0]), this.iv);
    const plain = Buffer.concat([d.update(Buffer.from(text.slice(1), 'base64')), d.final()]).toString('utf8');
    const value = JSON.parse(plain);
    if (!value || typeof value !== 'object' || Array.isArray(value)) throw new Error('payload is not a JSON object');
    return value;
  }
}

module.exports = { PayloadCipher };
