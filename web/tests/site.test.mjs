// The static site in a real browser: Debian's chromium, headless, against a
// local static server. Build the site first (scripts/web.sh --test does);
// the native recorder in build/ gives the pictures to compare with, and the
// library's scaler (build/bin/scale_shot) shows them at the canvas's size.
// Skipped, saying why, where chromium cannot start.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { launchBrowser } from './browser.mjs';
import { differences, readPng } from './pictures.mjs';
import { openPlayer as openPlayerIn, SITE, startPaused, state, waitForState } from './player-page.mjs';
import { serveFolder } from './static-server.mjs';

const ROOT = new URL('../..', import.meta.url).pathname;
const BIN = join(ROOT, 'build/bin');
const RECORDER = join(BIN, 'cartoons');
const { context, reason } = await launchBrowser();
if (!context) console.log(`# The browser tests are skipped: ${reason}`);

const openPlayer = (name, options) => openPlayerIn(context, name, options);

// Records `name` headless up to just after `ms` milliseconds of virtual
// time, with a shot at `ms`; `read(dir)` takes what it needs from the
// recording.
function record(name, ms, read) {
  const out = mkdtempSync(join(tmpdir(), 'cartoons-record-'));
  try {
    try {
      execFileSync(RECORDER, ['record', name, '--out', out, '--shot', `${ms}ms`, '--until', `${ms + 100}ms`],
        { stdio: 'ignore' });
    } catch (error) {
      if (error.status !== 124) throw error;
    }
    return read(out);
  } finally {
    rmSync(out, { recursive: true, force: true });
  }
}

// `png`, a picture of the screen, as the library's scaler shows it at
// `width` x `height` with the look `options` (scale_shot's --filter and
// --monitor).
function scaled(png, width, height, options = []) {
  const out = join(mkdtempSync(join(tmpdir(), 'cartoons-scaled-')), 'scaled.png');
  try {
    execFileSync(join(BIN, 'scale_shot'), [png, out, '--size', `${width}x${height}`, ...options]);
    return readPng(out);
  } finally {
    rmSync(dirname(out), { recursive: true, force: true });
  }
}

// The recorder's picture of `name` at `ms` milliseconds of virtual time,
// scaled as above.
const recordedPicture = (name, ms, width, height, options) =>
  record(name, ms, (out) => scaled(join(out, `shot-${ms}.png`), width, height, options));

// The canvas's pixels, and its box's size in device pixels.
async function canvasPicture(page) {
  const url = await page.evaluate(() => document.getElementById('screen').toDataURL('image/png'));
  return readPng(Buffer.from(url.split(',')[1], 'base64'));
}

const canvasBox = (page) => page.evaluate(() => {
  const box = document.getElementById('screen').getBoundingClientRect();
  return { width: Math.round(box.width * devicePixelRatio), height: Math.round(box.height * devicePixelRatio) };
});

// Waits until the canvas shows `expected`; the differences otherwise.
async function waitForCanvas(page, expected, timeout = 5000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const canvas = await canvasPicture(page);
    const same = canvas.width === expected.width && canvas.height === expected.height;
    const found = same ? differences(canvas, expected) : { count: -1, first: `${canvas.width} x ${canvas.height}` };
    if (found.count === 0 || Date.now() > deadline) return found;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// The samples of the recorder's audio.wav of `name`'s first `ms` milliseconds
// (16-bit mono; the data chunk follows a 44-byte header).
const recordedSound = (name, ms) => record(name, ms, (out) => {
  const wav = readFileSync(join(out, 'audio.wav'));
  assert.equal(wav.toString('ascii', 36, 40), 'data', 'audio.wav: a plain 44-byte header');
  return new Int16Array(wav.buffer.slice(wav.byteOffset + 44, wav.byteOffset + wav.length));
});

describe('the site in chromium', { skip: context ? false : reason }, () => {
  after(() => context?.close());

  test('a cartoon name that does not exist shows the index with a message', async () => {
    const server = await serveFolder(SITE);
    const page = await context.newPage();
    await page.goto(`${server.url}player.html?cartoon=${encodeURIComponent('<b>nosuch</b>')}`);
    await page.waitForSelector('#cartoons li');
    const message = await page.textContent('#message');
    const bold = await page.$$('#message b');
    assert.match(new URL(page.url()).pathname, /index\.html$/);
    await page.close();
    await server.close();
    assert.equal(message, 'There is no cartoon called “<b>nosuch</b>”. Pick one below.');
    assert.equal(bold.length, 0, 'the name is shown as text');
  });

  test('a cartoon starts on a click, with its first picture and the sound running', async () => {
    const page = await openPlayer('villages');
    const before = await state(page);
    assert.equal(before.running, false, 'nothing runs before the click');
    assert.equal(before.audio, null, 'no sound before the click');
    await page.click('#start');
    const started = await waitForState(page, (s) => s.firstPictureMs !== null, 'the first picture');
    assert.equal(started.running, true);
    assert.equal(started.audio, 'running', 'the AudioContext runs after the click');
    assert.equal(await page.isHidden('#start'), true);
    await page.close();
  });

  test('&t= opens at that moment with the recorder\'s picture of it, through the library\'s scaler', async () => {
    for (const [name, t, ms] of [['villages', '3s', 3000], ['river', '360s', 360000]]) {
      const page = await openPlayer(name, { query: `&t=${t}` });
      const opened = await startPaused(page);
      assert.equal(opened.positionMs, ms, `${name}: the moment on view`);
      assert.equal(await page.inputValue('#scrubber'), String(ms), `${name}: the scrubber at the moment`);

      const box = await canvasBox(page);
      assert.ok(Math.abs(box.width / box.height - 4 / 3) < 0.01, `a 4:3 picture, got ${box.width} x ${box.height}`);
      const canvas = await canvasPicture(page);
      assert.deepEqual([canvas.width, canvas.height], [box.width, box.height], 'a canvas pixel for each device pixel');
      const expected = recordedPicture(name, ms, canvas.width, canvas.height);
      const found = differences(canvas, expected);
      assert.equal(found.count, 0, `${name} at ${t}: canvas pixels that differ from the recording scaled: first ${JSON.stringify(found.first)}`);

      // The notes and the subtitles over the picture are the page's, not the canvas's.
      const shot = readPng(await page.locator('#screen').screenshot({ style: '.note, .keys-note, .subtitles { display: none !important; }' }));
      assert.deepEqual([shot.width, shot.height], [canvas.width, canvas.height]);
      const shown = differences(shot, canvas);
      assert.equal(shown.count, 0, `screenshot pixels the browser changed: first ${JSON.stringify(shown.first)}`);
      await page.close();
    }
  });

  test('the scrubber seeks: set by input or by its arrow keys while paused, the picture is the recorder\'s', async () => {
    const page = await openPlayer('villages');
    await startPaused(page);
    const { width, height } = await canvasBox(page);
    const seeks = [
      ['set to 20 s', () => page.locator('#scrubber').fill('20000'), 20000],
      ['two steps back, across a restart', async () => {
        await page.focus('#scrubber');
        await page.keyboard.press('ArrowLeft');
        await page.keyboard.press('ArrowLeft');
      }, 10000],
      ['one step on', () => page.keyboard.press('ArrowRight'), 15000],
    ];
    for (const [what, seek, ms] of seeks) {
      await seek();
      const now = await waitForState(page, (s) => s.positionMs === ms, `${what}: at ${ms} ms`);
      assert.equal(now.paused, true, `${what}: still paused`);
      const found = await waitForCanvas(page, recordedPicture('villages', ms, width, height));
      assert.equal(found.count, 0, `${what}: the recorder's picture at ${ms} ms: ${JSON.stringify(found.first)}`);
    }
    assert.match(await page.textContent('#time'), /^0:15\.000 \/ 0:34$/);
    await page.close();
  });

  test('the link to this moment opens at the same moment and speed, with the same picture', async () => {
    const page = await openPlayer('villages', { query: '&filter=nearest' });
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
    await page.click('#start');
    await waitForState(page, (s) => s.positionMs > 1500, 'a second and a half played');
    await page.click('#pause');
    const paused = await waitForState(page, (s) => s.paused, 'the pause');
    await page.selectOption('#speed', '2');
    await waitForState(page, (s) => s.speed === '2', 'twice as fast');
    await page.click('#link');
    await page.waitForSelector('#link-shown:not([hidden])');
    await page.waitForFunction(() => document.querySelector('#link').textContent === 'Copied');
    await page.waitForFunction(() => document.querySelector('#link').textContent === 'Link to this moment');
    const link = await page.inputValue('#link-address');
    const address = new URL(link);
    assert.equal(address.searchParams.get('cartoon'), 'villages');
    assert.equal(address.searchParams.get('filter'), 'nearest', 'the look kept');
    assert.equal(address.searchParams.get('t'), `${Math.ceil(paused.positionMs) / 1000}s`);
    assert.equal(address.searchParams.get('speed'), '2', 'the speed when not 1×');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), link, 'on the clipboard');
    assert.equal(await page.textContent('#link-said'), 'Copied.');
    const before = await canvasPicture(page);

    const opened = await context.newPage();
    await opened.goto(link);
    await opened.waitForSelector('#start:not([disabled])');
    assert.equal(await opened.textContent('#start'), '▶ Startstarts at 0:01, at 2×', 'the start button says where');
    const at = await startPaused(opened);
    assert.equal(Math.ceil(at.positionMs), Math.ceil(paused.positionMs));
    assert.equal(at.speed, '2');
    const found = await waitForCanvas(opened, before);
    assert.equal(found.count, 0, `the linked moment's picture: ${JSON.stringify(found.first)}`);
    await opened.close();
    await page.close();
  });

  test('the time keys are the player\'s: spinstar runs on after Alt+Right, the speed follows Alt+Up', async () => {
    const page = await openPlayer('spinstar');
    const address = page.url();
    await page.click('#start');
    await waitForState(page, (s) => s.positionMs > 500, 'half a second of the cartoon', 30000);
    await page.keyboard.press('Alt+ArrowRight');
    const jumped = await waitForState(page, (s) => s.positionMs > 5500, 'five seconds on');
    assert.equal(jumped.exitCode, null, 'the key did not end spinstar');
    await page.waitForTimeout(500);
    const later = await state(page);
    assert.equal(later.running, true, 'spinstar runs on');
    assert.ok(later.positionMs > jumped.positionMs, `playing on, at ${later.positionMs} ms`);
    assert.equal(page.url(), address, 'the browser did not go back or forth');
    await page.keyboard.press('Alt+h');
    await page.waitForSelector('#help:not([hidden])');
    const help = await page.$$eval('#time-keys tbody tr', (rows) => rows.map((row) => row.cells[0].textContent));
    assert.deepEqual(help.slice(0, 4), ['Pause', 'Alt+P', 'Alt+Left', 'Alt+Right'], 'the library\'s table of time keys');

    await page.keyboard.press('Alt+ArrowUp');
    await waitForState(page, (s) => s.speed === '2', 'twice as fast');
    assert.equal(await page.inputValue('#speed'), '2');
    await page.selectOption('#speed', '1/2');
    await waitForState(page, (s) => s.speed === '1/2', 'half as fast, from the list');

    await page.focus('#screen');
    await page.keyboard.press('x');
    const ended = await waitForState(page, (s) => s.exitCode !== null, 'the end on a key');
    assert.equal(ended.exitCode, 0);
    await page.close();
  });

  test('the address\'s moment and speed apply at the start; bad ones are named and the defaults used', async () => {
    const playing = ' Seek back, or press Enter on the picture to watch it again (Esc closes it).';
    const cases = [
      { query: '&t=0:01.5&speed=1/2', ms: 1500, speed: '1/2', status: 'Paused at 0:01.' },
      { query: '&t=0m20s', ms: 20000, speed: '1', status: 'Paused at 0:20.' },
      { query: '&t=20&speed=2x', ms: 20000, speed: '2', status: 'Paused at 0:20.' },
      { query: '&t=2m', ms: 'the end', speed: '1', status: `That moment is after the end (0:34). Two Villages has ended.${playing}` },
      {
        query: '&t=soon&speed=3', ms: 0, speed: '1', status: 'Paused at 0:00.',
        notice: 'The moment “soon” is not a time such as 1m30s, 1:30, 90s or 800ms: the cartoon starts at 0:00. '
          + 'The speed “3” is not one of 1/4, 1/2, 1, 2, 4, 8, 16: it plays at 1×.',
      },
      {
        query: '&t=99999999m', ms: 0, speed: '1', status: 'Paused at 0:00.',
        notice: 'The moment “99999999m” is more than 600m, the longest run: the cartoon starts at 0:00.',
      },
    ];
    for (const { query, ms, speed, status, notice = '' } of cases) {
      const page = await openPlayer('villages', { query });
      assert.equal(await page.textContent('#status'), notice, query);
      await page.evaluate(() => window.player.startPaused(true));
      await page.click('#start');
      const opened = await waitForState(page, (s) => s.positionMs !== null, `${query}: the start`, 30000);
      assert.equal(opened.positionMs, ms === 'the end' ? opened.lengthMs : ms, `${query}: the moment`);
      assert.equal(opened.speed, speed, `${query}: the speed`);
      assert.equal(await page.textContent('#status'), notice ? `${notice} ${status}` : status, query);
      await page.close();
    }
  });

  test('the picture follows the canvas\'s size and the look from the address and the switches', async () => {
    const bad = await openPlayer('villages', { query: '&filter=blur&monitor=2' });
    assert.equal(await bad.textContent('#status'), 'Unknown in the address: filter “blur” (known: even, nearest); '
      + 'monitor “2” (1 or 0). The default look is shown.');
    await bad.close();

    const ms = 3000;
    const page = await openPlayer('villages', { query: '&filter=nearest&monitor=1&t=3s' });
    assert.equal(await page.isChecked('#nearest'), true);
    assert.equal(await page.isChecked('#monitor'), true);
    await startPaused(page);
    await page.setViewportSize({ width: 700, height: 900 });
    // The page sizes the picture anew at the next frame.
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const box = await canvasBox(page);
    assert.ok(box.width < 960, `a smaller canvas, got ${box.width} x ${box.height}`);
    const looked = await waitForCanvas(page,
      recordedPicture('villages', ms, box.width, box.height, ['--filter', 'nearest', '--monitor']));
    assert.equal(looked.count, 0, `nearest with the monitor's look at ${box.width} x ${box.height}: ${JSON.stringify(looked.first)}`);

    await page.uncheck('#nearest');
    await page.uncheck('#monitor');
    assert.equal(new URL(page.url()).search, '?cartoon=villages&t=3s');
    const even = await waitForCanvas(page, recordedPicture('villages', ms, box.width, box.height));
    assert.equal(even.count, 0, `the default look after the switches: ${JSON.stringify(even.first)}`);
    assert.equal((await state(page)).paused, true, 'still paused');
    await page.close();
  });

  test('the speaker plays the samples of the recording from the moment the run began at', async () => {
    const samples = 44100;
    const page = await openPlayer('spaceship');
    await page.evaluate((count) => window.player.keepSound(count), samples);
    await page.click('#start');
    await waitForState(page, (s) => s.positionMs > 1100, 'a second of sound', 30000);
    const { fromUs, samples: played } = await page.evaluate(() => window.player.keptSound());
    await page.close();
    // The first sample at or after the moment.
    const from = Math.ceil((fromUs * 44100) / 1e6);
    const recorded = recordedSound('spaceship', 1200).subarray(from, from + samples);
    assert.equal(played.length, samples);
    assert.ok(recorded.some((sample) => sample !== 0), 'the recording sounds in its first second');
    const first = played.findIndex((sample, i) => sample !== recorded[i]);
    assert.equal(first, -1, `sample ${first} after ${fromUs} us: played ${played[first]}, recorded ${recorded[first]}`);
  });

  test('a key pressed on the page reaches the program: villages ends on a key', async () => {
    const page = await openPlayer('villages');
    await page.click('#start');
    await waitForState(page, (s) => s.firstPictureMs !== null, 'the first picture');
    await page.keyboard.press('x');
    const ended = await waitForState(page, (s) => s.exitCode !== null, 'the end after the key');
    assert.equal(ended.exitCode, 0);
    assert.ok(ended.positionMs < 10000, `ended early, at ${ended.positionMs} ms`);
    assert.match(await page.textContent('#status'), /^Two Villages has ended\./);
    await page.close();
  });

  test('pause holds the recorder\'s picture of its moment, restart plays from the beginning, mute and full screen act', async () => {
    const page = await openPlayer('villages');
    await page.click('#start');
    await waitForState(page, (s) => s.positionMs > 1000, 'a second of the cartoon');
    await page.click('#pause');
    const paused = await waitForState(page, (s) => s.paused, 'the pause');
    assert.equal(await page.textContent('#pause'), 'Play');
    await page.waitForTimeout(300);
    assert.equal((await state(page)).positionMs, paused.positionMs, 'the picture holds');
    const ms = Math.ceil(paused.positionMs);
    const { width, height } = await canvasBox(page);
    const found = await waitForCanvas(page, recordedPicture('villages', ms, width, height));
    assert.equal(found.count, 0, `the recorder's picture at ${ms} ms: ${JSON.stringify(found.first)}`);
    await page.click('#pause');
    await waitForState(page, (s) => s.positionMs > paused.positionMs, 'going on after the pause');

    await page.click('#restart');
    const restarted = await waitForState(page, (s) => s.running && !s.paused && s.positionMs < 500, 'from the start');
    assert.equal(restarted.exitCode, null);

    await page.click('#mute');
    assert.equal(await page.getAttribute('#mute', 'aria-pressed'), 'true');
    assert.equal(await page.evaluate(() => window.player.state().muted), true);
    await page.click('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement?.id === 'stage');
    await page.close();
  });

  test('Save picture and Alt+S download the picture on view as the screen shows it: the recorder\'s shot, named with its moment', async () => {
    const page = await openPlayer('villages', { query: '&t=2s' });
    await startPaused(page);
    const expected = record('villages', 2000, (out) => readPng(join(out, 'shot-2000.png')));
    for (const save of [() => page.click('#save-picture'), () => page.keyboard.press('Alt+s')]) {
      const [download] = await Promise.all([page.waitForEvent('download'), save()]);
      assert.equal(download.suggestedFilename(), 'villages-0m02.000s.png');
      const saved = readPng(await download.path());
      assert.deepEqual([saved.width, saved.height], [640, 350], 'the screen\'s own size, not the canvas\'s');
      const { count, first } = differences(saved, expected);
      assert.equal(count, 0, `the recorder's shot at 2 s; first difference ${JSON.stringify(first)}`);
    }
    await page.close();
  });

  test('a run whose memory is written back as it was kept at a wait is the run it was there: its moment, its picture, and a seek on from it', async () => {
    const page = await openPlayer('villages', { query: '&t=2s' });
    // At the run's next wait for the page once asked, after the run has
    // unwound and before it is woken, as the program's checkpoints do:
    // keeps its memory, or writes it back and wakes the run.
    await page.evaluate(() => import('./cartoon-run.js').then(({ CartoonRun }) => {
      const yieldFor = CartoonRun.prototype.yieldFor;
      const asked = { what: null, done: null };
      window.checkpointAsked = asked;
      CartoonRun.prototype.yieldFor = function (us) {
        const { what } = asked;
        if (what === null || this.checkpoints === null) return yieldFor.call(this, us);
        asked.what = null;
        queueMicrotask(() => {
          asked.done = what === 'keep' ? this.checkpoints.keep(1) : this.checkpoints.restore(1, new Uint8Array());
        });
        return yieldFor.call(this, what === 'keep' ? us : 0);
      };
    }));
    const ask = async (what) => {
      await page.evaluate((w) => Object.assign(window.checkpointAsked, { what: w, done: null }), what);
      await page.waitForFunction(() => window.checkpointAsked.done !== null);
      return page.evaluate(() => window.checkpointAsked.done);
    };
    await startPaused(page);
    const { width, height } = await canvasBox(page);
    assert.equal(await ask('keep'), true, 'kept at 2 s');
    await page.locator('#scrubber').fill('5000');
    await waitForState(page, (s) => s.positionMs === 5000, 'at 5 s');
    assert.equal((await waitForCanvas(page, recordedPicture('villages', 5000, width, height))).count, 0);

    assert.equal(await ask('restore'), true, 'written back');
    const expected = record('villages', 2000, (out) => readPng(join(out, 'shot-2000.png')));
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-picture')]);
    assert.equal(download.suggestedFilename(), 'villages-0m02.000s.png', 'the moment on view is 2 s again');
    const { count, first } = differences(readPng(await download.path()), expected);
    assert.equal(count, 0, `the card's picture at 2 s again; first difference ${JSON.stringify(first)}`);
    await page.locator('#scrubber').fill('4000');
    await waitForState(page, (s) => s.positionMs === 4000, 'at 4 s');
    const found = await waitForCanvas(page, recordedPicture('villages', 4000, width, height));
    assert.equal(found.count, 0, `a seek on from 2 s lands on the recorder's picture: ${JSON.stringify(found.first)}`);
    await page.close();
  });

  test('a driver file that does not load takes the program\'s own failure path', async () => {
    const page = await openPlayer('villages', { refuse: (path) => path === '/drivers/vga16.drv' });
    await page.click('#start');
    const ended = await waitForState(page, (s) => s.exitCode !== null, 'the failed start');
    assert.equal(ended.exitCode, 1);
    assert.equal(await page.textContent('#status'),
      'Two Villages stopped with exit code 1: Device driver file not found (vga16.drv)');
    // The desktop's picture of the same failure: no driver file in the
    // driver directory nor in the current one.
    const empty = mkdtempSync(join(tmpdir(), 'cartoons-no-driver-'));
    try {
      const env = { ...process.env, CARTOONS_FRONTEND: 'headless', CARTOONS_OUT: join(empty, 'out'),
        CARTOONS_DRIVER_DIR: empty };
      assert.throws(() => execFileSync(join(BIN, 'villages'), { cwd: empty, env, stdio: 'ignore' }),
        (error) => error.status === 1);
      const { width, height } = await canvasBox(page);
      const found = await waitForCanvas(page, scaled(join(empty, 'out', 'final.png'), width, height));
      assert.equal(found.count, 0, `the message on the text screen, as on the desktop: ${JSON.stringify(found.first)}`);
    } finally {
      rmSync(empty, { recursive: true, force: true });
    }
    await page.close();
  });
});
