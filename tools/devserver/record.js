'use strict';
// Reads or replaces one record in a data folder of the local server, for tests and development
// (the server reads records from its database on every request, so a running server sees a
// replaced record at its next request):
//   node tools/devserver/record.js --data <state dir> --name player-<id>          prints the record
//   node tools/devserver/record.js --data <state dir> --name player-<id> --put    replaces it with
//                                                                                  the JSON on stdin
const fs = require('fs');
const path = require('path');
const { AccountStore } = require('./lib/store');

function parse(argv) {
  const out = { put: false };
  for (let i = 0; i < argv.length; i += 1) {
    if (argv[i] === '--put') out.put = true;
    else if (argv[i] === '--data' && i + 1 < argv.length) out.data = argv[++i];
    else if (argv[i] === '--name' && i + 1 < argv.length) out.name = argv[++i];
    else throw new Error(`unknown or incomplete argument ${argv[i]}`);
  }
  if (!out.data || !out.name) throw new Error('--data and --name are required');
  return out;
}

if (require.main === module) {
  try {
    const args = parse(process.argv.slice(2));
    const store = new AccountStore(path.resolve(args.data));
    if (args.put) {
      const value = JSON.parse(fs.readFileSync(0, 'utf8'));
      if (!value || typeof value !== 'object' || Array.isArray(value)) throw new Error('the record must be a JSON object');
      store.save(args.name, value);
    } else {
      process.stdout.write(`${JSON.stringify(store.load(args.name))}\n`);
    }
    store.close();
  } catch (e) {
    console.error(`record: ${e.message}`);
    process.exit(2);
  }
}
