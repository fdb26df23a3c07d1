// What the page costs while nothing happens, against an empty page: the main menu left alone in
// headless Chromium with sound allowed from the start (so that the audio graph exists and the
// speaker's rest is what keeps it quiet), and about:blank in the same browser, each over the
// same seconds after a warm-up. Reports the share of one core used by the tab's renderer
// process and by all of Chromium, for both, and the difference; the goal is a difference of at
// most 0.3 % of a core.
//   node bench/web_idle_bench.mjs SITE_FOLDER [SECONDS] [RUNS]
import {Browser, serveFolder, sleep, waitFor} from '../harness/web/browser.mjs';
import {cpuOf, median, processTree} from '../harness/web/process_cpu.mjs';

const [site, secondsText = '20', runsText = '3'] = process.argv.slice(2);
if (!site) {
  console.error('usage: web_idle_bench.mjs SITE_FOLDER [SECONDS] [RUNS]');
  process.exit(2);
}
const seconds = Number(secondsText);
const runs = Number(runsText);
// Past the menu's panels opening and the speaker's first rest.
const kWarmUpMs = 3000;

// The share of one core used while `page` sits idle, after it has been opened by `open`.
async function idleShare(open) {
  const browser = await Browser.launch(['--autoplay-policy=no-user-gesture-required']);
  try {
    const page = await browser.newPage();
    const note = await open(page);
    await sleep(kWarmUpMs);
    const before = processTree(browser.child.pid);
    const started = Date.now();
    await sleep(seconds * 1000);
    const elapsed = (Date.now() - started) / 1000;
    const after = processTree(browser.child.pid);
    return {
      note,
      renderer: (cpuOf(after, true) - cpuOf(before, true)) / elapsed,
      browser: (cpuOf(after, false) - cpuOf(before, false)) / elapsed,
    };
  } finally {
    await browser.close();
  }
}

const server = await serveFolder(site);
const empty = [];
const menu = [];
try {
  for (let run = 0; run < runs; ++run) {
    empty.push(await idleShare(async (page) => {
      await page.send('Page.navigate', {url: 'about:blank'});
      return '';
    }));
    menu.push(await idleShare(async (page) => {
      await page.send('Page.navigate', {url: server.url});
      await waitFor('the main menu', () => page.evaluate(
          "window.Module && Module.game && Module.game.state().screen === 'main_menu'"), 30000);
      return page.evaluate("Module.game.audioState() + (Module.game.audioResting() ? ', resting' : '')");
    }));
  }
} finally {
  await server.close();
}

const percent = (share) => `${(100 * share).toFixed(2)} %`;
const medianOf = (list, key) => median(list.map((entry) => entry[key]));
console.log(`idle over ${seconds} s, median of ${runs} runs (sound allowed; the menu's audio ` +
            `${menu.map((m) => m.note).join(' / ')})`);
for (const key of ['renderer', 'browser']) {
  const what = key === 'renderer' ? 'the tab\'s renderer process' : 'all of Chromium';
  const difference = medianOf(menu, key) - medianOf(empty, key);
  console.log(`${what}: main menu ${percent(medianOf(menu, key))}, empty page ` +
              `${percent(medianOf(empty, key))} of one core, a difference of ${percent(difference)}` +
              (key === 'renderer' ? ` (goal: at most 0.30 %)` : ''));
}
