// The page as a phone's web app, served as `make serve-web` serves it (Debian's nginx): Chromium
// finds nothing missing to install it, the first download up to the first frame is at most 3 MB on
// the wire, compressed, and once the service worker has kept the build, a reload with the server
// gone reaches the first frame again, from the one cache this build names.
// Usage: node web_app.mjs WWW SERVE_SCRIPT
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { SKIP, fail, launch } from './browser.mjs';
import { pause, phone } from './phone.mjs';

const [www, serveScript] = process.argv.slice(2);
const limit = 3_000_000;

function freePort() {
  return new Promise((resolve) => {
    const probe = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// The static server, up once it answers.
async function startServer(port) {
  const server = spawn('bash', [serveScript, www, String(port)], { stdio: ['ignore', 'inherit', 'inherit'] });
  for (let i = 0; i < 100; i++) {
    if (server.exitCode !== null) break;
    const up = await fetch(`http://127.0.0.1:${port}/index.html`).then(() => true, () => false);
    if (up) return server;
    await pause(100);
  }
  console.log(`SKIP: the static server (${serveScript}) did not start`);
  process.exit(SKIP);
}

async function stopServer(server) {
  if (server.exitCode !== null) return;
  const ended = new Promise((resolve) => server.once('exit', resolve));
  server.kill('SIGTERM');
  await ended;
}

const firstFrame = (page) => page.waitForFunction(() => window.pbFailed || window.pbFirstFrame, { timeout: 120000, polling: 50 });

const port = await freePort();
let server = await startServer(port);
const browser = await launch(puppeteer);
try {
  const page = await browser.newPage();
  await page.setViewport(phone);
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  const responses = new Map();
  let bytes = 0, counting = true;
  cdp.on('Network.responseReceived', (e) => responses.set(e.requestId, e.response));
  cdp.on('Network.loadingFinished', (e) => { if (counting) bytes += e.encodedDataLength; });

  await page.goto(`http://127.0.0.1:${port}/index.html`);
  await firstFrame(page);
  counting = false;
  const failed = await page.evaluate(() => window.pbFailed);
  if (failed) throw new Error('the page says: ' + failed);
  const plain = [...responses.values()].filter((r) => /\.(js|wasm|data|html)$/.test(new URL(r.url).pathname))
    .filter((r) => (r.headers['Content-Encoding'] || r.headers['content-encoding']) !== 'gzip').map((r) => r.url);
  console.log(`first download: ${bytes} bytes on the wire up to the first frame (${responses.size} files)`);
  if (bytes > limit) fail(`the first download is ${bytes} bytes, over ${limit}`);
  if (plain.length) fail(`sent uncompressed: ${plain.join(', ')}`);
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: false });

  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  console.log(`installability errors: ${JSON.stringify(installabilityErrors)}`);
  if (installabilityErrors.length) fail(`Chromium would not install the page: ${JSON.stringify(installabilityErrors)}`);
  const { url: manifestUrl, errors } = await cdp.send('Page.getAppManifest');
  if (!manifestUrl || errors.length) fail(`the manifest (${manifestUrl}) has errors: ${JSON.stringify(errors)}`);

  const serviceWorker = fs.readFileSync(path.join(www, 'service-worker.js'), 'utf8');
  const version = /const CACHE = '([^']+)'/.exec(serviceWorker)[1];
  await page.waitForFunction(() => navigator.serviceWorker.ready.then((r) => !!r.active), { timeout: 60000 });
  const kept = await page.evaluate(async () => {
    const names = await caches.keys();
    return Promise.all(names.map(async (n) => [n, (await (await caches.open(n)).keys()).length]));
  });
  console.log(`caches: ${JSON.stringify(kept)}`);
  if (kept.length !== 1 || kept[0][0] !== version) fail(`the caches are ${JSON.stringify(kept)}, not ${version} alone`);

  await stopServer(server);
  await page.reload();
  await firstFrame(page);
  const offline = await page.evaluate(() => window.pbFailed || null);
  if (offline) fail(`offline, the page says: ${offline}`);
  console.log('offline reload: first frame reached');
  // The server answers nothing now, so nothing above came from it.
  const reached = await fetch(`http://127.0.0.1:${port}/index.html`).then(() => true, () => false);
  if (reached) fail('the server still answered while the network was meant to be cut');
} finally {
  await browser.close();
  await stopServer(server);
}
