// Two tabs of the game at once: the second says, on the page and in the console, that the game is
// open in another tab, starts nothing and writes nothing while the first runs; once the first
// closes, it starts with the first one's newest progress. And a page closed straight after a change
// to the saved folder: the next page reads that change.
// Usage: node two_tabs.mjs WWW
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { fail, launch, openGame, pageUrl, readJson, serve, storedFiles, waitForExit } from './browser.mjs';
import { pause, phone } from './phone.mjs';

const OTHER_TAB = 'Packbreaker is open in another tab';
const unlocked = async (page) => {
  const settings = Object.entries(await storedFiles(page)).find(([f]) => f.endsWith('/settings.json'));
  return settings ? JSON.parse(settings[1]).ints.levelsUnlocked : undefined;
};

const server = await serve(path.resolve(process.argv[2]));
const browser = await launch(puppeteer);
try {
  const { page: first } = await openGame(browser, server, ['--headless', '--set', 'levelsUnlocked=4'], phone);
  for (let tries = 0; tries < 50 && (await unlocked(first)) !== 4; tries++) await pause(100);
  if ((await unlocked(first)) !== 4) fail('the first tab did not save its progress');

  const second = await browser.newPage();
  await second.setViewport(phone);
  const said = [];
  second.on('console', (m) => said.push(m.text()));
  await second.goto(pageUrl(server, ['--headless', '--frames', '1', '--dump-state', '/tmp/state.json']));
  await second.waitForFunction(() => window.pbOtherTab, { timeout: 20000, polling: 100 });
  await pause(2000);
  const shown = await second.evaluate(() => document.getElementById('message').textContent);
  const started = await second.evaluate(() => !!(window.Module && Module.calledRun));
  console.log(`the second tab shows "${shown}", logged ${JSON.stringify(said.filter((t) => t.includes('Packbreaker')))}`);
  if (!shown.includes(OTHER_TAB)) fail(`the second tab shows "${shown}"`);
  if (!said.includes(OTHER_TAB)) fail(`the second tab did not log "${OTHER_TAB}"`);
  if (started) fail('the second tab started the game beside the first');
  if ((await unlocked(first)) !== 4) fail('the progress changed while the second tab waited');

  await first.close();
  const code = await waitForExit(second, 60000);
  if (code !== 0) fail(`the second tab's run ended with exit code ${code}`);
  const state = await readJson(second, '/tmp/state.json');
  console.log(`once the first tab closed, the second started with ${JSON.stringify(state.settings)}`);
  if (state.settings.levelsUnlocked !== 4) fail(`the second tab lost the first one's progress: ${state.settings.levelsUnlocked}`);

  // A change in memory alone, the page closed at once: its last save is the one write on its way out.
  for (let round = 0; round < 3; round++) {
    const { page: closing } = await openGame(browser, server, ['--headless'], phone);
    await pause(300);
    await closing.evaluate((n) => Module.FS.writeFile('/libsdl/last-save.txt', `round ${n}`), round);
    await closing.close();
    const { page: next } = await openGame(browser, server, ['--headless', '--frames', '1'], phone);
    await waitForExit(next, 60000);
    const read = await next.evaluate(() => {
      try { return Module.FS.readFile('/libsdl/last-save.txt', { encoding: 'utf8' }); } catch { return null; }
    });
    if (read !== `round ${round}`) fail(`the page after a closed one read ${JSON.stringify(read)}, not its last save`);
    await next.close();
  }
} finally {
  await browser.close();
  server.close();
}
