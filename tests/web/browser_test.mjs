// The page in a real headless Chromium: it reaches the main menu showing exactly the picture
// the script host draws, at 4:3; the fullscreen button and F11 work; Tab reaches the page's
// buttons and the canvas names the screen that is up; the keys, a touch and the mouse reach the
// game; the audio rests while the speaker is silent; a move clears tiles; the game is saved
// through the save dialog, its disk prompts and a typed name, and the page's interface writes a
// save too; both are in the browser's storage after a reload, and the load dialog brings back
// the same board; quitting says that the game has ended. Then the page as a phone shows it, with
// touch, in portrait and landscape: the picture takes the whole width or height, a swipe over
// the main menu presses nothing, a swipe swaps tiles on every shape (on the small squares in
// the view a double tap zooms), every prompt is answered by a tap, a name typed in the page's
// text field saves the game, which loads again after a reload without the network, and the
// clock stands while the page is hidden. Fails, never skips, when there is no browser.
// The mouse, a touch and the keys come as the DevTools protocol's input events, which the
// browser turns into the page's pointer and key events.
//   node browser_test.mjs SITE_FOLDER PROGRAM WEB_SCRIPT_HOST.js ARTWORK_DIR [--touch]
// PROGRAM is the page's program (game-ega, game-cga), WEB_SCRIPT_HOST.js its script host for node.
// The phone's part runs with --touch only: the page's touch layer is the same for every program.
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';

import {Browser, serveFolder, sleep, waitFor} from '../../harness/web/browser.mjs';
import {decodePng, pictureDifference} from '../../harness/web/png.mjs';

const kSoundOption = 0x8000;
// Two BIOS ticks and a little: long enough for the game to poll between two input events.
const kTwoTicksMs = 130;

function check(condition, message) {
  if (!condition) throw new Error(message);
}

// The main menu as the script host draws it when nothing has moved.
function referenceMenu(scriptHost, artwork) {
  const folder = mkdtempSync(join(tmpdir(), 'web-reference-'));
  try {
    writeFileSync(join(folder, 'menu.script'), 'wait 100\nscreenshot menu.png\n');
    execFileSync(process.execPath, [resolve(scriptHost), '--script', 'menu.script', '--data',
                                    resolve(artwork), '--save-dir', '.'], {cwd: folder});
    return decodePng(readFileSync(join(folder, 'menu.png')));
  } finally {
    rmSync(folder, {recursive: true, force: true});
  }
}

class GamePage {
  constructor(page) {
    this.page = page;
    this.problems = [];
    page.on('Runtime.exceptionThrown', (event) => {
      this.problems.push(event.exceptionDetails.exception?.description ||
                         event.exceptionDetails.text);
    });
    page.on('Runtime.consoleAPICalled', (event) => {
      if (event.type === 'error') {
        this.problems.push(event.args.map((arg) => arg.value ?? arg.description).join(' '));
      }
    });
  }

  evaluate(expression) {
    return this.page.evaluate(expression);
  }

  state() {
    return this.evaluate('Module.game.state()');
  }

  async open(url, reload = false) {
    const started = Date.now();
    if (reload) {
      await this.page.send('Page.reload', {ignoreCache: true});
    } else {
      await this.page.send('Page.navigate', {url});
    }
    await waitFor('the main menu', () => this.evaluate(
        "window.Module && Module.game && Module.game.state().screen === 'main_menu'"), 30000);
    return Date.now() - started;
  }

  // The canvas read back at the centre of each game pixel.
  async picture() {
    const base64 = await this.evaluate(`(() => {
      const canvas = document.getElementById('canvas');
      const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const fx = canvas.width / 320;
      const fy = canvas.height / 200;
      let text = '';
      for (let y = 0; y < 200; ++y) {
        for (let x = 0; x < 320; ++x) {
          const at = (Math.floor((y + 0.5) * fy) * canvas.width + Math.floor((x + 0.5) * fx)) * 4;
          text += String.fromCharCode(data[at], data[at + 1], data[at + 2]);
        }
      }
      return btoa(text);
    })()`);
    return {width: 320, height: 200, rgb: Buffer.from(base64, 'base64')};
  }

  // The middle of the game's half pixel (x, y) on the page, in CSS pixels.
  async pagePoint(x, y) {
    const rect = await this.evaluate(
        "JSON.parse(JSON.stringify(document.getElementById('canvas').getBoundingClientRect()))");
    return {x: rect.left + (x + 0.5) * rect.width / 640, y: rect.top + (y + 0.5) * rect.height / 400};
  }

  mouse(type, point, buttons, button = 'none') {
    return this.page.send('Input.dispatchMouseEvent',
                          {type, x: point.x, y: point.y, button, buttons, clickCount: 1});
  }

  // Moves the mouse onto half pixel (x, y) and resolves once the game's pointer has stopped.
  async moveMouse(x, y) {
    await this.mouse('mouseMoved', await this.pagePoint(x, y), 0);
    let last = null;
    await waitFor(`the pointer to settle near (${x}, ${y})`, async () => {
      const pointer = JSON.stringify((await this.state()).pointer);
      const settled = pointer === last;
      last = pointer;
      return settled;
    }, 5000, kTwoTicksMs);
  }

  // The mouse driver reports motion, not places: once the keypad has moved the game's pointer
  // it is off the mouse's place by as much. Pushing the pointer into opposite corners, where
  // the game stops it, brings the two together again.
  async alignPointer() {
    await this.moveMouse(0, 0);
    await this.moveMouse(639, 399);
    await this.moveMouse(0, 0);
  }

  // As the script host's `click`: the pointer put on pixel (x, y), the button down for a
  // while, up.
  async click(x, y) {
    const point = await this.pagePoint(2 * x + 1, 2 * y + 1);
    await this.mouse('mouseMoved', point, 0);
    await waitFor(`the pointer at (${x}, ${y})`, async () => {
      const pointer = (await this.state()).pointer;
      return pointer.x === x && pointer.y === y;
    }, 5000);
    await this.mouse('mousePressed', point, 1, 'left');
    await sleep(kTwoTicksMs);
    await this.mouse('mouseReleased', point, 0, 'left');
    await sleep(kTwoTicksMs);
  }

  // A finger on pixel (x, y) for a while: pointer events of a touch, the left button.
  async tap(x, y) {
    const point = await this.pagePoint(2 * x + 1, 2 * y + 1);
    await this.page.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [point]});
    await sleep(kTwoTicksMs);
    await this.page.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await sleep(kTwoTicksMs);
  }

  // The page point of game pixel (x, y), with a fraction.
  async pixelPoint(x, y) {
    const rect = await this.evaluate(
        "JSON.parse(JSON.stringify(document.getElementById('canvas').getBoundingClientRect()))");
    return {x: rect.left + x * rect.width / 320, y: rect.top + y * rect.height / 200};
  }

  finger(type, point) {
    return this.page.send('Input.dispatchTouchEvent',
                          {type, touchPoints: type === 'touchEnd' ? [] : [point]});
  }

  // A quick tap of a finger on game pixel (x, y), as a player taps: the page holds the click.
  async quickTap(x, y) {
    const point = await this.pixelPoint(x + 0.5, y + 0.5);
    await this.finger('touchStart', point);
    await sleep(40);
    await this.finger('touchEnd');
  }

  // Taps (x, y) until the state satisfies `done`, and resolves with that state: a tap while the
  // game animates is not seen, and a player taps again.
  async tapUntil(x, y, what, done, timeoutMs = 10000) {
    const until = Date.now() + timeoutMs;
    for (;;) {
      await this.quickTap(x, y);
      const reached = await waitFor(what, async () => {
        const state = await this.state();
        return done(state) ? state : false;
      }, 1500).catch(() => null);
      if (reached) return reached;
      if (Date.now() > until) throw new Error(`timed out tapping (${x}, ${y}) for ${what}`);
    }
  }

  // A finger from game pixel `from` to `to` (with fractions) in a few moves, then lifted.
  async swipe(from, to, moves = 4) {
    await this.finger('touchStart', await this.pixelPoint(from.x, from.y));
    for (let move = 1; move <= moves; ++move) {
      await sleep(16);
      const share = move / moves;
      await this.finger('touchMove', await this.pixelPoint(from.x + (to.x - from.x) * share,
                                                           from.y + (to.y - from.y) * share));
    }
    await this.finger('touchEnd');
  }

  // Resolves with the state once the game is on that screen.
  waitForScreen(screen, timeoutMs = 10000) {
    return waitFor(`the screen ${screen}`, async () => {
      const state = await this.state();
      return state.screen === screen ? state : false;
    }, timeoutMs);
  }

  // Typing as a player does, one key after the other.
  async type(text) {
    for (const character of text) {
      const code = /[A-Z]/.test(character) ? `Key${character}` : `Digit${character}`;
      await this.key(code, character);
    }
  }

  // A button of the scripted pad held for a while, then let go.
  async pad(button) {
    await this.evaluate(`testPads.press(${button}, true)`);
    await sleep(kTwoTicksMs);
    await this.evaluate(`testPads.press(${button}, false)`);
    await sleep(kTwoTicksMs);
  }

  // The pointer's x from now until `done` is true of one of them.
  async trackPointerX(done) {
    const places = [(await this.state()).pointer.x];
    await waitFor('the pointer to get there', async () => {
      const x = (await this.state()).pointer.x;
      if (x !== places[places.length - 1]) places.push(x);
      return done(x);
    }, 10000, 5);
    return places;
  }

  async key(code, key) {
    await this.page.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', code, key});
    await sleep(kTwoTicksMs);
    await this.page.send('Input.dispatchKeyEvent', {type: 'keyUp', code, key});
    await sleep(kTwoTicksMs);
  }
}

// navigator.getGamepads() as a script drives it, installed before the page's own scripts: one
// pad of the standard mapping at index 0, and a count of the page's reads.
const kScriptedGamepads = `(() => {
  const pads = [];
  const tell = (type, pad) => {
    const event = new Event(type);
    event.gamepad = pad;
    window.dispatchEvent(event);
  };
  window.testPads = {
    reads: 0,
    connect() {
      pads[0] = {index: 0, id: 'scripted pad', connected: true, mapping: 'standard',
                 buttons: Array.from({length: 17}, () => ({pressed: false, value: 0})),
                 axes: [0, 0, 0, 0]};
      tell('gamepadconnected', pads[0]);
    },
    press(button, pressed) { pads[0].buttons[button].pressed = pressed; },
    stick(x, y) { pads[0].axes[0] = x; pads[0].axes[1] = y; },
    disconnect() {
      const pad = pads[0];
      pads[0] = null;
      pad.connected = false;
      tell('gamepaddisconnected', pad);
    },
  };
  Object.defineProperty(navigator, 'getGamepads', {
    value: () => { ++window.testPads.reads; return pads.slice(); },
  });
})()`;

// The standard mapping's buttons.
const kPad = {south: 0, east: 1, up: 12, down: 13, left: 14, right: 15};

// A swap of two neighbouring tiles of the large squares that clears tiles: after it, a moved
// tile touches one of its own colour across a side.
function clearingSwap(board) {
  const colour = (row, column) => board[row]?.[column] ?? 0;
  const touches = (row, column, tile, except) => [[-1, 0], [1, 0], [0, -1], [0, 1]].some(
      ([dr, dc]) => !(row + dr === except[0] && column + dc === except[1]) &&
                    colour(row + dr, column + dc) === tile);
  for (let row = 0; row < 12; ++row) {
    for (let column = 0; column < 12; ++column) {
      for (const [r, c] of [[row, column + 1], [row + 1, column]]) {
        const a = colour(row, column);
        const b = colour(r, c);
        if (a === 0 || b === 0 || a === b) continue;
        if (touches(row, column, b, [r, c]) || touches(r, c, a, [row, column])) {
          return {row, column, right: c === column + 1};
        }
      }
    }
  }
  return null;
}

// The widgets of the main menu and the screens after it, in game pixels.
const kStart = [70, 60];
const kSettings = [118, 60];
const kSave = [158, 60];
const kLoad = [198, 60];
const kEnd = [280, 100];
const kShapeBoxes = [[70, 39], [110, 39], [150, 39], [192, 39]];
const kSettingsArrow = [300, 85];
const kColoursArrow = [300, 80];
const kNameField = [100, 187];
const kOk = [135, 155];

const cellOf = (board, cell) => board[Math.floor(cell / board[0].length)][cell % board[0].length];

// The shape chosen in the settings, then a game dealt, all by taps; again when the shape's tap
// came while the settings were still opening, and was not seen.
async function startGameByTouch(game, shape) {
  for (let attempt = 0; attempt < 3; ++attempt) {
    await game.tapUntil(...kSettings, 'the settings', (s) => s.screen === 'settings');
    await sleep(1000);
    await game.quickTap(...kShapeBoxes[shape]);
    await sleep(4 * kTwoTicksMs);
    await game.tapUntil(...kSettingsArrow, 'the colours', (s) => s.screen === 'colours');
    await game.tapUntil(...kColoursArrow, 'the main menu', (s) => s.screen === 'main_menu');
    const dealt = await game.tapUntil(...kStart, 'a game', (s) => s.screen === 'playing');
    if (dealt.shape === shape) return dealt;
    await leaveGame(game);
  }
  throw new Error(`no game on shape ${shape} by taps`);
}

const middleCellOf = (board) =>
  Math.floor(board.length / 2) * board[0].length + Math.floor(board[0].length / 2);

// Two quick taps on the middle of the board's middle cell.
async function doubleTap(game, state) {
  const targets = await game.evaluate(
      `Module.game.cellTargets(${state.shape}, ${middleCellOf(state.board)})`);
  const [x, y] = targets.middle;
  for (let tap = 0; tap < 2; ++tap) {
    await game.finger('touchStart', await game.pixelPoint(x + 0.5, y + 0.5));
    await sleep(30);
    await game.finger('touchEnd');
    await sleep(60);
  }
  await sleep(100);
  return targets;
}

// Two fingers on the middle of the board, from `from` to `to` CSS pixels apart; resolves with
// the zoom they left.
async function pinch(game, from, to) {
  const middle = await game.pixelPoint(160, 100);
  const fingers = (apart) => [{x: middle.x - apart / 2, y: middle.y, id: 1},
                              {x: middle.x + apart / 2, y: middle.y, id: 2}];
  await game.page.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: fingers(from)});
  for (let move = 1; move <= 5; ++move) {
    await sleep(16);
    await game.page.send('Input.dispatchTouchEvent',
                         {type: 'touchMove', touchPoints: fingers(from + (to - from) * move / 5)});
  }
  await game.page.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await sleep(4 * kTwoTicksMs);
  return game.evaluate('Module.game.zoom()');
}

// A swipe from the middle of a tile in the middle of the board towards a neighbour with another
// tile: those two are swapped (and may clear).
async function swipeSwap(game, dealt) {
  const shape = dealt.shape;
  const rows = dealt.board.length;
  const columns = dealt.board[0].length;
  const middleCell = middleCellOf(dealt.board);
  for (let cell = middleCell; cell < rows * columns; ++cell) {
    const targets = await game.evaluate(`Module.game.cellTargets(${shape}, ${cell})`);
    const tile = cellOf(dealt.board, cell);
    const other = targets.neighbours.find((n) => {
      const colour = cellOf(dealt.board, n.cell);
      return colour !== 0 && colour !== tile;
    });
    if (tile === 0 || !other) continue;
    const [mx, my] = targets.middle;
    const [ox, oy] = other.middle;
    await game.swipe({x: mx + 0.5, y: my + 0.5},
                     {x: mx + 0.5 + (ox - mx) * 0.8, y: my + 0.5 + (oy - my) * 0.8});
    const after = await waitFor('the swipe to swap', async () => {
      const state = await game.state();
      return JSON.stringify(state.board) !== JSON.stringify(dealt.board) ? state : false;
    }, 5000);
    const there = cellOf(after.board, cell);
    const here = cellOf(after.board, other.cell);
    check((there === 0 || there === cellOf(dealt.board, other.cell)) &&
          (here === 0 || here === tile),
          `a swipe from cell ${cell} towards ${other.cell} on shape ${shape} did not swap them`);
    return {cell, partner: other.cell};
  }
  throw new Error(`no tile to swap on shape ${shape}`);
}

async function leaveGame(game) {
  await game.tapUntil(...kEnd, 'the main menu', (s) => s.screen === 'main_menu');
}

// The page at a phone's size, with touch, in one orientation.
async function phonePage(browser, url, width, height) {
  const game = new GamePage(await browser.newPage());
  await game.page.send('Emulation.setDeviceMetricsOverride',
                       {width, height, deviceScaleFactor: 3, mobile: true});
  await game.page.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
  await game.open(url);
  return game;
}

async function pictureBox(game) {
  return game.evaluate(`(() => {
    const rect = document.getElementById('canvas').getBoundingClientRect();
    return {width: rect.width, height: rect.height, coarse: matchMedia('(pointer: coarse)').matches,
            help: getComputedStyle(document.getElementById('keys')).display,
            sound: document.getElementById('sound-switch').getBoundingClientRect().height};
  })()`);
}

async function playByTouch(browser, server, url, step) {
  const portrait = await phonePage(browser, url, 390, 844);
  const upright = await pictureBox(portrait);
  check(upright.coarse, 'the emulated phone has no coarse pointer');
  check(Math.abs(upright.width - 390) < 1, `in portrait the picture is ${upright.width} wide`);
  check(upright.help === 'none', 'the desktop help shows on a phone');
  check(upright.sound >= 44, `the sound button is ${upright.sound} px high`);
  step(`portrait 390 x 844: the picture is ${Math.round(upright.width)} x ` +
       `${Math.round(upright.height)}, the help behind its button, a sound button`);

  // Up from below the menu's buttons, across the save button, as to scroll.
  const menu = await portrait.state();
  await portrait.swipe({x: kSave[0] + 0.5, y: 150}, {x: kSave[0] + 0.5, y: 20}, 8);
  await sleep(4 * kTwoTicksMs);
  const still = await portrait.state();
  check(still.screen === 'main_menu' && still.options === menu.options,
        `a swipe over the main menu pressed something: ${still.screen}`);
  step('a swipe across the main menu\'s buttons presses nothing');

  let last = null;
  for (const shape of [0, 1, 2, 3]) {
    const dealt = await startGameByTouch(portrait, shape);
    let zoomed = '';
    if (shape === 1) {
      // Small squares: the tiles are a few CSS pixels wide, so the swipe is made zoomed in.
      const targets = await doubleTap(portrait, dealt);
      const scale = await portrait.evaluate('Module.game.zoom()');
      const next = targets.neighbours[0].middle;
      const tileCss = Math.hypot(next[0] - targets.middle[0], next[1] - targets.middle[1]) *
                      upright.width / 320 * scale;
      check(tileCss >= 28, `zoomed ${scale} times, the tiles are ${tileCss.toFixed(1)} px`);
      check(JSON.stringify((await portrait.state()).board) === JSON.stringify(dealt.board),
            'the double tap that zoomed swapped tiles');
      zoomed = `, zoomed ${scale} times by a double tap (tiles ${tileCss.toFixed(0)} px)`;
    }
    const swapped = await swipeSwap(portrait, dealt);
    if (shape === 1) {
      await doubleTap(portrait, dealt);
      check(await portrait.evaluate('Module.game.zoom()') === 1, 'a double tap did not zoom out');
      const board = JSON.stringify((await portrait.state()).board);
      const pinched = await pinch(portrait, 20, 60);
      await pinch(portrait, 60, 20);
      check(pinched > 2 && await portrait.evaluate('Module.game.zoom()') === 1 &&
            JSON.stringify((await portrait.state()).board) === board,
            `two fingers spreading zoomed ${pinched} times, and back, or pressed the board`);
      zoomed += `, two fingers zoom ${pinched.toFixed(1)} times and back`;
    }
    step(`shape ${shape}: dealt by taps, a swipe swaps cell ${swapped.cell} with ` +
         `${swapped.partner}${zoomed}`);
    last = shape;
    if (shape !== 3) await leaveGame(portrait);
  }

  // Hidden, as in another tab: the page is told so, and the clock stands.
  const shown = await portrait.state();
  await portrait.evaluate(`(() => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => true});
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'hidden'});
    document.dispatchEvent(new Event('visibilitychange'));
  })()`);
  const hiddenAt = await portrait.state();
  await sleep(1500);
  const hiddenLater = await portrait.state();
  await portrait.evaluate(`(() => {
    delete document.hidden;
    delete document.visibilityState;
    document.dispatchEvent(new Event('visibilitychange'));
  })()`);
  await sleep(500);
  const back = await portrait.state();
  check(hiddenLater.ticks - hiddenAt.ticks <= 1,
        `the clock ran ${hiddenLater.ticks - hiddenAt.ticks} ticks while hidden`);
  check(back.ticks > hiddenLater.ticks && back.ticks - shown.ticks < 1500 / 55,
        'the clock did not go on where it stood');
  step(`hidden for 1.5 s the clock stood (${hiddenLater.ticks - hiddenAt.ticks} ticks), then went on`);

  // Saved by taps and a name typed in the page's text field, the prompts answered by taps.
  await leaveGame(portrait);
  const saved = await portrait.state();
  await portrait.tapUntil(...kSave, 'the save disk prompt', (s) => s.screen === 'save_disk_prompt');
  await portrait.tapUntil(100, 100, 'the file dialog', (s) => s.screen === 'file_dialog');
  await portrait.tapUntil(...kNameField, 'the name field', (s) => s.dialog.editing);
  await waitFor('the text field', () => portrait.evaluate(
      "!document.getElementById('name-entry').hidden && " +
      "document.activeElement === document.getElementById('name')"), 5000);
  await portrait.page.send('Input.insertText', {text: 'phonx'});
  await portrait.page.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', key: 'Backspace',
                                                      code: '', windowsVirtualKeyCode: 8});
  await portrait.page.send('Input.dispatchKeyEvent', {type: 'keyUp', key: 'Backspace', code: '',
                                                      windowsVirtualKeyCode: 8});
  await portrait.page.send('Input.insertText', {text: 'e1'});
  const enter = await portrait.evaluate("JSON.parse(JSON.stringify(" +
      "document.querySelector('#name-entry button').getBoundingClientRect()))");
  await portrait.finger('touchStart', {x: enter.left + enter.width / 2,
                                       y: enter.top + enter.height / 2});
  await portrait.finger('touchEnd');
  const named = await waitFor('the name to be taken', async () => {
    const state = await portrait.state();
    return !state.dialog.editing ? state : false;
  }, 5000);
  check(named.dialog.name_field === 'PHONE1',
        `the name field holds ${JSON.stringify(named.dialog.name_field)}`);
  await waitFor('the text field to go once the name is entered',
                () => portrait.evaluate("document.getElementById('name-entry').hidden"), 2000);
  await portrait.tapUntil(...kOk, 'the program disk prompt',
                          (s) => s.screen === 'program_disk_prompt');
  await portrait.tapUntil(100, 100, 'the main menu', (s) => s.screen === 'main_menu');
  check(await portrait.evaluate('Module.game.saves.flushed()') === null, 'the save was not written');
  step('saved as PHONE1: the name typed in the text field, each prompt answered by a tap');

  // Offline, the service worker serves the page and the program.
  await waitFor('the service worker', () => portrait.evaluate(
      "navigator.serviceWorker.ready.then((r) => r.active !== null)"), 10000);
  server.setOffline(true);
  try {
    await portrait.page.send('Page.reload', {});
    await waitFor('the main menu offline', () => portrait.evaluate(
        "window.Module && Module.game && Module.game.state().screen === 'main_menu'"), 30000);
    await portrait.tapUntil(...kLoad, 'the save disk prompt',
                            (s) => s.screen === 'save_disk_prompt');
    const listing = await portrait.tapUntil(100, 100, 'the load dialog',
                                            (s) => s.screen === 'file_dialog');
    const row = listing.dialog.rows.indexOf('PHONE1');
    check(row >= 0, `the load dialog lists ${JSON.stringify(listing.dialog.rows)}`);
    await portrait.tapUntil(100, 27 + 16 * row, 'the name chosen',
                            (s) => s.dialog.name_field === 'PHONE1');
    const loaded = await portrait.tapUntil(...kOk, 'the loaded game',
                                           (s) => s.screen === 'playing');
    check(JSON.stringify(loaded.board) === JSON.stringify(saved.board) && loaded.shape === last,
          'the game loaded offline is not the one saved');
  } finally {
    server.setOffline(false);
  }
  step('reloaded without the network (the service worker serving), PHONE1 loads by taps');
  check(portrait.problems.length === 0, `the page reported: ${portrait.problems.join('; ')}`);
  await portrait.page.send('Page.close').catch(() => {});

  const landscape = await phonePage(browser, url, 844, 390);
  const wide = await pictureBox(landscape);
  check(Math.abs(wide.height - 390) < 1, `in landscape the picture is ${wide.height} high`);
  const dealt = await landscape.tapUntil(...kStart, 'a game', (s) => s.screen === 'playing');
  const swapped = await swipeSwap(landscape, dealt);
  step(`landscape 844 x 390: the picture is ${Math.round(wide.width)} x ${Math.round(wide.height)}, ` +
       `a swipe swaps cell ${swapped.cell} with ${swapped.partner}`);
  check(landscape.problems.length === 0, `the page reported: ${landscape.problems.join('; ')}`);
}

async function main() {
  const [site, program, scriptHost, artwork, touchOption] = process.argv.slice(2);
  if (!artwork) {
    console.error('usage: browser_test.mjs SITE_FOLDER PROGRAM WEB_SCRIPT_HOST.js ARTWORK_DIR');
    process.exit(2);
  }
  const reference = referenceMenu(scriptHost, artwork);
  const server = await serveFolder(site);
  let browser;
  try {
    browser = await Browser.launch();
  } catch (error) {
    await server.close();
    console.error(`FAILED: the browser tests need a headless Chromium: ${error.message}`);
    process.exit(1);
  }
  const step = (text) => console.log(`  ${text}`);
  try {
    const game = new GamePage(await browser.newPage());
    await game.page.send('Page.addScriptToEvaluateOnNewDocument', {source: kScriptedGamepads});
    const url = `${server.url}?program=${encodeURIComponent(program)}`;
    const toMenu = await game.open(url);
    check(await game.evaluate(`document.querySelector('script[src="${program}.js"]') !== null`),
          `the page did not load ${program}`);
    step(`${program}: main menu ${toMenu} ms after opening the page`);

    const layout = await game.evaluate(`(() => {
      const canvas = document.getElementById('canvas').getBoundingClientRect();
      const screen = document.getElementById('screen').getBoundingClientRect();
      const c = document.getElementById('canvas');
      return {canvas: JSON.parse(JSON.stringify(canvas)), screen: JSON.parse(JSON.stringify(screen)),
              width: c.width, height: c.height};
    })()`);
    const {canvas, screen} = layout;
    check(Math.abs(canvas.width / canvas.height - 4 / 3) < 0.01,
          `the picture is ${canvas.width} x ${canvas.height}, not 4:3`);
    check(canvas.width <= screen.width + 0.5 && canvas.height <= screen.height + 0.5 &&
          (screen.width - canvas.width < 2 || screen.height - canvas.height < 2),
          'the picture does not fill the page\'s space at 4:3');
    check(Math.abs(canvas.left - screen.left - (screen.right - canvas.right)) < 1.5 &&
          Math.abs(canvas.top - screen.top - (screen.bottom - canvas.bottom)) < 1.5,
          'the picture is not centred');
    check(layout.width % 320 === 0 && layout.height % 200 === 0,
          `the canvas (${layout.width} x ${layout.height}) is not a whole multiple of 320 x 200`);
    step(`picture ${Math.round(canvas.width)} x ${Math.round(canvas.height)} at 4:3, canvas ` +
         `${layout.width} x ${layout.height}`);

    let difference = '';
    await waitFor('the main menu as the script host draws it', async () => {
      difference = pictureDifference(await game.picture(), reference);
      return difference === '';
    }, 10000).catch((error) => {
      throw new Error(`${error.message}: ${difference}`);
    });
    step('the canvas shows the script host\'s main menu, pixel for pixel');

    const audioBefore = await game.evaluate('Module.game.audioState()');
    const lineBefore = await game.evaluate("!document.getElementById('sound').hidden");
    check(lineBefore === (audioBefore === 'suspended'),
          `the sound line is ${lineBefore ? 'shown' : 'hidden'} with the audio ${audioBefore}`);

    const before = await game.state();
    await game.key('Numpad6', '6');
    const moved = await game.state();
    check(moved.pointer.x > before.pointer.x && moved.pointer.y === before.pointer.y,
          `keypad 6 moved the pointer from ${JSON.stringify(before.pointer)} to ` +
          JSON.stringify(moved.pointer));
    await game.key('KeyS', 's');
    const toggled = await game.state();
    check(((toggled.options ^ before.options) & kSoundOption) !== 0, 'S did not toggle the sound');
    await game.key('KeyS', 's');
    step('keypad 6 moves the pointer, S toggles the sound');

    const button = await game.evaluate(
        "JSON.parse(JSON.stringify(document.getElementById('fullscreen').getBoundingClientRect()))");
    const middle = {x: button.left + button.width / 2, y: button.top + button.height / 2};
    await game.mouse('mousePressed', middle, 1, 'left');
    await game.mouse('mouseReleased', middle, 0, 'left');
    const full = await waitFor('the game fullscreen at 4:3', () => game.evaluate(`(() => {
      const rect = document.getElementById('canvas').getBoundingClientRect();
      const filled = Math.abs(rect.width - Math.min(innerWidth, innerHeight * 4 / 3)) < 1.5;
      return document.fullscreenElement?.id === 'screen' && filled &&
             Math.abs(rect.width / rect.height - 4 / 3) < 0.01 &&
             \`\${Math.round(rect.width)} x \${Math.round(rect.height)}\`;
    })()`), 5000);
    await game.key('F11', 'F11');
    await waitFor('F11 to leave fullscreen', () => game.evaluate(
        "document.fullscreenElement === null && " +
        "document.getElementById('canvas').getBoundingClientRect().width < innerWidth"), 5000);
    step(`the fullscreen button shows the game at ${full}; F11 leaves fullscreen`);

    // Tab reaches the page's buttons, whose own keys then are theirs; a click on the canvas
    // gives the keys back to the game. The canvas names the screen that is up.
    const label = await game.evaluate("document.getElementById('canvas').getAttribute('role') + " +
                                      "': ' + document.getElementById('canvas').ariaLabel");
    check(/^img: .*Main menu/.test(label), `the canvas is labelled ${JSON.stringify(label)}`);
    await game.evaluate("document.getElementById('canvas').focus()");
    await game.key('Tab', 'Tab');
    const focused = await game.evaluate('document.activeElement.id');
    check(focused === 'fullscreen', `Tab from the canvas went to ${JSON.stringify(focused)}`);
    const pointerBefore = (await game.state()).pointer;
    await game.key('Numpad6', '6');
    check(JSON.stringify((await game.state()).pointer) === JSON.stringify(pointerBefore),
          'a key pressed on the focused button reached the game');
    await game.page.send('Input.dispatchKeyEvent', {type: 'keyDown', code: 'Enter', key: 'Enter',
                                                    windowsVirtualKeyCode: 13, text: '\r'});
    await game.page.send('Input.dispatchKeyEvent', {type: 'keyUp', code: 'Enter', key: 'Enter',
                                                    windowsVirtualKeyCode: 13});
    await waitFor('Enter on the focused button to go fullscreen',
                  () => game.evaluate("document.fullscreenElement?.id === 'screen'"), 5000);
    await game.evaluate('document.exitFullscreen()');
    await game.mouse('mousePressed', await game.pagePoint(4, 4), 1, 'left');
    await game.mouse('mouseReleased', await game.pagePoint(4, 4), 0, 'left');
    check(await game.evaluate("document.activeElement.id === 'canvas'"),
          'a click on the canvas did not give it the focus');
    step(`${label}; Tab reaches the fullscreen button, Enter there is the button's, a click ` +
         'gives the keys back to the game');
    await game.alignPointer();

    await game.tap(78, 60);
    const dealt = await waitFor('a game', async () => {
      const state = await game.state();
      return state.screen === 'playing' ? state : false;
    }, 10000);
    const audioAfter = await game.evaluate('Module.game.audioState()');
    const lineAfter = await game.evaluate("!document.getElementById('sound').hidden");
    check(audioAfter !== 'suspended', `the audio is still ${audioAfter} after the first clicks`);
    check(!lineAfter, 'the sound line stays after the first clicks');
    // The line's space goes to the picture.
    await waitFor('the picture to fill the space the sound line left', () => game.evaluate(`(() => {
      const canvas = document.getElementById('canvas').getBoundingClientRect();
      const screen = document.getElementById('screen').getBoundingClientRect();
      return screen.width - canvas.width < 2 || screen.height - canvas.height < 2;
    })()`), 5000);
    step(`a tap on the start button deals a game (${dealt.remaining_tiles} tiles); ` +
         `the audio is ${audioBefore} before the first click, ${audioAfter} after`);
    await waitFor('the audio to rest while the speaker is silent',
                  () => game.evaluate('Module.game.audioResting()'), 5000);

    const swap = clearingSwap(dealt.board);
    check(swap, 'no swap on the dealt board clears tiles');
    const x = 8 + 16 * swap.column + (swap.right ? 12 : 7);
    const y = 4 + 16 * swap.row + (swap.right ? 7 : 12);
    await game.click(x, y);
    const played = await waitFor('tiles to clear', async () => {
      const state = await game.state();
      return state.remaining_tiles < dealt.remaining_tiles ? state : false;
    }, 10000);
    step(`a swap at (${x}, ${y}) clears ${dealt.remaining_tiles - played.remaining_tiles} tiles`);

    // Saved as a player saves: the game left with "end", then the save dialog with its disk
    // prompts and a typed name.
    await game.click(280, 100);
    await game.waitForScreen('main_menu');
    const saved = await game.state();
    const savedRecord = await game.evaluate('Array.from(Module.game.record())');
    await game.click(158, 60);
    await game.waitForScreen('save_disk_prompt');
    await game.key('Space', ' ');
    await game.waitForScreen('file_dialog');
    await game.click(100, 187);
    // The field's pressed look is held a moment, and keys typed meanwhile are eaten.
    await waitFor('the name field to take keys', async () => (await game.state()).dialog.editing,
                  5000);
    await game.type('WEBGAME');
    await game.key('Enter', 'Enter');
    const named = await game.state();
    check(named.dialog.name_field === 'WEBGAME',
          `the name field holds ${JSON.stringify(named.dialog.name_field)}`);
    await game.click(135, 155);
    await game.waitForScreen('program_disk_prompt');
    await game.key('Space', ' ');
    await game.waitForScreen('main_menu');
    const dialogFlush = await game.evaluate('Module.game.saves.flushed()');
    check(dialogFlush === null, `writing the save back failed: ${dialogFlush}`);
    const written = await game.evaluate("Array.from(Module.game.saves.get('WEBGAME.mem') || [])");
    check(JSON.stringify(written) === JSON.stringify(savedRecord),
          'the dialog\'s save does not hold the game\'s record');
    step('saved through the dialog as WEBGAME.mem');

    const record = await game.evaluate('Array.from(Module.game.record())');
    check(record.length === 6654, `the record is ${record.length} bytes`);
    const marker = Array.from({length: 100}, (_, i) => i);
    check(await game.evaluate(`Module.game.saves.put('WEBTEST.mem', ${JSON.stringify(marker)})`),
          'the first save failed');
    check(await game.evaluate(`Module.game.saves.put('WEBTEST.mem', ${JSON.stringify(record)})`),
          'the save over it failed');
    check(!(await game.evaluate("Module.game.saves.put('../WEBTEST.mem', [1])")),
          'a name reaching outside the saves folder was taken');
    const flushError = await game.evaluate('Module.game.saves.flushed()');
    check(flushError === null, `writing the saves back failed: ${flushError}`);
    const stored = await game.evaluate(`new Promise((resolve, reject) => {
      const open = indexedDB.open('/saves');
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const keys = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
        keys.onsuccess = () => resolve(keys.result);
        keys.onerror = () => reject(keys.error);
      };
    })`);
    check(stored.includes('/saves/WEBTEST.mem') && !stored.some((key) => key.includes('.tmp')),
          `the browser's storage holds ${JSON.stringify(stored)}`);
    step('a save replaced through the host\'s file calls is in IndexedDB, with no temporary file');

    const toMenuAgain = await game.open(url, true);
    const list = await game.evaluate('Module.game.saves.list()');
    check(JSON.stringify(list) === '["WEBGAME.mem","WEBTEST.mem"]',
          `after the reload the saves are ${list}`);
    const loaded = await game.evaluate("Array.from(Module.game.saves.get('WEBTEST.mem'))");
    check(JSON.stringify(loaded) === JSON.stringify(record),
          'after the reload the save does not hold the record written');
    step(`after a reload (main menu in ${toMenuAgain} ms) the save reads back byte for byte`);

    // Loaded as a player loads: the load dialog, its row of the listing, and "ok".
    await game.click(198, 60);
    await game.waitForScreen('save_disk_prompt');
    await game.key('Space', ' ');
    const listing = await game.waitForScreen('file_dialog');
    const row = listing.dialog.rows.indexOf('WEBGAME') + 1;
    check(row > 0, `the load dialog lists ${JSON.stringify(listing.dialog.rows)}`);
    await game.click(100, 27 + 16 * (row - 1));
    // As with the name field, the row's pressed look is held before the name is taken, and a
    // click meanwhile is lost.
    await waitFor('the listed name to be chosen',
                  async () => (await game.state()).dialog.name_field === 'WEBGAME', 5000);
    await game.click(135, 155);
    const resumed = await game.waitForScreen('playing');
    check(JSON.stringify(resumed.board) === JSON.stringify(saved.board) &&
          resumed.remaining_tiles === saved.remaining_tiles && resumed.options === saved.options,
          'the loaded game is not the one saved');
    step(`loaded through the dialog after the reload: the same board, ${resumed.remaining_tiles} ` +
         'tiles left');
    await game.click(280, 100);
    await game.waitForScreen('main_menu');

    // A gamepad: nothing reads the pads before one is connected; then the D-pad moves the
    // pointer at the keypad's speeds, the stick by its deflection, the south button clicks, the
    // east button answers the disk prompt and the D-pad types a name; once the pad is gone the
    // page stops reading.
    check(await game.evaluate('testPads.reads') === 0, 'the page read the pads before one came');
    await game.evaluate('testPads.connect()');
    await game.moveMouse(320, 200);
    const startX = (await game.state()).pointer.x;
    await game.evaluate(`testPads.press(${kPad.right}, true)`);
    const dpad = await game.trackPointerX((x) => x >= 300);
    await game.evaluate(`testPads.press(${kPad.right}, false)`);
    // 3, 6, 9, ... half pixels a tick from the half pixel 2 * startX or the one after it, up to
    // where the program stops its pointer.
    const maxX = program === 'game-cga' ? 304 : 319;
    const keypadPlaces = [0, 1].map((odd) => {
      const places = new Set([maxX]);
      for (let k = 0, x2 = 2 * startX + odd; x2 < 640; ++k, x2 += 3 * k) {
        places.add(Math.min(x2 >> 1, maxX));
      }
      return places;
    });
    check(dpad.length >= 6 && keypadPlaces.some((places) => dpad.every((x) => places.has(x))),
          `the D-pad moved the pointer through ${dpad.join(', ')}`);
    await game.evaluate('testPads.stick(-1, 0)');
    const stickStart = (await game.state()).pointer.x;
    const stick = await game.trackPointerX((x) => x <= stickStart - 60);
    await game.evaluate('testPads.stick(0, 0)');
    // 24 half pixels a tick at full deflection; game-cga's pointer may stand at its stop first.
    const free = stick.filter((x) => x < maxX);
    check(free.length >= 4 && free.every((x) => (free[0] - x) % 12 === 0),
          `the stick moved the pointer through ${stick.join(', ')}`);
    step(`the D-pad moves the pointer through ${dpad.join(', ')}; the stick through ` +
         stick.join(', '));
    await game.moveMouse(317, 121);
    await game.pad(kPad.south);
    await game.waitForScreen('save_disk_prompt');
    await game.pad(kPad.east);
    await game.waitForScreen('file_dialog');
    await game.moveMouse(201, 375);
    await game.pad(kPad.south);
    await waitFor('the name field to take keys', async () => (await game.state()).dialog.editing,
                  5000);
    // The name loaded before is still in the field: left takes its letters back.
    const kept = (await game.state()).dialog.name_field.length;
    for (let i = 0; i < kept; ++i) await game.pad(kPad.left);
    for (const button of [kPad.up, kPad.up, kPad.right, kPad.down]) await game.pad(button);
    await game.pad(kPad.south);
    const padNamed = await game.state();
    check(padNamed.dialog.name_field === 'B9' && !padNamed.dialog.editing,
          `the pad typed ${JSON.stringify(padNamed.dialog.name_field)}`);
    await game.evaluate('testPads.disconnect()');
    await sleep(kTwoTicksMs);
    const readsAfter = await game.evaluate('testPads.reads');
    await sleep(4 * kTwoTicksMs);
    check(await game.evaluate('testPads.reads') === readsAfter,
          'the page goes on reading the pads after the last one went');
    step('the south button clicks, the east button answers the prompt, the D-pad types B9; ' +
         'no reads once the pad is gone');
    await game.alignPointer();
    await game.click(135, 155);
    await game.waitForScreen('program_disk_prompt');
    await game.key('Space', ' ');
    await game.waitForScreen('main_menu');

    await game.click(230, 60);
    await waitFor('the page to say that the game has ended', () => game.evaluate(
        "window.gameEnded === true && /ended/.test(document.getElementById('status').textContent)"),
                  5000);
    check(await game.evaluate('window.Module.game === undefined'),
          'the page\'s interface outlives the game');
    step('quit: the page says that the game has ended');

    check(game.problems.length === 0, `the page reported: ${game.problems.join('; ')}`);

    if (touchOption === '--touch') await playByTouch(browser, server, url, step);
    console.log('browser test passed');
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((error) => {
  console.error(`FAILED: ${error.message}`);
  process.exit(1);
});
