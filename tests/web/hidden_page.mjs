// Another tab in front of the game, on a phone: the sound stops at once (no loud audio buffer while
// hidden), the save is in IndexedDB by then, and once the game is in front again the sound comes
// back and the level waits, paused, for the player.
// Usage: node hidden_page.mjs WWW
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { fail, launch, openGame, readJson, serve, storedFiles, waitForExit } from './browser.mjs';
import { at, phone, pause, tapIntoLevel } from './phone.mjs';

// Counts SDL's audio buffers, and those with a sample above a whisper, as the browser plays them.
function countAudioBuffers() {
  window.pbBuffers = { all: 0, loud: 0 };
  const original = AudioContext.prototype.createScriptProcessor;
  const handler = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
  AudioContext.prototype.createScriptProcessor = function (...args) {
    const node = original.apply(this, args);
    Object.defineProperty(node, 'onaudioprocess', {
      get: () => handler.get.call(node),
      set: (fill) => handler.set.call(node, (e) => {
        fill(e);
        const samples = e.outputBuffer.getChannelData(0);
        window.pbBuffers.all++;
        if (samples.some((v) => Math.abs(v) > 0.01)) window.pbBuffers.loud++;
      }),
    });
    return node;
  };
}
const buffers = (page) => page.evaluate(() => ({ ...window.pbBuffers }));

// Every file of the saved folder as the game has it, by path, as text.
function savedFolder(page) {
  return page.evaluate(() => {
    const files = {};
    const walk = (folder) => {
      for (const name of Module.FS.readdir(folder)) {
        if (name === '.' || name === '..') continue;
        const file = folder + '/' + name;
        if (Module.FS.isDir(Module.FS.stat(file).mode)) walk(file);
        else files[file] = Module.FS.readFile(file, { encoding: 'utf8' });
      }
    };
    walk('/libsdl');
    return files;
  });
}

const server = await serve(path.resolve(process.argv[2]));
const browser = await launch(puppeteer);
try {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(countAudioBuffers);
  const { page: game } = await openGame(browser, server,
    ['--fixed-step', '--frames', '1500', '--seed', '5', '--dump-state', '/tmp/state.json'], phone, page);
  await tapIntoLevel(game);
  const [sx, sy] = at.shoot;
  await game.touchscreen.tap(sx, sy);
  await pause(1000);
  const before = await buffers(game);
  if (!(before.loud > 0)) fail(`no sound played before the page was hidden: ${JSON.stringify(before)}`);

  const other = await browser.newPage();
  await other.bringToFront();
  const hidden = await game.evaluate(() => document.visibilityState);
  if (hidden !== 'hidden') fail(`the game's page is ${hidden} behind another tab`);
  const atHiding = await buffers(game);
  await pause(3000);
  const whileHidden = await buffers(game);
  const loud = whileHidden.loud - atHiding.loud;
  const stored = await storedFiles(game);
  const saved = await savedFolder(game);
  console.log(`audio buffers before hiding ${before.loud} loud of ${before.all}; over 3 s hidden ` +
              `${loud} loud of ${whileHidden.all - atHiding.all}; saved files ${Object.keys(saved).join(', ')}`);
  if (loud > 0) fail(`${loud} audio buffers were loud while another tab was in front`);
  for (const [file, text] of Object.entries(saved).filter(([f]) => f.includes('settings')))
    if (stored[file] !== text) fail(`${file} is not in IndexedDB as saved once the page was hidden`);

  await game.bringToFront();
  await other.close();
  await pause(1000);
  const sound = await game.evaluate(() => Module.SDL2.audioContext.state);
  if (sound !== 'running') fail(`the sound is ${sound} once the game is in front again`);
  const code = await waitForExit(game);
  if (code !== 0) fail(`the run ended with exit code ${code}`);
  const state = await readJson(game, '/tmp/state.json');
  if (state.buildIndex !== 1) fail(`the taps ended on scene ${state.scene}, not level 1`);
  if (!state.openPanels.includes('pausePanel')) fail(`the level ran on after the page came back: ${state.openPanels}`);
} finally {
  await browser.close();
  server.close();
}
