// The page's figures, measured in headless Chromium: its download size (gzip), the time from
// opening it to the main menu, and the tab's CPU while idle in the main menu.
//   node bench/web_page_bench.mjs SITE_FOLDER [RUNS] [IDLE_SECONDS]
// The native figures to set beside them: bench/idle_cpu.sh 20 build/release/bin/game-ega,
// bench/window_to_menu.sh, the start-up work in build/release/bin/startup_bench, and the size of
// the stripped program with its image files.
import {readdirSync, readFileSync, statSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {Browser, serveFolder, sleep, waitFor} from '../harness/web/browser.mjs';
import {cpuOf, median, processTree} from '../harness/web/process_cpu.mjs';

const [site, runsText = '5', idleText = '20'] = process.argv.slice(2);
if (!site) {
  console.error('usage: web_page_bench.mjs SITE_FOLDER [RUNS] [IDLE_SECONDS]');
  process.exit(2);
}
const runs = Number(runsText);
const idleSeconds = Number(idleText);

const files = readdirSync(site).filter((f) => statSync(join(site, f)).isFile());
let raw = 0;
let gzipped = 0;
for (const file of files) {
  const bytes = readFileSync(join(site, file));
  raw += bytes.length;
  gzipped += gzipSync(bytes, {level: 9}).length;
}
console.log(`download: ${files.length} files, ${(raw / 1024).toFixed(0)} KiB, ` +
            `${(gzipped / 1024).toFixed(0)} KiB with gzip -9`);

const server = await serveFolder(site);
const toPicture = [];
const toMenu = [];
const toMenuShown = [];
let idle = null;
for (let run = 0; run < runs; ++run) {
  // A fresh browser and profile each time: nothing cached.
  const browser = await Browser.launch();
  try {
    const page = await browser.newPage();
    const started = Date.now();
    await page.send('Page.navigate', {url: server.url});
    await waitFor('the first picture', () => page.evaluate(`(() => {
      const canvas = document.getElementById('canvas');
      if (!canvas || canvas.width === 320) return false;
      const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      for (let i = 0; i < data.length; i += 4) if (data[i] || data[i + 1] || data[i + 2]) return true;
      return false;
    })()`), 30000, 5);
    toPicture.push(Date.now() - started);
    await waitFor('the main menu', () => page.evaluate(
        "window.Module && Module.game && Module.game.state().screen === 'main_menu'"), 30000, 5);
    toMenu.push(Date.now() - started);
    // Shown once the menu's panels have opened: the picture stops changing.
    let last = '';
    await waitFor('the main menu to be shown whole', async () => {
      const picture = await page.evaluate(
          "document.getElementById('canvas').toDataURL().slice(-4000)");
      const same = picture === last;
      last = picture;
      return same;
    }, 10000, 20);
    toMenuShown.push(Date.now() - started);

    if (run === runs - 1) {
      await sleep(2000);
      await page.send('Performance.enable');
      const metric = async (name) =>
        (await page.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
      const before = processTree(browser.child.pid);
      const taskBefore = await metric('TaskDuration');
      const idleStart = Date.now();
      await sleep(idleSeconds * 1000);
      const seconds = (Date.now() - idleStart) / 1000;
      const taskAfter = await metric('TaskDuration');
      const after = processTree(browser.child.pid);
      idle = {
        seconds,
        mainThread: (taskAfter - taskBefore) / seconds,
        renderer: (cpuOf(after, true) - cpuOf(before, true)) / seconds,
        browser: (cpuOf(after, false) - cpuOf(before, false)) / seconds,
      };
    }
  } finally {
    await browser.close();
  }
}
await server.close();

console.log(`opening to the first picture: median ${median(toPicture)} ms of ${runs} ` +
            `(${toPicture.join(', ')})`);
console.log(`opening to the main menu: median ${median(toMenu)} ms (${toMenu.join(', ')}), ` +
            `shown whole after ${median(toMenuShown)} ms (${toMenuShown.join(', ')})`);
const percent = (share) => `${(100 * share).toFixed(2)}%`;
console.log(`idle in the main menu over ${idle.seconds.toFixed(1)} s: the page's main thread ` +
            `busy ${percent(idle.mainThread)}, the tab's renderer process ${percent(idle.renderer)} ` +
            `of one core, all of Chromium ${percent(idle.browser)}`);
