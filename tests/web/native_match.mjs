// The browser runs level 1 with the pilot on fixed steps; its state dump must equal the native
// headless run's of the same seed and frames, all but the log (whose lines carry times).
// Usage: node native_match.mjs WWW PACKBREAKER
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { fail, launch, openGame, readJson, serve, waitForExit } from './browser.mjs';

const [www, game] = process.argv.slice(2);
const run = ['--autoplay', '--scene', '1', '--frames', '900', '--seed', '7'];

function differences(a, b, where = '') {
  if (typeof a !== typeof b || Array.isArray(a) !== Array.isArray(b) || (a === null) !== (b === null))
    return [`${where}: ${JSON.stringify(a)} natively, ${JSON.stringify(b)} in the browser`];
  if (a && typeof a === 'object') {
    return [...new Set([...Object.keys(a), ...Object.keys(b)])].flatMap((k) => differences(a[k], b[k], `${where}.${k}`));
  }
  return a === b ? [] : [`${where}: ${JSON.stringify(a)} natively, ${JSON.stringify(b)} in the browser`];
}

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'pb-native-'));
execFileSync(game, ['--headless', ...run, '--data-dir', scratch, '--dump-state', path.join(scratch, 'state.json')],
             { stdio: ['ignore', 'ignore', 'inherit'] });
const native = JSON.parse(fs.readFileSync(path.join(scratch, 'state.json'), 'utf8'));
fs.rmSync(scratch, { recursive: true, force: true });

const server = await serve(path.resolve(www));
const browser = await launch(puppeteer);
try {
  const { page } = await openGame(browser, server, ['--fixed-step', ...run, '--dump-state', '/tmp/state.json'],
                                  { width: 1280, height: 720 });
  const code = await waitForExit(page);
  if (code !== 0) fail(`the browser run ended with exit code ${code}`);
  const web = await readJson(page, '/tmp/state.json');
  delete native.log;
  delete web.log;
  const found = differences(native, web);
  console.log(`level ${web.buildIndex}, frame ${web.frame}, coins ${web.coins}, state ${web.stateHash}: ` +
              `${found.length} differences from the native run`);
  if (web.frame !== 900) fail(`the browser run stopped at frame ${web.frame}, not 900`);
  if (found.length) fail('the dumps differ:\n  ' + found.slice(0, 20).join('\n  '));
} finally {
  await browser.close();
  server.close();
}
