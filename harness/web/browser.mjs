// Headless Chromium driven over the DevTools protocol on a pipe (--remote-debugging-pipe),
// with nothing but node: no npm package, nothing downloaded. A static server on loopback
// serves the page.
import {spawn} from 'node:child_process';
import {createReadStream, existsSync, mkdtempSync, rmSync, statSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {extname, join, normalize, resolve} from 'node:path';

const kContentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Serves the files of one folder on 127.0.0.1 at a free port; resolves to {url, close,
// setOffline}. Offline, every request's connection is dropped, as with no network.
export function serveFolder(folder) {
  const root = resolve(folder);
  let offline = false;
  const server = createServer((request, response) => {
    if (offline) {
      request.socket.destroy();
      return;
    }
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (!file.startsWith(root + '/') || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': kContentTypes[extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store',
    });
    createReadStream(file).pipe(response);
  });
  return new Promise((ready) => {
    server.listen(0, '127.0.0.1', () => {
      ready({
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((done) => server.close(done)),
        setOffline: (value) => { offline = value; },
      });
    });
  });
}

// The browser named by CHROMIUM, or chromium on PATH.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const folder of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = join(folder, name);
      if (existsSync(candidate)) return candidate;
    }
  }
  return null;
}

class Session {
  constructor(browser, id) {
    this.browser = browser;
    this.id = id;
  }
  send(method, params = {}) {
    return this.browser.send(method, params, this.id);
  }
  on(method, handler) {
    this.browser.listeners.push({method, session: this.id, handler});
  }
  // The value of an expression in the page; promises are awaited.
  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate',
                                   {expression, awaitPromise: true, returnByValue: true});
    if (result.exceptionDetails) {
      const details = result.exceptionDetails;
      throw new Error(`in the page: ${details.exception?.description || details.text}`);
    }
    return result.result.value;
  }
}

export class Browser {
  // Starts headless Chromium with a fresh profile, and any further command-line flags; throws
  // with a clear message if it cannot.
  static async launch(extraFlags = []) {
    const executable = findChromium();
    if (!executable) {
      throw new Error('no Chromium: install Debian\'s chromium (scripts/install-web-deps.sh ' +
                      '--browser) or set CHROMIUM to a Chromium or Chrome program');
    }
    const profile = mkdtempSync(join(tmpdir(), 'web-test-profile-'));
    const flags = [
      '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      `--user-data-dir=${profile}`, '--remote-debugging-pipe', '--window-size=1280,900',
    ];
    // Chromium will not start as root inside its sandbox.
    if (process.getuid?.() === 0) flags.push('--no-sandbox');
    // A process group of its own, so that its helpers end with it.
    const child = spawn(executable, [...flags, ...extraFlags, 'about:blank'],
                        {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], detached: true});
    const browser = new Browser(child, profile);
    await browser.send('Browser.getVersion').catch(async (error) => {
      await browser.close();
      throw new Error(`Chromium (${executable}) did not answer: ${error.message}\n` +
                      browser.stderr.slice(-2000));
    });
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.stderr = '';
    this.exited = false;
    child.stderr.on('data', (chunk) => { this.stderr = (this.stderr + chunk).slice(-20000); });
    child.on('exit', () => {
      this.exited = true;
      for (const {reject} of this.pending.values()) reject(new Error('Chromium exited'));
      this.pending.clear();
    });
    let buffered = '';
    child.stdio[4].on('data', (chunk) => {
      buffered += chunk.toString('utf8');
      let end;
      while ((end = buffered.indexOf('\0')) >= 0) {
        this.receive(JSON.parse(buffered.slice(0, end)));
        buffered = buffered.slice(end + 1);
      }
    });
  }

  receive(message) {
    if (message.id !== undefined) {
      const waiter = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (!waiter) return;
      if (message.error) {
        waiter.reject(new Error(`${waiter.method}: ${message.error.message}`));
      } else {
        waiter.resolve(message.result);
      }
      return;
    }
    for (const listener of this.listeners) {
      if (listener.method === message.method && listener.session === message.sessionId) {
        listener.handler(message.params);
      }
    }
  }

  send(method, params = {}, sessionId = undefined) {
    if (this.exited) return Promise.reject(new Error('Chromium has exited'));
    const id = this.nextId++;
    const message = {id, method, params};
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, {resolve, reject, method});
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  // A new tab, attached.
  async newPage() {
    const {targetId} = await this.send('Target.createTarget', {url: 'about:blank'});
    const {sessionId} = await this.send('Target.attachToTarget', {targetId, flatten: true});
    const page = new Session(this, sessionId);
    page.targetId = targetId;
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    return page;
  }

  // Asks Chromium to close, and ends its process group if it has not within a few seconds.
  async close() {
    if (!this.exited) {
      const exited = new Promise((done) => this.child.once('exit', done));
      this.send('Browser.close').catch(() => {});
      const timer = setTimeout(() => this.killGroup(), 5000);
      await exited;
      clearTimeout(timer);
    }
    this.killGroup();
    rmSync(this.profile, {recursive: true, force: true, maxRetries: 10, retryDelay: 100});
  }

  killGroup() {
    try {
      process.kill(-this.child.pid, 'SIGKILL');
    } catch {
      // The group has ended already.
    }
  }
}

// Polls `check` (an async function) until it returns a value that is not undefined or false.
export async function waitFor(what, check, timeoutMs = 30000, intervalMs = 50) {
  const deadline = Date.now() + timeoutMs;
  let last;
  for (;;) {
    try {
      last = await check();
      if (last !== undefined && last !== false) return last;
    } catch (error) {
      last = error.message;
    }
    if (Date.now() > deadline) {
      throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}` +
                      (last !== undefined && last !== false ? ` (last: ${last})` : ''));
    }
    await new Promise((done) => setTimeout(done, intervalMs));
  }
}

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
