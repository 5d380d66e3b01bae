// What the browser tests share: the page served on 127.0.0.1, Debian's Chromium started headless
// on a profile of its own (IndexedDB would carry saved coins from one run into the next), the
// game's flags passed through the URL, and its files read back out of the page.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

export const SKIP = 77;  // ctest's SKIP_RETURN_CODE for these tests

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png' };

export function serve(root) {
  const server = http.createServer((req, res) => {
    const name = path.normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

export function pageUrl(server, args) {
  const query = args.map((a) => 'arg=' + encodeURIComponent(a)).join('&');
  return `http://127.0.0.1:${server.address().port}/index.html${query ? '?' + query : ''}`;
}

// The browser, or exit with SKIP and the reason when Chromium cannot start here.
export async function launch(puppeteer) {
  const executablePath = process.env.PB_CHROMIUM || '/usr/bin/chromium';
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pb-chromium-'));
  try {
    const browser = await puppeteer.launch({
      // A wait for a run's end is one call into the page, as long as the run.
      executablePath, headless: true, userDataDir: profile, protocolTimeout: 0,
      args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=user-gesture-required'],
    });
    // Chromium may still be writing its profile as it goes: the folder goes when the process has ended.
    process.on('exit', () => { try { fs.rmSync(profile, { recursive: true, force: true, maxRetries: 3 }); } catch {} });
    return browser;
  } catch (e) {
    fs.rmSync(profile, { recursive: true, force: true });
    console.log(`SKIP: Chromium (${executablePath}) cannot start here: ${e.message.split('\n')[0]}`);
    process.exit(SKIP);
  }
}

// The game's page (a fresh tab, or `page` as it is), up to its first frame.
export async function openGame(browser, server, args, viewport, page) {
  page = page || await browser.newPage();
  await page.setViewport(viewport);
  page.on('console', (m) => { if (process.env.PB_WEB_VERBOSE) console.log('page:', m.text()); });
  page.on('pageerror', (e) => console.log('page error:', e.message));
  const started = Date.now();
  await page.goto(pageUrl(server, args));
  try {
    await page.waitForFunction(() => window.pbFailed || (window.Module && Module.calledRun), { timeout: 60000, polling: 50 });
  } catch (e) {
    // What held it up: another page's save lock, or the download and the start.
    const shown = await page.evaluate(() => ({ otherTab: !!window.pbOtherTab,
                                               message: document.getElementById('message').textContent }));
    throw new Error(`waited 60 s for the game to start: ${shown.otherTab ? 'the page still waits for the save lock'
                                                                           : 'the page still loads'} ("${shown.message}"; ${e.message})`);
  }
  const failed = await page.evaluate(() => window.pbFailed);
  if (failed) throw new Error('the page says: ' + failed);
  return { page, loadSeconds: (Date.now() - started) / 1000 };
}

// The game's exit code once its run ends (its --frames bound); a loaded machine draws the phone's
// full-resolution frames slowly in software.
export async function waitForExit(page, timeout = 300000) {
  try {
    await page.waitForFunction(() => window.pbExitCode !== undefined, { timeout, polling: 100 });
  } catch (e) {
    throw new Error(`waited ${timeout / 1000} s for the run to end (${e.message})`);
  }
  return page.evaluate(() => window.pbExitCode);
}

export async function readJson(page, file) {
  return JSON.parse(await page.evaluate((f) => Module.FS.readFile(f, { encoding: 'utf8' }), file));
}

// Every saved file the page has put in IndexedDB, by path, as text.
export function storedFiles(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/libsdl');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { resolve({}); return; }
      const files = {};
      const cursor = db.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) { resolve(files); return; }
        if (c.value.contents) files[c.key] = new TextDecoder().decode(c.value.contents);
        c.continue();
      };
    };
  }));
}

export function fail(message) {
  console.log('FAIL: ' + message);
  process.exitCode = 1;
}
