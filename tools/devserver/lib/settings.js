'use strict';
// Deployment settings shared with the client: one JSON file of texts.
const fs = require('fs');

function loadSettings(file) {
  let values;
  try {
    values = JSON.parse(fs.readFileSync(file, 'utf8'));
  } catch (e) {
    throw new Error(`settings: cannot read ${file}: ${e.message}`);
  }
  if (!values || typeof values !== 'object' || Array.isArray(values)) {
    throw new Error(`settings: ${file} is not a JSON object`);
  }
  return {
    file,
    text(key) {
      if (typeof values[key] !== 'string') throw new Error(`settings: "${key}" is missing from ${file}`);
      return values[key];
    },
  };
}

module.exports = { loadSettings };
