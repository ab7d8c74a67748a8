'use strict';
// The server list ("ServerList.txt" of a channel folder) names this server's
// own gate, whose port is chosen when it starts: the file under the root is a
// template whose {{host}}, {{gatePort}}, {{connectorPort}} and {{httpPort}}
// are filled in with the listening address as it is served.
const path = require('path');

const FILE = 'ServerList.txt';

function isServerList(file) {
  return path.basename(file) === FILE;
}

function render(text, ports) {
  const values = {
    host: '127.0.0.1',
    gatePort: String(ports.gate),
    connectorPort: String(ports.connector),
    httpPort: String(ports.http),
  };
  return text.replace(/\{\{(host|gatePort|connectorPort|httpPort)\}\}/g, (m, name) => values[name]);
}

module.exports = { isServerList, render };
