// The player page as the browser tests drive it: open it, read what it
// knows of the run (window.player.state()), wait for a state.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { serveFolder } from './static-server.mjs';

const ROOT = new URL('../..', import.meta.url).pathname;
export const SITE = process.env.CARTOONS_SITE ?? join(ROOT, 'build-web/site');

// Opens the player of `name` in the browser `context` with its program
// loaded, the start button ready; `query` adds to its address; `refuse`
// names site paths the server answers with 404; `server` serves it, if
// given, instead of a server of its own.
export async function openPlayer(context, name, { query = '', refuse, server: shared } = {}) {
  const server = shared ?? await serveFolder(SITE, { refuse });
  const page = await context.newPage();
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  await page.goto(`${server.url}player.html?cartoon=${name}${query}`);
  await page.waitForSelector('#start:not([disabled])');
  if (!shared) page.once('close', () => server.close());
  return page;
}

export const state = (page) => page.evaluate(() => window.player.state());

export async function waitForState(page, predicate, what, timeout = 10000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const now = await state(page);
    if (predicate(now)) return now;
    if (Date.now() > deadline) assert.fail(`${what}: not within ${timeout} ms, state ${JSON.stringify(now)}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// Starts the run of an open player paused, and waits until it shows its
// first moment.
export async function startPaused(page) {
  await page.evaluate(() => window.player.startPaused(true));
  await page.click('#start');
  return waitForState(page, (s) => s.paused && s.positionMs !== null, 'the paused start', 30000);
}
