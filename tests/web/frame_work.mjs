// Level 3 with the pilot for 30 s of game at 4x CPU throttling on a phone profile: every sprite
// picture is made before the first frame (none while the level runs, where making one held a frame
// up for half a second), and the work of each animation frame is printed.
// Usage: node frame_work.mjs WWW
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { fail, launch, openGame, serve, waitForExit } from './browser.mjs';
import { pause, phone } from './phone.mjs';

// Times every animation frame's callback, which is where the game's frame runs.
function timeFrames() {
  window.pbFrameWork = [];
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((t) => {
    const start = performance.now();
    callback(t);
    window.pbFrameWork.push(performance.now() - start);
  });
}

const server = await serve(path.resolve(process.argv[2]));
const browser = await launch(puppeteer);
try {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(timeFrames);
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await openGame(browser, server, ['--fixed-step', '--autoplay', '--scene', '3', '--frames', '1800', '--seed', '7'], phone, page);
  await page.waitForFunction(() => window.pbFirstFrame || window.pbFailed, { timeout: 120000, polling: 100 });
  const atFirst = await page.evaluate(() => Module._pbPicturesMade());
  let last = atFirst;
  const ended = waitForExit(page, 540000);
  for (let done = false; !done;) {
    done = await Promise.race([ended.then(() => true), pause(1000).then(() => false)]);
    if (!done) {
      const made = await page.evaluate(() => Module._pbPicturesMade());
      if (made >= 0) last = made;
    }
  }
  const code = await ended;
  if (code !== 0) fail(`the run ended with exit code ${code}`);
  const work = (await page.evaluate(() => window.pbFrameWork)).sort((a, b) => a - b);
  const at = (q) => work[Math.min(work.length - 1, Math.floor(q * work.length))].toFixed(1);
  console.log(`pictures made by the first frame ${atFirst}, after it ${last - atFirst}; frame work at 4x over ` +
              `${work.length} frames: median ${at(0.5)} ms, 99th ${at(0.99)} ms, longest ${at(1)} ms, ` +
              `${work.filter((w) => w > 50).length} over 50 ms`);
  if (!(atFirst > 0)) fail('no sprite picture was made before the first frame');
  if (last !== atFirst) fail(`${last - atFirst} sprite pictures were made while the level ran`);
} finally {
  await browser.close();
  server.close();
}
