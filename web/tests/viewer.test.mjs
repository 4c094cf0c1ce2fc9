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

  test('with the keyboard alone: Start before the picture, keys to the cartoon, Tab and F6 off it, F6 back, shortcuts on them', async () => {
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

    // Each key, where the focus goes: an id, or "off" anywhere off the picture.
    const moves = [
      ['F6', 'pause', 'F6 goes on to the controls'],
      ['F6', 'screen', 'F6 on the controls goes back to the picture'],
      ['Shift+F6', 'pause', 'Shift+F6 goes to the controls too'],
      ['Shift+F6', 'screen', 'and Shift+F6 back'],
      ['Tab', 'off', 'Tab moves the focus off the picture'],
      ['Shift+Tab', 'screen', 'Shift+Tab back to it'],
      ['Shift+Tab', 'off', 'Shift+Tab off it, backwards'],
      ['F6', 'screen', 'F6 from a link before the picture comes back to it'],
      ['F6', 'pause', 'and on to the controls'],
    ];
    for (const [key, to, what] of moves) {
      await page.keyboard.press(key);
      const now = await focused(page);
      assert.ok(to === 'off' ? now !== 'screen' : now === to, `${what}: the focus is on ${now}`);
    }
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
    const beside = await page.$$eval('#time-keys tbody tr', (rows) => Object.fromEntries(
      rows.map((row) => [row.cells[0].textContent, row.cells[1].textContent])));
    assert.equal(beside['Alt+P'], 'Space, K', 'the help names the single keys beside the Alt keys');
    const { running, exitCode } = await state(page);
    assert.deepEqual({ running, exitCode }, { running: true, exitCode: null }, 'no key so far reached spinstar');

    await pressUntilFocused(page, 'Shift+Tab', 'screen');
    await page.keyboard.press('x');
    const ended = await waitForState(page, (s) => s.exitCode !== null, 'x on the picture, a key for spinstar');
    assert.equal(ended.exitCode, 0);
    await page.close();
  });

  test('off the picture the players\' single keys work; on it and on a control they are not the player\'s', async () => {
    const page = await openPlayer('villages', { query: '&t=2s' });
    await startPaused(page);
    await page.focus('#mute');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focused(page), 'fullscreen', 'on a control');
    await page.evaluate(() => document.activeElement.blur());
    const lengthMs = (await state(page)).lengthMs;
    const keys = [
      ['Space', (s) => !s.paused, 'Space plays on'],
      ['k', (s) => s.paused, 'K pauses'],
      ['5', (s) => Math.abs(s.positionMs - lengthMs / 2) < 20, '5 goes half way'],
      ['j', (s) => Math.abs(s.positionMs - (lengthMs / 2 - 5000)) < 20, 'J jumps back 5 s'],
      ['9', (s) => Math.abs(s.positionMs - lengthMs * 0.9) < 20, '9 goes nine tenths of the way'],
      ['Shift+ArrowLeft', (s) => Math.abs(s.positionMs - (lengthMs * 0.9 - 30000)) < 20, 'Shift+Left jumps 30 s back'],
      ['Home', (s) => s.positionMs === 0, 'Home to the start'],
      ['.', (s) => s.positionMs > 0 && s.paused, '. steps on to the next picture'],
      ['>', (s) => s.speed === '2', '> faster'],
      ['<', (s) => s.speed === '1', '< slower'],
    ];
    for (const [key, reached, what] of keys) {
      await page.keyboard.press(key);
      await waitForState(page, reached, what);
    }
    await page.keyboard.press('?');
    await page.waitForSelector('#help:not([hidden])');
    await page.keyboard.press('m');
    assert.equal(await page.getAttribute('#mute', 'aria-pressed'), 'true', 'M mutes');

    // On a control the keys it works with are its own: Space presses the
    // button with the focus, the speed list takes the digits.
    await page.focus('#mute');
    const at = (await state(page)).positionMs;
    await page.keyboard.press('Space');
    await page.waitForTimeout(300);
    assert.equal(await page.getAttribute('#mute', 'aria-pressed'), 'false', 'Space on Mute presses it');
    assert.equal((await state(page)).paused, true, 'Space on Mute does not play on');
    await page.focus('#speed');
    await page.keyboard.press('5');
    await page.waitForTimeout(300);
    assert.equal((await state(page)).positionMs, at, '5 on the speed list is the list\'s');
    // On the picture they are the cartoon's, not the player's.
    await page.focus('#screen');
    await page.keyboard.press('k');
    await page.keyboard.press('5');
    await page.waitForTimeout(300);
    const onPicture = await state(page);
    assert.deepEqual([onPicture.paused, onPicture.positionMs], [true, at], 'K and 5 on the picture are the cartoon\'s');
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
    for (const [width, height] of [[1366, 768], [1920, 1080], [375, 667]]) {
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
        if (phase === 'paused') {
          await page.keyboard.press('Alt+h');
          await page.waitForSelector('#help:not([hidden])');
          const { boxes } = await layout(page);
          const help = await page.$eval('#help', (e) => e.getBoundingClientRect().toJSON());
          assert.deepEqual([help.top, help.bottom], [boxes['#screen'].top, boxes['#screen'].bottom], `${what}: the keys over the picture`);
        }
        await page.close();
      }
    }
  });

  test('on a wide screen the picture is as large as fits with the controls in view, at whole pixels', async () => {
    const page = await openPlayer('villages', { query: '&t=3s' });
    await page.setViewportSize({ width: 1920, height: 1080 });
    await startPaused(page);
    const { boxes, height } = await layout(page);
    const picture = boxes['#screen'];
    const [width, tall] = [picture.right - picture.left, picture.bottom - picture.top];
    assert.ok(width > 1100, `wider than 1100 px at 1920 x 1080, not ${width}`);
    assert.ok(Number.isInteger(width) && width % 4 === 0 && tall === (width * 3) / 4, `${width} x ${tall}: whole pixels, 4:3`);
    assert.ok(height - boxes['#status'].bottom < 24, `no more than a line spare under the status: ${boxes['#status'].bottom} of ${height}`);
    await page.close();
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

  test('subtitles over the picture: the live region says tower\'s question; Alt+C hides them, Alt+Shift+C goes to Russian, kept', async () => {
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
    assert.deepEqual(await shown(), { text: question, lang: 'en' }, 'over the picture, outside the canvas');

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

  test('the volume is kept, the loop shows on the scrubber, the paused time has its milliseconds, a cartoon left in the middle opens there', async () => {
    const server = await serveFolder(SITE);
    after(() => server.close());
    const page = await openPlayer('villages', { query: '&t=3s', server });
    await startPaused(page);
    assert.match(await page.textContent('#time'), /^0:03\.000 \/ /, 'paused: to the millisecond');
    await page.focus('#volume');
    await page.keyboard.press('ArrowLeft');
    await page.evaluate(() => document.activeElement.blur());
    await page.keyboard.press('Alt+Minus');
    assert.equal(await page.inputValue('#volume'), '80', 'the slider, then Alt+-');

    await page.keyboard.press('Alt+l');
    await page.waitForSelector('#loop:not([hidden])');
    assert.equal(await page.textContent('#loop'), 'loop', 'Alt+L loops the whole');
    await page.keyboard.press('Alt+BracketLeft');
    await page.keyboard.press('l');
    await waitForState(page, (s) => Math.abs(s.positionMs - 8000) < 20, 'L jumps 5 s on');
    await page.keyboard.press('Alt+BracketRight');
    await page.waitForFunction(() => document.querySelector('#loop').textContent === 'loop A-B');
    assert.equal(await page.locator('.loop-stretch').count(), 1, 'the stretch under the scrubber');
    await page.close({ runBeforeUnload: true });

    // The gallery offers the start; the page itself opens where it was left.
    const gallery = await context.newPage();
    await gallery.goto(`${server.url}index.html`);
    assert.equal(await gallery.getAttribute('.from-start', 'href'), 'villages.html?t=0');
    await gallery.close();
    const again = await openPlayer('villages', { server });
    assert.match(await again.textContent('#start'), /resumes at 0:08/);
    assert.equal(await again.inputValue('#volume'), '80', 'the volume kept');
    const resumed = await startPaused(again);
    assert.ok(Math.abs(resumed.positionMs - 8000) < 20, `resumed at 8 s, not ${resumed.positionMs} ms`);
    assert.match(await again.textContent('#status'), /Resumed at 0:08, Alt\+Home from the start\./);
    await again.close();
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
    // The loops, the steps to pictures that differ and the saved picture
    // took it past 250 KB, to 255 KB.
    assert.ok(first.bytes < 270 * 1024, `the first under 270 KB, sent ${first.bytes} bytes`);
    // The page's own address differs by the cartoon's name; the rest is known.
    assert.deepEqual(second.paths, ['/player.html', '/posters/tank.png'], 'the second brings only its page and poster');
    assert.ok(second.bytes < 50 * 1024, `the second under 50 KB, sent ${second.bytes} bytes`);
  });
});
