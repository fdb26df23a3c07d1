// The script host built for the web toolchain, run under node, against the table of scenarios:
// for every script of tests/scenarios it must exit as GOLDEN_DIR/NAME.golden says and write
// the same files, each byte for byte as the golden hashes say, except the screenshots: those
// come from a PNG encoder of its own (there is no libpng for the web), so their decoded pixels
// are compared with those of the native script host's screenshots of the same run.
//   node compare_script_hosts.mjs NATIVE_PROGRAM WEB_SCRIPT_HOST.js ARTWORK_DIR GOLDEN_DIR [NAME...]
// GOLDEN_DIR is the program's folder of golden files (tests/golden for game-ega).
import {execFile} from 'node:child_process';
import {createHash} from 'node:crypto';
import {mkdtempSync, readdirSync, readFileSync, rmSync} from 'node:fs';
import {cpus, tmpdir} from 'node:os';
import {basename, dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

import {decodePng, pictureDifference} from '../../harness/web/png.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const scenarios = resolve(here, '../scenarios');

function run(command, args, folder) {
  return new Promise((done) => {
    execFile(command, args, {cwd: folder, maxBuffer: 1 << 24}, (error, stdout, stderr) => {
      done({status: error ? (typeof error.code === 'number' ? error.code : -1) : 0, stderr});
    });
  });
}

function outputs(folder) {
  return readdirSync(folder).sort();
}

function sha256(path) {
  return createHash('sha256').update(readFileSync(path)).digest('hex');
}

function readGolden(golden, name) {
  const lines = readFileSync(join(golden, `${name}.golden`), 'utf8').trim().split('\n');
  const status = Number(lines[0].replace(/^exit /, ''));
  const hashes = new Map(lines.slice(1).map((line) => {
    const [hash, file] = line.split(/\s+/);
    return [file, hash];
  }));
  return {status, hashes};
}

async function compare(name, nativeProgram, webHost, artwork, golden) {
  const script = join(scenarios, `${name}.script`);
  const args = ['--script', script, '--data', artwork, '--save-dir', '.', '--sound-log',
                'sound.log'];
  const nativeFolder = mkdtempSync(join(tmpdir(), `native-${name}-`));
  const webFolder = mkdtempSync(join(tmpdir(), `web-${name}-`));
  const [nativeRun, webRun] = await Promise.all([
    run(nativeProgram, args, nativeFolder),
    run(process.execPath, [webHost, ...args], webFolder),
  ]);
  const expected = readGolden(golden, name);
  const problems = [];
  if (webRun.status !== expected.status) {
    problems.push(`exit status ${webRun.status}, golden ${expected.status}: ${webRun.stderr}`);
  }
  const written = outputs(webFolder);
  const goldenFiles = [...expected.hashes.keys()].sort();
  if (written.join(' ') !== goldenFiles.join(' ')) {
    problems.push(`wrote ${written.join(' ') || 'nothing'}; golden ${goldenFiles.join(' ')}`);
  }
  for (const file of written.filter((f) => expected.hashes.has(f))) {
    if (!file.endsWith('.png')) {
      if (sha256(join(webFolder, file)) !== expected.hashes.get(file)) {
        problems.push(`${file} differs from its golden hash`);
      }
      continue;
    }
    if (sha256(join(nativeFolder, file)) !== expected.hashes.get(file)) {
      problems.push(`the native ${file} differs from its golden hash: run the golden tests`);
      continue;
    }
    const difference = pictureDifference(decodePng(readFileSync(join(webFolder, file))),
                                          decodePng(readFileSync(join(nativeFolder, file))));
    if (difference) problems.push(`${file}: ${difference}`);
  }
  if (problems.length === 0) {
    rmSync(nativeFolder, {recursive: true, force: true});
    rmSync(webFolder, {recursive: true, force: true});
  } else {
    problems.push(`outputs kept in ${webFolder} (web) and ${nativeFolder} (native)`);
  }
  return problems;
}

async function main() {
  const [nativeProgram, webHost, artwork, golden, ...names] = process.argv.slice(2);
  if (!golden) {
    console.error('usage: compare_script_hosts.mjs NATIVE_PROGRAM WEB_SCRIPT_HOST.js ' +
                  'ARTWORK_DIR GOLDEN_DIR [NAME...]');
    process.exit(2);
  }
  const table = names.length > 0 ? names : readdirSync(scenarios)
      .filter((file) => file.endsWith('.script')).map((file) => basename(file, '.script')).sort();
  let failed = 0;
  let next = 0;
  const worker = async () => {
    while (next < table.length) {
      const name = table[next++];
      const problems = await compare(name, resolve(nativeProgram), resolve(webHost),
                                     resolve(artwork), resolve(golden));
      if (problems.length === 0) {
        console.log(`same  ${name}`);
      } else {
        ++failed;
        console.log(`DIFFERENT  ${name}\n  ${problems.join('\n  ')}`);
      }
    }
  };
  await Promise.all(Array.from({length: Math.max(1, cpus().length)}, worker));
  console.log(`${basename(nativeProgram)}: ${table.length - failed} of ${table.length} ` +
              'scenarios the same on both script hosts (screenshots by decoded pixels, every ' +
              'other output byte for byte)');
  process.exit(failed === 0 ? 0 : 1);
}

main();
