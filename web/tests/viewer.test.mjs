// The player page as a viewer meets it, in Debian's chromium, headless: with
// the keyboard alone, on a laptop's and a phone's screen, by touch, with the
// choices kept from before, over a slow link, and what a second cartoon
// costs to download after the first. Build the site first (scripts/web.sh
// --test does). Skipped, saying why, where chromium cannot start.
import assert from 'node:assert/strict';
import { after, describe, test } from 'node:test';
import { launchBrowser } from './browser.mjs';
import { SITE, openPlayer as openPlayerIn, startPaused, state, waitForState } from './player-page.mjs';
import { serveFolder } from './static-server.mjs';

const { context, reason } = await launchBrowser();
if (!context) console.log(`# The viewer's tests are skipped: ${reason}`);
const openPlayer = (name, options) => openPlayerIn(context, name, options);

// The id of the element with the focus (the tag for one without).
const focused = (page) => page.evaluate(() => document.activeElement.id || document.activeElement.tagName);

async function pressUntilFocused(page, key, id, most = 20) {
  for (let i = 0; i < most; i++) {
    if (await focused(page) === id) return;
    await page.keyboard.press(key);
  }
  assert.fail(`${key} did not reach #${id}; the focus is on ${await focused(page)}`);
}

// Where the player's parts are on the page, and how far the page scrolls.
const layout = (page) => page.evaluate(() => {
  const box = (selector) => {
    const found = document.querySelector(selector);
    if (!found || found.offsetParent === null) return null;
    const { left, top, right, bottom } = found.getBoundingClientRect();
    return { left, top, right, bottom };
  };
  return {
    width: innerWidth,
    height: innerHeight,
    scrolled: scrollY,
    boxes: Object.fromEntries(['#screen', '#pause', '#scrubber', '#time', '#speed', '#restart', '#mute',
      '#fullscreen', '#status', '#note', '#ended', '#touch-keys'].map((selector) => [selector, box(selector)])),
  };
});

// Each part shown lies wholly within the window; `shown` must be among them.
function assertOnScreen({ width, height, scrolled, boxes }, shown, what) {
  assert.equal(scrolled, 0, `${what}: not scrolled`);
  for (const selector of shown) assert.ok(boxes[selector], `${what}: ${selector} is shown`);
  for (const [selector, box] of Object.entries(boxes)) {
    if (!box) continue;
    const inside = box.left >= 0 && box.top >= 0 && box.right <= width && box.bottom <= height;
    assert.ok(inside, `${what}: ${selector} at ${JSON.stringify(box)} is within ${width} x ${height}`);
  }
}

describe('the player page for a viewer', { skip: context ? false : reason }, () => {
  after(() => context?.close());

  test('with the keyboard alone: Start before the picture, keys to the cartoon, F6 to the controls, shortcuts on them', async () => {
    const page = await openPlayer('spinstar');
    // The links at the page's top (the cartoons either side, all of them),
    // then Start; the picture not before it.
    const before = [];
    for (let i = 0; i < 6 && (await focused(page)) !== 'start'; ++i) {
      await page.keyboard.press('Tab');
      before.push(await focused(page));
    }
    assert.equal(await focused(page), 'start', `the links, then Start (went by ${before.join(', ')})`);
    assert.ok(!before.includes('screen'), 'the picture does not come before Start');
    await page.keyboard.press('Enter');
    await waitForState(page, (s) => s.phase === 'playing', 'playing after Enter on Start', 30000);
    assert.equal(await focused(page), 'screen', 'the picture has the focus once started');
    assert.equal(await page.isVisible('#keys-note'), true, 'the picture says how to leave it');

    await page.keyboard.press('F6');
    assert.equal(await focused(page), 'pause', 'F6 goes on to the controls');
    await page.keyboard.press('Enter');
    await waitForState(page, (s) => s.paused, 'Enter on Pause pauses');
    assert.equal(await focused(page), 'pause', 'a control worked from the keyboard keeps the focus');
    const shortcuts = [
      ['Alt+p', (s) => !s.paused, 'Alt+P plays on'],
      ['Alt+ArrowUp', (s) => s.speed === '2', 'Alt+Up, twice as fast'],
      ['Alt+ArrowRight', (s) => s.positionMs > 5000, 'Alt+Right, 5 s on'],
    ];
    for (const [key, reached, what] of shortcuts) {
      await page.keyboard.press(key);
      await waitForState(page, reached, `${what}, pressed on the Pause button`);
    }
    await pressUntilFocused(page, 'Tab', 'mute');
    await page.keyboard.press('Alt+m');
    assert.equal(await page.getAttribute('#mute', 'aria-pressed'), 'true', 'Alt+M mutes');
    await page.keyboard.press('Alt+h');
    await page.waitForSelector('#help:not([hidden])');
    const help = await page.$$eval('#time-keys th', (cells) => cells.map((cell) => cell.textContent));
    for (const key of ['Alt+P', 'Alt+Home', 'F6', 'Alt+Enter', 'Alt+M']) assert.ok(help.includes(key), `the help names ${key}`);
    const { running, exitCode } = await state(page);
    assert.deepEqual({ running, exitCode }, { running: true, exitCode: null }, 'no key so far reached spinstar');

    await pressUntilFocused(page, 'Shift+Tab', 'screen');
    await page.keyboard.press('Tab');
    const ended = await waitForState(page, (s) => s.exitCode !== null, 'Tab on the picture, a key for spinstar');
    assert.equal(ended.exitCode, 0);
    assert.equal(await focused(page), 'screen', 'Tab on the picture went to the cartoon, not to the next control');
    await page.close();
  });

  test('a held key toggles once; Alt+M is the M of the layout in force, or else the M key', async () => {
    const page = await openPlayer('villages', { query: '&t=2s' });
    const at = await startPaused(page);
    const muted = () => page.getAttribute('#mute', 'aria-pressed');
    // A press with Alt on the picture, as a layout reports it.
    const altOnPicture = (key, code) => page.evaluate(([key, code]) => {
      const init = { key, code, altKey: true, bubbles: true, cancelable: true };
      document.querySelector('#screen').dispatchEvent(new KeyboardEvent('keydown', init));
    }, [key, code]);
    await altOnPicture(',', 'KeyM');
    await waitForState(page, (s) => s.positionMs < at.positionMs, 'Alt+, on the M key of a French layout steps back');
    assert.equal(await muted(), 'false', 'Alt+, on the M key of a French layout does not mute');
    await altOnPicture('µ', 'KeyM');
    assert.equal(await muted(), 'true', 'Alt+M where Alt types µ mutes');

    // Held down: the press, then the keyboard's repeat of it.
    const hold = async (key) => {
      await page.keyboard.down('Alt');
      await page.keyboard.down(key);
      await page.keyboard.down(key);
      await page.keyboard.up(key);
      await page.keyboard.up('Alt');
    };
    await hold('m');
    assert.equal(await muted(), 'false', 'Alt+M held: sound on once, not off again');
    await hold('p');
    await waitForState(page, (s) => !s.paused, 'Alt+P held plays on');
    await page.waitForTimeout(300);
    assert.equal((await state(page)).paused, false, 'Alt+P held: plays on once, not paused again');
    await page.close();
  });

  test('the picture, the controls and the state fit the screen of a laptop and of a phone', async () => {
    const cases = [
      // The state over the picture, in the status line and in the tab's title.
      {
        name: 'villages', query: '&t=3s', phase: 'paused', note: 'Paused', title: 'Paused · Two Villages — Cartoons',
      },
      {
        name: 'villages', query: '&t=34s', phase: 'waiting', note: 'Waiting for a key: press one',
        title: 'Waiting for a key · Two Villages — Cartoons',
      },
      {
        name: 'tank', query: '&t=1m', phase: 'ended', ended: 'Ended, exit code 0. Enter on the picture plays it again',
        title: 'Ended · Tank Shot — Cartoons',
      },
    ];
    for (const [width, height] of [[1366, 768], [375, 667]]) {
      for (const { name, query, phase, note, ended, title } of cases) {
        const what = `${name}${query} at ${width} x ${height}`;
        const page = await openPlayer(name, { query });
        await page.setViewportSize({ width, height });
        if (phase === 'paused') await startPaused(page);
        else await page.click('#start');
        await waitForState(page, (s) => s.phase === phase, what, 30000);
        const shown = ['#screen', '#pause', '#scrubber', '#time', '#speed', '#restart', '#mute', '#fullscreen', '#status'];
        assertOnScreen(await layout(page), [...shown, note ? '#note' : '#ended'], what);
        if (note) assert.equal(await page.textContent('#note'), note, what);
        if (ended) assert.match(await page.textContent('#ended-said'), new RegExp(`^${ended}`), what);
        assert.equal(await page.title(), title, what);
        await page.close();
      }
    }
  });

  test('mute and the look are kept between cartoons and visits, the address\'s look over them', async () => {
    // One site, as the browser keeps what a site stored for that site alone.
    const server = await serveFolder(SITE);
    after(() => server.close());
    const openPlayer = (name, { query } = {}) => openPlayerIn(context, name, { query, server });
    const page = await openPlayer('villages');
    await page.click('#mute');
    await page.check('#nearest');
    await page.close();
    const kept = async (name, query) => {
      const next = await openPlayer(name, { query });
      const seen = {
        muted: await next.getAttribute('#mute', 'aria-pressed'),
        nearest: await next.isChecked('#nearest'),
        monitor: await next.isChecked('#monitor'),
      };
      await next.close();
      return seen;
    };
    assert.deepEqual(await kept('river', ''), { muted: 'true', nearest: true, monitor: false }, 'another cartoon');
    assert.deepEqual(await kept('villages', '&filter=even&monitor=1'), { muted: 'true', nearest: false, monitor: true },
      'the address first');
    const again = await openPlayer('villages');
    await again.click('#mute');
    await again.uncheck('#nearest');
    await again.close();
    assert.deepEqual(await kept('villages', ''), { muted: 'false', nearest: false, monitor: false }, 'changed back');
  });

  test('subtitles under the picture: the live region says tower\'s question; Alt+C hides them, Alt+Shift+C goes to Russian, kept', async () => {
    const server = await serveFolder(SITE);
    after(() => server.close());
    const page = await openPlayerIn(context, 'tower', { query: '&t=36s', server });
    const said = () => page.textContent('#subtitles-said');
    const shown = () => page.evaluate(() => {
      const element = document.getElementById('subtitles-shown');
      return element.hidden ? null : { text: element.textContent, lang: element.lang };
    });
    assert.equal(await page.getAttribute('#subtitles', 'aria-pressed'), 'true', 'on where the browser is not Russian');
    await page.click('#start');
    const question = 'Want to see that again? Y/N? (any key answers)';
    await page.waitForFunction((text) => document.getElementById('subtitles-said').textContent === text, question,
      { timeout: 30000 });
    assert.equal(await page.getAttribute('#subtitles-said', 'aria-live'), 'polite');
    assert.deepEqual(await shown(), { text: question, lang: 'en' }, 'under the picture, outside the canvas');

    await page.keyboard.press('Alt+c');
    assert.equal(await shown(), null, 'Alt+C hides them');
    assert.equal(await page.getAttribute('#subtitles', 'aria-pressed'), 'false');
    await page.keyboard.press('Alt+Shift+C');
    await page.keyboard.press('Alt+Shift+C');
    assert.deepEqual(await shown(), { text: 'Хочешь увидеть это еще раз? Y/N?', lang: 'ru' }, 'English, then Russian');
    // The answer: the closing line comes, and is said in the language chosen.
    await page.focus('#screen');
    await page.keyboard.press('n');
    await page.waitForFunction(() => document.getElementById('subtitles-said').textContent.startsWith('Хочешь не'),
      null, { timeout: 10000 });
    assert.equal(await said(), 'Хочешь не хочешь, а такое не повторяется!');
    await page.close();

    const next = await openPlayerIn(context, 'villages', { server });
    assert.equal(await next.textContent('#subtitles'), 'CC Русский', 'the choice is kept');
    await next.close();
  });

  test('over a slow link the start button counts the bytes of the program as they come', async () => {
    const server = await serveFolder(SITE, { trickle: (path) => path.endsWith('.wasm') });
    const page = await context.newPage();
    await page.goto(`${server.url}player.html?cartoon=villages`);
    const counts = [];
    while (await page.isDisabled('#start')) {
      const said = (await page.textContent('#start')).match(/^Loading… (\d+) KB/);
      if (said) counts.push(Number(said[1]));
      await page.waitForTimeout(100);
    }
    await page.close();
    await server.close();
    assert.ok(counts.length >= 3, `the count shown as it grew: ${counts}`);
    assert.ok(counts.some((kb) => kb > 0) && counts.every((kb, i) => i === 0 || kb >= counts[i - 1]),
      `the count grows: ${counts}`);
  });
});

describe('the player page on a phone\'s touch screen', { skip: context ? false : reason }, async () => {
  const phone = context ? await launchBrowser({ viewport: { width: 375, height: 667 }, hasTouch: true, isMobile: true }) : {};
  after(() => phone.context?.close());

  test('on-screen keys end spinstar, and close it at its end', async () => {
    const page = await openPlayerIn(phone.context, 'spinstar');
    await page.tap('#start');
    await waitForState(page, (s) => s.phase === 'playing', 'playing', 30000);
    assertOnScreen(await layout(page), ['#screen', '#touch-keys', '#pause', '#status'], 'a phone with its keys');
    await page.tap('#touch-keys [data-code="Space"]');
    const ended = await waitForState(page, (s) => s.exitCode !== null, 'the end after Space');
    assert.equal(ended.exitCode, 0);
    await page.tap('#touch-keys [data-code="Escape"]');
    await waitForState(page, (s) => s.phase === 'closed', 'closed by Esc');
    assert.equal(await page.isDisabled('#touch-keys [data-code="Enter"]'), true, 'no program to take keys');
    await page.close();
  });
});

describe('the download of the player', { skip: context ? false : reason }, async () => {
  // A browser of its own, with nothing in its cache yet.
  const fresh = context ? await launchBrowser() : {};
  after(() => fresh.context?.close());

  test('the first cartoon brings the module of them all, another one after it only its own', async () => {
    const server = await serveFolder(SITE);
    const download = async (name) => {
      const from = server.sent.length;
      const page = await fresh.context.newPage();
      await page.goto(`${server.url}player.html?cartoon=${name}`);
      await page.waitForSelector('#start:not([disabled])');
      await page.waitForLoadState('networkidle');
      await page.close();
      const answers = server.sent.slice(from);
      return { bytes: answers.reduce((sum, a) => sum + a.bytes, 0), paths: answers.filter((a) => a.bytes > 0).map((a) => a.path) };
    };
    const first = await download('villages');
    const second = await download('tank');
    await server.close();
    assert.ok(first.paths.includes('/cartoons/collection.wasm'), `the first brings the module: ${first.paths}`);
    assert.ok(first.bytes < 250 * 1024, `the first under 250 KB, sent ${first.bytes} bytes`);
    // The page's own address differs by the cartoon's name; the rest is known.
    assert.deepEqual(second.paths, ['/player.html', '/posters/tank.png'], 'the second brings only its page and poster');
    assert.ok(second.bytes < 50 * 1024, `the second under 50 KB, sent ${second.bytes} bytes`);
  });
});
