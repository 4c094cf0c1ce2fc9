// The gallery: the index's cards (title, length, waits for keys, against a
// recorder run of each cartoon), each cartoon's page with the cartoons
// either side and the downloads of its build-time recording (sizes, what
// they hold, the GIF left out above its limit), the favicon and the preview
// card a shared link shows, as a crawler reads it from the page's own HTML.
// Build the site first (scripts/web.sh --test does); the native recorder in
// build/ gives the facts to compare with. The browser parts are skipped,
// saying why, where chromium cannot start.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, describe, test } from 'node:test';
import { cardColumns, pictureWidth } from '../site/page-layout.js';
import { launchBrowser } from './browser.mjs';
import { serveFolder } from './static-server.mjs';

const ROOT = new URL('../..', import.meta.url).pathname;
const SITE = process.env.CARTOONS_SITE ?? join(ROOT, 'build-web/site');
const RECORDER = join(ROOT, 'build/bin/cartoons');
const CUT_OFF = 124;

// programs/cartoons.txt: each cartoon's name, title and description.
const LIST = readFileSync(join(ROOT, 'programs/cartoons.txt'), 'utf8')
  .split('\n').filter((line) => line.trim() && !line.startsWith('#'))
  .map((line) => line.trim().match(/^(\S+)\s+\S+\s+"([^"]*)"\s+(.*)$/))
  .map(([, name, title, description]) => ({ name, title, description }));
const SITE_LIST = JSON.parse(readFileSync(join(SITE, 'cartoons.json'), 'utf8'));
const entry = (name) => SITE_LIST.find((cartoon) => cartoon.name === name);

// A headless run of `name` on the default machine, trace only: its exit
// code, its end in whole seconds and its blocking waits for a key.
function course(name) {
  const out = mkdtempSync(join(tmpdir(), 'cartoons-course-'));
  try {
    let code = 0;
    try {
      execFileSync(RECORDER, ['record', name, '--out', out], { stdio: 'ignore' });
    } catch (error) {
      code = error.status;
    }
    const events = readFileSync(join(out, 'trace.jsonl'), 'utf8').trim().split('\n').map((line) => JSON.parse(line));
    const exit = events.find((event) => event.ev === 'exit');
    return { code, seconds: Math.floor(exit.t_us / 1e6), waits: events.filter((event) => event.ev === 'wait').length };
  } finally {
    rmSync(out, { recursive: true, force: true });
  }
}

const clock = (seconds) => `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}`;

// How long a media file plays, in seconds (Debian's ffprobe).
function duration(file) {
  return Number(execFileSync('ffprobe', ['-v', 'error', '-show_entries', 'format=duration', '-of', 'csv=p=0', file],
    { encoding: 'utf8' }));
}

// A size as the page writes it ("41 kB", "2.1 MB") in bytes, and the most
// its rounding may be off by.
function shownBytes(text) {
  const found = text.match(/^(\d+(?:\.(\d))?) (kB|MB|bytes)$/);
  assert.ok(found, `a size, got "${text}"`);
  const unit = { bytes: 1, kB: 1e3, MB: 1e6 }[found[3]];
  return { bytes: Number(found[1]) * unit, within: (found[2] === undefined ? 0.5 : 0.05) * unit };
}

// The meta tags of an HTML page as a crawler reads them, without running it:
// property or name to content.
function metaTags(html) {
  const tags = {};
  for (const [tag] of html.matchAll(/<meta\s[^>]*>/g)) {
    const key = tag.match(/(?:property|name)="([^"]+)"/)?.[1];
    const content = tag.match(/content="([^"]*)"/)?.[1];
    if (key && content !== undefined) tags[key] = content;
  }
  return tags;
}

test('the pages\' cards take whole addresses from the site\'s address', () => {
  const site = mkdtempSync(join(tmpdir(), 'cartoons-pages-'));
  try {
    execFileSync('cmake', ['-DNAMES=tank,villages', '-DSITE_URL=https://example.org/cartoons/',
      `-DTEMPLATES=${join(ROOT, 'web/site')}`, `-DSITE=${site}`, '-P', join(ROOT, 'web/write_pages.cmake')]);
    const tank = metaTags(readFileSync(join(site, 'tank.html'), 'utf8'));
    assert.equal(tank['og:url'], 'https://example.org/cartoons/tank.html');
    assert.equal(tank['og:image'], 'https://example.org/cartoons/posters/tank.png');
    assert.equal(tank['twitter:image'], 'https://example.org/cartoons/posters/tank.png');
    const index = metaTags(readFileSync(join(site, 'index.html'), 'utf8'));
    assert.equal(index['og:url'], 'https://example.org/cartoons/');
    assert.equal(index['og:image'], 'https://example.org/cartoons/posters/tank.png', 'the first cartoon\'s poster');
    assert.equal(existsSync(join(site, 'villages.html')), true);
  } finally {
    rmSync(site, { recursive: true, force: true });
  }
});

test('each cartoon\'s page says in English what its texts say, as the note of its subtitles.txt', () => {
  const html = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
  for (const { name } of LIST) {
    const table = readFileSync(join(ROOT, 'programs', name, 'subtitles.txt'), 'utf8');
    const note = table.match(/^note +"((?:[^"\\\n]|\\.)*)"/m);
    assert.ok(note, `${name}: its table has a note`);
    const page = readFileSync(join(SITE, `${name}.html`), 'utf8');
    const said = `<p class="texts-note">What it says: ${html(note[1].replace(/\\(.)/g, '$1'))}</p>`;
    assert.ok(page.includes(said), `${name}.html: ${said}`);
  }
  assert.ok(readFileSync(join(SITE, 'player.html'), 'utf8').includes('<p class="texts-note"></p>'), 'none on player.html');
});

const { context, reason } = await launchBrowser();
if (!context) console.log(`# The gallery's browser tests are skipped: ${reason}`);

test('the pages\' sizes: the picture at a whole scale when one is near, no card alone in a row', () => {
  const pictures = [
    // room in device pixels, the picture's width
    [[1920, 880], 1172], [[1334, 560], 744], [[1334, 500], 640], [[2600, 1940], 2560], [[300, 2000], 300],
    [[1281, 2000], 1280], [[10, 10], 8], [[0, 400], 0],
  ];
  for (const [[width, height], expected] of pictures) {
    assert.equal(pictureWidth(width, height), expected, `${width} x ${height}`);
  }
  const columns = [
    // cards, the most that fit in a row, room for one more: the columns
    [13, 5, false, 5], [13, 4, false, 4], [13, 4, true, 5], [13, 7, false, 7], [13, 6, false, 5],
    [13, 3, false, 3], [13, 1, false, 1], [13, 20, false, 13], [14, 4, false, 4], [9, 4, false, 3],
  ];
  for (const [count, most, roomier, expected] of columns) {
    assert.equal(cardColumns(count, most, roomier), expected, `${count} cards, ${most} fit${roomier ? ', room for one more' : ''}`);
  }
});

describe('the gallery in chromium', { skip: context ? false : reason }, () => {
  after(() => context?.close());

  async function open(path) {
    const server = await serveFolder(SITE);
    const page = await context.newPage();
    page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
    page.once('close', () => server.close());
    await page.goto(`${server.url}${path}`);
    return { page, server };
  }

  test('the index shows each cartoon\'s title, length and waits for keys, as the recorder\'s run gives them', async () => {
    const { page } = await open('index.html');
    await page.waitForSelector('#cartoons li');
    await page.waitForFunction(() => [...document.images].every((image) => image.complete));
    const cards = await page.$$eval('#cartoons li', (items) => items.map((li) => ({
      title: li.querySelector('.title').textContent,
      length: li.querySelector('.length').textContent,
      keys: li.querySelector('.keys').textContent,
      name: li.querySelector('.name').textContent,
      description: li.querySelector('.description').textContent,
      href: li.querySelector('a').getAttribute('href'),
      posterWidth: li.querySelector('img').naturalWidth,
    })));
    await page.close();
    assert.deepEqual(cards.map(({ name, title, description }) => ({ name, title, description })), LIST);
    const keysSaid = { 0: 'plays by itself', 1: 'waits for a key', 2: 'waits for a key twice' };
    for (const card of cards) {
      const run = course(card.name);
      const untilKey = run.code === CUT_OFF;
      assert.equal(card.length, untilKey ? 'until a key' : clock(run.seconds), `${card.name}: the length`);
      assert.equal(card.keys, untilKey ? 'a key ends it' : keysSaid[run.waits], `${card.name}: ${run.waits} waits`);
      assert.equal(card.href, `${card.name}.html`);
      assert.ok(card.posterWidth > 0, `${card.name}: the poster shows`);
    }
    // The two that never end by themselves, and one that waits twice.
    const byName = Object.fromEntries(cards.map((card) => [card.name, card]));
    assert.deepEqual([byName.spinstar.length, byName.spaceship.length], ['until a key', 'until a key']);
    assert.equal(byName.aquarium.keys, 'waits for a key twice');
  });

  test('no card sits alone in the last row, on a laptop and a wide screen', async () => {
    for (const [width, height] of [[1366, 768], [1920, 1080], [1000, 800]]) {
      const { page } = await open('index.html');
      await page.setViewportSize({ width, height });
      await page.waitForSelector('#cartoons li');
      await page.waitForTimeout(100);
      const rows = await page.$$eval('#cartoons li', (items) => {
        const tops = items.map((item) => Math.round(item.getBoundingClientRect().top));
        return [...new Set(tops)].map((top) => tops.filter((t) => t === top).length);
      });
      assert.ok(rows.length > 1 && rows.at(-1) > 1, `${width} x ${height}: cards a row ${rows.join(', ')}`);
      await page.close();
    }
  });

  test('a cartoon\'s page links the cartoons either side, the first and the last to each other', async () => {
    const last = LIST.length - 1;
    for (const at of [0, 3, last]) {
      const { page } = await open(`${LIST[at].name}.html`);
      await page.waitForSelector('#next:not([hidden])');
      const previous = LIST[(at + last) % LIST.length];
      const next = LIST[(at + 1) % LIST.length];
      assert.equal(await page.textContent('#title'), LIST[at].title);
      assert.equal(await page.title(), `${LIST[at].title} — Cartoons`);
      assert.equal(await page.textContent('#previous'), `← ${previous.title}`);
      assert.equal(await page.getAttribute('#previous', 'href'), `${previous.name}.html`);
      assert.equal(await page.textContent('#next'), `${next.title} →`);
      await page.click('#next');
      await page.waitForSelector('#start:not([disabled])');
      assert.match(page.url(), new RegExp(`/${next.name}\\.html$`));
      assert.equal(await page.textContent('#title'), next.title, 'the next cartoon\'s page, ready to play');
      await page.close();
    }
  });

  test('the downloads are the build\'s recordings with their sizes; a GIF over its limit is left out and the page says so', async () => {
    const cases = [
      // A cartoon that ends: the whole of it, video and GIF.
      { name: 'villages', files: ['video', 'gif'], note: '' },
      // One that runs until a key: a clip, up to its poster moment.
      { name: 'spinstar', files: ['video', 'gif'], note: /^Spinning Star runs until a key is pressed: these are its first (\d+:\d\d)\.$/ },
      // Its GIF would be over 8 MB.
      { name: 'aquarium', files: ['video'], note: /^No animated GIF: it would be (\d+(\.\d)? MB), more than the 8 MB a GIF may take here; the video has it all\.$/ },
    ];
    for (const { name, files, note } of cases) {
      const { page, server } = await open(`${name}.html`);
      await page.waitForSelector('#downloads:not([hidden])');
      const items = await page.$$eval('#download-list li', (lis) => lis.map((li) => ({
        href: li.querySelector('a').getAttribute('href'),
        download: li.querySelector('a').getAttribute('download'),
        size: li.querySelector('.size').textContent,
      })));
      const noteText = await page.isHidden('#downloads-note') ? '' : await page.textContent('#downloads-note');

      const expected = { video: `media/${name}.mp4`, gif: `media/${name}.gif` };
      assert.deepEqual(items.map((item) => item.href), files.map((file) => expected[file]), `${name}: what is offered`);
      const { lengthMs, video } = entry(name);
      for (const item of items) {
        const path = join(SITE, item.href);
        assert.equal((await fetch(`${server.url}${item.href}`, { method: 'HEAD' })).status, 200, item.href);
        assert.equal(item.download, item.href.split('/').pop(), 'saved under its own name');
        const shown = shownBytes(item.size);
        const bytes = statSync(path).size;
        assert.ok(Math.abs(bytes - shown.bytes) <= shown.within, `${item.href}: ${bytes} bytes shown as ${item.size}`);
        assert.ok(bytes <= 8e6 || item.href.endsWith('.mp4'), `${item.href}: a GIF offered is at most 8 MB`);
        // Each lasts as the recording: the whole cartoon, or the clip.
        assert.ok(Math.abs(duration(path) - video.lengthMs / 1000) < 0.1, `${item.href}: lasts ${duration(path)} s`);
      }
      await page.close();
      if (lengthMs !== null) assert.equal(video.lengthMs, lengthMs, `${name}: the whole cartoon`);
      if (note === '') {
        assert.equal(noteText, '', `${name}: nothing to say`);
        continue;
      }
      const said = noteText.match(note);
      assert.ok(said, `${name}: the note, got "${noteText}"`);
      if (name === 'spinstar') assert.equal(said[1], clock(Math.floor(video.lengthMs / 1000)), 'the clip\'s length');
      if (name === 'aquarium') {
        assert.equal(existsSync(join(SITE, `media/${name}.gif`)), false, 'no GIF on the site');
        const { bytes } = shownBytes(said[1]);
        assert.ok(bytes > 8e6, `the GIF it would be, ${said[1]}, is over the limit`);
        assert.ok(Math.abs(entry(name).gif.bytes - bytes) <= 0.05e6, 'the size the recording gave');
      }
    }
    // Every cartoon: its GIF offered exactly when it is within the limit.
    for (const { name, gif } of SITE_LIST) {
      assert.equal(existsSync(join(SITE, `media/${name}.gif`)), gif.bytes <= 8e6, `${name}: a GIF of ${gif.bytes} bytes`);
    }
  });

  test('a shared link shows a card: the page\'s own HTML names its title, description and poster; the favicon shows', async () => {
    const { page, server } = await open('index.html');
    const pages = [
      { path: 'tower.html', title: 'Tower Fall', description: /^A figure falls from a tower/, image: 'posters/tower.png' },
      { path: 'index.html', title: 'Cartoons', description: /^Short animated cartoons/, image: `posters/${LIST[0].name}.png` },
    ];
    for (const { path, title, description, image } of pages) {
      const html = await (await fetch(`${server.url}${path}`)).text();
      const tags = metaTags(html);
      assert.equal(tags['og:title'], title, path);
      assert.equal(tags['twitter:title'], title, path);
      assert.match(tags['og:description'], description, path);
      assert.equal(tags['twitter:description'], tags['og:description'], path);
      assert.equal(tags['twitter:card'], 'summary_large_image', path);
      assert.equal(tags['og:image'], image, path);
      assert.equal(tags['twitter:image'], image, path);
      const poster = Buffer.from(await (await fetch(`${server.url}${tags['og:image']}`)).arrayBuffer());
      assert.deepEqual(poster, readFileSync(join(SITE, image)), `${path}: the card's picture is the poster`);
    }
    const icon = await page.evaluate(async () => {
      const link = document.querySelector('link[rel="icon"]');
      const image = new Image();
      image.src = link.href;
      await image.decode();
      return { type: link.type, width: image.naturalWidth };
    });
    assert.equal(icon.type, 'image/svg+xml');
    assert.ok(icon.width > 0, 'the icon is a picture');
    await page.close();
  });
});
