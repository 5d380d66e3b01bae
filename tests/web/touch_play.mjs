// A phone's session in the browser: taps through the main menu and the story into level 1, holds
// the stick with one finger while another taps SHOOT, goes back, and reads the state back. Then the saves:
// each is in IndexedDB once made (the page still open), and a reload starts with them.
// Usage: node touch_play.mjs WWW
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { fail, launch, openGame, readJson, serve, storedFiles, waitForExit } from './browser.mjs';
import { at, pause, phone, playFrames, tapIntoLevel, waitForGame } from './phone.mjs';

const server = await serve(path.resolve(process.argv[2]));
const browser = await launch(puppeteer);
try {
  const args = ['--fixed-step', '--frames', '1500', '--seed', '3', '--set', 'coins=250', '--dump-state', '/tmp/state.json'];
  const { page } = await openGame(browser, server, args, phone);
  await tapIntoLevel(page);
  const [sx, sy] = at.stick;
  const stick = await page.touchscreen.touchStart(sx, sy);
  for (let i = 1; i <= 6; i++) {
    await stick.move(sx + 8 * i, sy);
    await playFrames(page, 2, `the stick's move ${i}`);
  }
  for (let t = 1; t <= 3; t++) {
    const finger = await page.touchscreen.touchStart(...at.shoot);
    await playFrames(page, 9, `SHOOT held, tap ${t}`);
    await finger.end();
    await playFrames(page, 15, `SHOOT let go, tap ${t}`);
  }
  const held = await page.evaluate(() => document.fullscreenElement !== null);
  // The back gesture, as the browser reports it, pauses the level.
  await page.evaluate(() => history.back());
  await waitForGame(page, 'the pause panel after the back gesture', (g) => g.openPanels.includes('pausePanel'));
  const code = await waitForExit(page);
  await stick.end();
  if (code !== 0) fail(`the run ended with exit code ${code}`);
  const state = await readJson(page, '/tmp/state.json');
  console.log(`scene ${state.scene} (${state.buildIndex}), frame ${state.frame}, player ${JSON.stringify(state.player)}, ` +
              `full screen after the first tap: ${held}`);
  if (state.buildIndex !== 1) fail(`the taps ended on scene ${state.scene}, not level 1`);
  if (!(state.player.position[0] > 0.5)) fail('holding the stick to the right did not move the player right');
  if (!state.openPanels.includes('pausePanel')) fail(`the back gesture left the level running: ${state.openPanels}`);
  if (!held) fail('the first tap did not take the page full screen');
  if (!(state.created.bullet > 0)) fail(`tapping SHOOT with a second finger fired nothing: ${JSON.stringify(state.created)}`);

  // A fresh installation shows the story first; reading it is saved, and so is a level unlocked
  // (here through --set, as a won level saves it).
  // That run goes on: what reaches IndexedDB does so as it is saved, not as the page closes.
  const unlock = await openGame(browser, server, ['--headless', '--set', 'levelsUnlocked=3'], phone);
  let stored = '';
  for (const deadline = Date.now() + 60000; !stored.includes('levelsUnlocked') && Date.now() < deadline;) {
    await pause(100);
    stored = Object.values(await storedFiles(unlock.page)).join('\n');
  }
  for (const saved of ['levelsUnlocked', 'storySeen', 'coins'])
    if (!stored.includes(saved)) fail(`the saved "${saved}" is not in IndexedDB while the game runs`);
  await page.close();
  await unlock.page.close();

  const again = await openGame(browser, server, ['--headless', '--frames', '1', '--dump-state', '/tmp/state.json'], phone);
  await waitForExit(again.page);
  const reloaded = (await readJson(again.page, '/tmp/state.json')).settings;
  console.log('after the reload:', JSON.stringify(reloaded));
  if (reloaded.levelsUnlocked !== 3) fail(`the reload lost the unlocked levels: ${reloaded.levelsUnlocked}`);
  if (!(reloaded.coins >= 250)) fail(`the reload lost the coins: ${reloaded.coins}`);
  if (reloaded.storySeen !== 1) fail('the reload lost the story read in the first run');
} catch (e) {
  fail(e.message);
} finally {
  await browser.close();
  server.close();
}
