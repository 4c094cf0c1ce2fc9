// Figures of the built site, measured in chromium headless:
//
//   node web/tests/measure.mjs [SITE] [SECONDS]
//
// the whole site's size, and that of its videos and GIFs to download; the
// download of a cartoon's player page: what the first one fetches (its
// page, the scripts, the module of every cartoon's program, the driver
// files and its poster), and what another one fetches after it, with the
// browser's cache (its page and its poster), as stored, gzip-compressed, and
// as a static host that gzips sent them to chromium; the time from the start
// button's click to the first picture, for each cartoon; and how evenly the
// retraces of villages came over SECONDS (default 20) of real-time play: a
// retrace a whole period late is a dropped frame. scripts/web.sh --measure
// runs it.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launchBrowser } from './browser.mjs';
import { serveFolder } from './static-server.mjs';

const ROOT = new URL('../..', import.meta.url).pathname;
const SITE = process.argv[2] ?? join(ROOT, 'build-web/site');
const SECONDS = Number(process.argv[3] ?? 20);
const cartoons = JSON.parse(readFileSync(join(SITE, 'cartoons.json'), 'utf8')).map((c) => c.name);

// The files every player page loads, and those of one cartoon's alone.
const SHARED = [
  ...readdirSync(SITE).filter((file) => /\.(js|css|json)$/.test(file) && !/^index\./.test(file)),
  'cartoons/collection.js', 'cartoons/collection.wasm', 'drivers/vga16.drv', 'drivers/triplex.fnt',
];
const ownFiles = (name) => [`${name}.html`, `posters/${name}.png`];

function sizeOf(files) {
  let stored = 0;
  let compressed = 0;
  for (const file of files) {
    const bytes = readFileSync(join(SITE, file));
    stored += bytes.length;
    compressed += gzipSync(bytes, { level: 9 }).length;
  }
  return { stored, compressed };
}

const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KB`;
const mb = (bytes) => `${(bytes / 1024 / 1024).toFixed(1)} MB`;

// Every file of the site, with its size.
const siteFiles = readdirSync(SITE, { recursive: true })
  .map((file) => ({ file, stat: statSync(join(SITE, file)) }))
  .filter(({ stat }) => stat.isFile())
  .map(({ file, stat }) => ({ file, bytes: stat.size }));
const total = (files) => files.reduce((sum, { bytes }) => sum + bytes, 0);
const media = siteFiles.filter(({ file }) => file.startsWith('media/'));
console.log(`The site: ${siteFiles.length} files, ${mb(total(siteFiles))}; the videos and GIFs to download `
  + `${mb(total(media))} of it (${media.length} files).`);
const row = (what, { stored, compressed }) =>
  console.log(`  ${what.padEnd(24)} ${kb(stored).padStart(8)} ${kb(compressed).padStart(8)}`);

console.log('Download of a player page (stored, gzip -9):');
const shared = sizeOf(SHARED);
const [ownName, own] = cartoons.map((name) => [name, sizeOf(ownFiles(name))])
  .reduce((a, b) => (b[1].compressed > a[1].compressed ? b : a));
row('shared by every cartoon', shared);
row(`the first, at most`, { stored: shared.stored + own.stored, compressed: shared.compressed + own.compressed });
row(`another after it, at most`, own);
console.log(`  (the most is ${ownName}'s: the page and its poster)`);

const { context, reason } = await launchBrowser();
if (!context) {
  console.log(`No timings: ${reason}`);
  process.exit(0);
}
const server = await serveFolder(SITE);

// The bytes the server sent while `name`'s player page loaded, up to its
// start button.
async function pageDownload(name) {
  const from = server.sent.length;
  const page = await context.newPage();
  await page.goto(`${server.url}${name}.html`);
  await page.waitForSelector('#start:not([disabled])');
  await page.waitForLoadState('networkidle');
  await page.close();
  return server.sent.slice(from).reduce((sum, answer) => sum + answer.bytes, 0);
}

console.log('Sent by a static host that gzips, to chromium with its cache:');
console.log(`  ${cartoons[0]} first: ${kb(await pageDownload(cartoons[0]))}`);
const after = [];
for (const name of cartoons.slice(1)) after.push([name, await pageDownload(name)]);
const [largest, bytes] = after.reduce((a, b) => (b[1] > a[1] ? b : a));
console.log(`  each other after it: at most ${kb(bytes)} (${largest})`);

async function startedPlayer(name) {
  const page = await context.newPage();
  await page.goto(`${server.url}player.html?cartoon=${name}`);
  await page.waitForSelector('#start:not([disabled])');
  await page.click('#start');
  await page.waitForFunction(() => window.player.state().firstPictureMs !== null);
  return page;
}

console.log('First picture after the click:');
for (const name of cartoons) {
  const page = await startedPlayer(name);
  const { firstPictureMs } = await page.evaluate(() => window.player.state());
  console.log(`  ${name.padEnd(13)} ${firstPictureMs.toFixed(1).padStart(7)} ms`);
  await page.close();
}

const page = await startedPlayer('villages');
await page.waitForTimeout(SECONDS * 1000);
const { frames, exitCode } = await page.evaluate(() => window.player.state());
await page.close();
console.log(`villages over ${SECONDS} s${exitCode === null ? '' : ` (ended, exit code ${exitCode})`}:`);
console.log(`  retraces ${frames.retraces}, dropped ${frames.dropped}, worst lateness ${frames.worstLateMs.toFixed(1)} ms`);
console.log(`  gaps between retraces: median ${frames.medianGapMs.toFixed(1)} ms, 99th percentile ${frames.p99GapMs.toFixed(1)} ms, longest ${frames.maxGapMs.toFixed(1)} ms`);

await context.close();
await server.close();
