// The page's program hands the turn back to the browser in one place only: every call that
// unwinds the game's stack through Asyncify (handleSleep, handleAsync) in its JavaScript is in
// web_wait, the wait of idle() and pause(), or in Asyncify's own handleAsync.
//   node check_waits.mjs PROGRAM.js
import {readFileSync} from 'node:fs';

const [file] = process.argv.slice(2);
if (!file) {
  console.error('usage: check_waits.mjs PROGRAM.js');
  process.exit(2);
}
const text = readFileSync(file, 'utf8');
const allowed = new Set(['_web_wait', 'handleAsync']);
const found = [];
for (const match of text.matchAll(/Asyncify\.handle(Sleep|Async)\(/g)) {
  const before = text.slice(0, match.index);
  const functions = [...before.matchAll(/function (_\w+)\(|(\w+):function\(/g)];
  const last = functions[functions.length - 1];
  found.push(last ? last[1] || last[2] : '(top level)');
}
const others = found.filter((name) => !allowed.has(name));
if (!found.includes('_web_wait') || others.length > 0) {
  console.error(`FAILED: ${file} unwinds the game in ${others.join(', ') || 'no web_wait'}; ` +
                'only web_wait may (docs/web-host.md)');
  process.exit(1);
}
console.log(`${file}: the game yields in web_wait only`);
