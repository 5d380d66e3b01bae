// How a phone player leaves: Quit on the main menu ends on a closing page whose Play again starts
// the game anew; the back gesture on the main menu asks the quit question, and yes to it leaves the
// page for the one the player came from.
// Usage: node ending.mjs WWW
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { fail, launch, openGame, serve } from './browser.mjs';
import { pause, phone } from './phone.mjs';

const closed = (page) => page.waitForFunction(() => window.pbClosed, { timeout: 30000, polling: 100 });

const server = await serve(path.resolve(process.argv[2]));
const browser = await launch(puppeteer);
try {
  // The menu's Quit, then yes: the closing page, and Play again.
  const { page } = await openGame(browser, server, [], phone);
  await pause(1500);
  await page.keyboard.press('KeyQ');
  await pause(500);
  await page.keyboard.press('KeyY');
  await closed(page);
  const text = await page.evaluate(() => document.getElementById('closed').innerText.replace(/\s+/g, ' '));
  console.log(`closing page: "${text}", exit code ${await page.evaluate(() => window.pbExitCode)}`);
  if (!text.includes('Play again')) fail(`the closing page offers no Play again: "${text}"`);
  await page.screenshot({ path: path.join(process.env.PB_SCREENSHOTS || '/tmp', 'pb-closing-page.png') });
  await Promise.all([page.waitForNavigation(), page.click('#again')]);
  await page.waitForFunction(() => window.pbFailed || (window.Module && Module.calledRun), { timeout: 60000, polling: 50 });
  const again = await page.evaluate(() => !window.pbClosed && !!Module.calledRun);
  if (!again) fail('Play again did not start the game again');
  await page.close();

  // Arriving from another page, the back gesture on the main menu, then yes.
  const came = await browser.newPage();
  await came.setViewport(phone);
  const before = `http://127.0.0.1:${server.address().port}/icons/icon-192.png`;
  await came.goto(before);
  const { page: game } = await openGame(browser, server, [], phone, came);
  await pause(1500);
  await game.evaluate(() => history.back());
  await pause(800);
  await game.keyboard.press('KeyY');
  await game.waitForFunction((u) => location.href === u, { timeout: 30000, polling: 100 }, before).catch(() => {});
  console.log(`after the back gesture and yes: ${game.url()}`);
  if (game.url() !== before) fail(`yes to the back gesture's quit question stayed on ${game.url()}`);
} finally {
  await browser.close();
  server.close();
}
