// The player page: plays the cartoon whose page it is (NAME.html, which the
// build writes for each cartoon) or the one its address names
// (player.html?cartoon=NAME); a name that is not in the list sends the viewer
// to the index, which says so. Around it are the cartoons before and after
// it and its downloads (player-extras.js). The module of the programs and
// the driver and font files load with the page, the start button showing
// how far; the start button begins the run (browsers start sound only after
// a click). The run plays on a timeline (timeline.js): pause, seek, speeds,
// the time keys; restart, full screen and mute act on it. How it plays
// (playing, paused, waiting for a key, ended and how) shows in the status
// line, over the picture and in the tab's title (viewer-state.js); at its
// end the picture offers to play it again or the next cartoon.
//
// Keys: on the picture they go to the cartoon, but for Tab (the browser's,
// to move on), the time keys, which work anywhere on the page, and the
// page's own (page-keys.js: F6 between the picture and its controls,
// Alt+Enter, Alt+M). Off the picture the players' single keys work too
// (Space, J, L, 0 to 9 …), each standing for its Alt key. On a touch
// screen, on-screen keys stand for the keyboard (touch-keys.js). Mute, the
// volume and the look are kept between cartoons and visits (settings.js);
// "Save picture" and Alt+S download the picture on view as the screen shows
// it (640 x 480, 720 x 400 ...), named as the window names its saved
// pictures. A cartoon left in the middle opens there next time, saying so
// once (resume.js); an address with t=, Restart or Alt+Home start elsewhere.
//
// The address: player.html?cartoon=NAME&t=TIME&speed=X&filter=F&monitor=M.
// t is the moment to start at (a time as the launcher takes it: 1m30s, 1:30,
// 90, 800ms; at most 600m) and speed one of the speeds (1/4 .. 16); both apply when the run starts, and a bad
// one is named in the status line and the default used. The picture's look
// is the desktop's --filter and --monitor options (filter even or nearest;
// monitor 1 or 0); without them, the look kept from before. The page's two
// look switches change it while the cartoon plays, and the address with it.
// "Link to this moment" gives the address with t at the moment on view,
// and the speed unless it is 1×; the start button says where a run from
// such an address starts.
//
// For scripts driving the page (the browser tests, the measurements) it
// offers `window.player`: startPaused(on), to open the next run paused;
// keepSound(count) and keptSound(), a copy of the first `count` samples
// since the run started or last sought and the virtual time they begin at;
// state(), what the page knows about the run.
import { findCartoon, loadCartoonList, neighbours, playerAddress, posterAddress } from './cartoon-list.js';
import { CartoonRun } from './cartoon-run.js';
import { Progress, bytesText, countedFetch } from './download.js';
import {
  SPEEDS, TOO_LATE, clockText, fileMoment, momentText, parseMoment, parseSpeed, programMoment, speedOf,
} from './moment.js';
import { PAGE_KEYS, SINGLE_KEYS, TENTHS, listenForPageKeys } from './page-keys.js';
import { fitPicture } from './page-layout.js';
import { showExtras } from './player-extras.js';
import { keepResumePoint, resumePoint } from './resume.js';
import { FILTERS, Screen } from './screen.js';
import { loadSettings, saveSettings } from './settings.js';
import { NO_SPEAKER, Speaker } from './speaker.js';
import { Subtitles } from './subtitles.js';
import { Timeline } from './timeline.js';
import { TouchKeys } from './touch-keys.js';
import { endPanelText, noteText, phaseOf, statusText, tabTitle } from './viewer-state.js';

const DRIVER_FILES = ['vga16.drv', 'triplex.fnt', 'courses.txt'];
const KEYS_NOTE_MS = 5000;
const COPIED_MS = 2000;
const RESUMED_SAID_MS = 5000;
// Where the cartoon is, kept at most this often while it plays.
const RESUME_KEPT_MS = 1000;
const VOLUME_STEP = 10;

const elements = Object.fromEntries(
  ['title', 'description', 'stage', 'screen', 'start', 'loading', 'note', 'keys-note', 'ended', 'ended-said', 'again',
    'ended-next', 'touch-keys', 'pause', 'scrubber', 'marks', 'time', 'speed', 'link', 'link-shown', 'link-address',
    'link-said', 'restart', 'fullscreen', 'mute', 'volume', 'save-picture', 'loop', 'nearest', 'monitor', 'status',
    'help', 'time-keys', 'subtitles', 'subtitles-shown', 'subtitles-said']
    .map((id) => [id.replace(/-(\w)/g, (_, letter) => letter.toUpperCase()), document.getElementById(id)]));

fitPicture(document.querySelector('.screenful'), document.querySelector('.stage-area'));
const screen = new Screen(elements.screen);
screen.onChange = () => run?.refresh();
const { pause, scrubber, marks, time, speed, loop } = elements;
const timeline = new Timeline({ pause, scrubber, marks, time, speed, loop }, {
  onSeek: (t) => run?.control({ kind: 'seek', t }),
  onSpeed: ({ num, den }) => run?.control({ kind: 'speed', num, den }),
  onPaused: (paused, event) => {
    run?.control({ kind: 'paused', paused });
    backToPicture(event);
  },
  seeking: () => run?.seeking ?? false,
});
const touchKeys = new TouchKeys(elements.touchKeys, elements.screen);
let cartoon = null;
let program = null;
let driverFiles = null;
let speaker = null;
let muted = false;
let subtitles = null;  // the lines over the picture (subtitles.js)
let run = null;
let startAt = 0;  // from the address, for the first run
let startPaused = false;
let heldWhileHidden = false;
let soundToKeep = 0;
let clickAt = null;
let lastState = null;
let phase = 'loading';
let exitCode = null;
let failure = null;
let output = [];
let addressNotice = '';
let keysNoteTimer = 0;
let copiedTimer = 0;
let savedTimer = 0;
let resumedAt = null;  // where the first run resumes, from before
let resumeKeptAt = 0;

// Shows the run as it is now in the status line, over the picture and in
// the tab's title.
function showPhase(now) {
  phase = now;
  const said = phase === 'failed' ? failure : output.filter((line) => line.trim() !== '').pop();
  const touch = !elements.touchKeys.hidden;
  const view = { title: cartoon.title ?? cartoon.name, phase, state: lastState, code: exitCode, said, touch };
  const status = [addressNotice, statusText(view)].filter((part) => part !== '').join(' ');
  if (elements.status.textContent !== status) elements.status.textContent = status;
  const title = tabTitle(view);
  if (document.title !== title) document.title = title;
  const note = noteText(view);
  elements.note.hidden = note === null;
  if (note !== null && elements.note.textContent !== note) elements.note.textContent = note;
  const ending = endPanelText(view);
  elements.ended.hidden = ending === null;
  if (ending !== null && elements.endedSaid.textContent !== ending) elements.endedSaid.textContent = ending;
  touchKeys.enable(run !== null && !['closed', 'failed'].includes(phase));
}

// The module of every cartoon's program and its compiled code: the same
// for every cartoon, so the browser downloads it once. onProgress follows
// the download (download.js).
async function loadProgram(onProgress) {
  const [{ default: factory }, wasm] = await Promise.all([
    import('./cartoons/collection.js'),
    countedFetch('cartoons/collection.wasm', 'application/wasm', onProgress).then(WebAssembly.compileStreaming),
  ]);
  return { factory, wasm };
}

// The driver and font files, fetched from the site as the program would read
// them from its directory; one that does not load is left out, and the
// program meets it missing, as it would on the desktop. `progress` adds up
// their downloads.
async function loadDriverFiles(progress) {
  const files = new Map();
  await Promise.all(DRIVER_FILES.map(async (name) => {
    try {
      const response = await countedFetch(`drivers/${name}`, 'application/octet-stream', progress.part(name));
      files.set(name, new Uint8Array(await response.arrayBuffer()));
    } catch (error) {
      console.warn(`drivers/${name} did not load: ${error.message}`);
    }
  }));
  return files;
}

function showLoading(received, total) {
  const text = `Loading… ${bytesText(received, total)}`;
  if (elements.start.textContent !== text) elements.start.textContent = text;
  if (total === null) {
    elements.loading.removeAttribute('value');
  } else {
    elements.loading.max = total;
    elements.loading.value = received;
  }
}

function showPoster() {
  const poster = new Image();
  poster.onload = () => {
    if (run === null) screen.drawImage(poster);
  };
  poster.src = posterAddress(cartoon.name);
}

function startRun(at) {
  exitCode = null;
  failure = null;
  output = [];
  lastState = null;
  heldWhileHidden = false;
  timeline.reset();
  subtitles.show([]);
  elements.link.disabled = true;
  run = new CartoonRun({
    name: cartoon.name,
    program,
    driverFiles,
    screen,
    speaker,
    start: { at: programMoment(at), speed: elements.speed.value, paused: startPaused },
    soundToKeep,
    onState: runState,
    onMarks: (marks) => timeline.showMarks(marks),
    onTimeKeys: showKeys,
    onSubtitles: (lines) => subtitles.show(lines),
    onEnd: (code) => setTimeout(() => runClosed(code)),
    onFailure: (error) => runFailed(error),
    onOutput: (line) => output.push(line),
    onPicture: downloadPicture,
  });
  elements.restart.disabled = false;
  // The player follows the whole run at full speed first, to know it.
  showPhase('preparing');
  run.begin();
}

function runState(state) {
  lastState = state;
  keepWhereItIs(false);
  exitCode = state.exitCode;
  timeline.show(state);
  elements.link.disabled = false;
  elements.help.hidden = !state.help;
  showPhase(phaseOf(state));
}

function tableRow(cells, head) {
  const row = document.createElement('tr');
  row.append(...cells.map((text, i) => {
    const cell = document.createElement(head || i === 0 ? 'th' : 'td');
    cell.scope = head ? 'col' : 'row';
    cell.textContent = text;
    return cell;
  }));
  return row;
}

// The time keys from the program and the page's own, each with the single
// keys that stand for it off the picture.
function showKeys(timeKeys) {
  const beside = (keys) => [...SINGLE_KEYS, TENTHS].filter((k) => k.alt === keys).map((k) => k.keys).join(', ');
  const head = document.createElement('thead');
  head.append(tableRow(['Anywhere', 'Off the picture', ''], true));
  const body = document.createElement('tbody');
  body.append(...[...timeKeys, ...PAGE_KEYS].map(({ keys, what }) => tableRow([keys, beside(keys), what])));
  elements.timeKeys.replaceChildren(head, body);
}

// Where the run is, for the next visit: none once it ended. `now`: at
// once (the page is being left), rather than at most every RESUME_KEPT_MS.
function keepWhereItIs(now) {
  if (lastState === null || (!now && performance.now() - resumeKeptAt < RESUME_KEPT_MS)) return;
  resumeKeptAt = performance.now();
  keepResumePoint(cartoon.name, lastState.exitCode === null ? lastState.position : null);
}

// The picture on view, as the screen shows it (rgb: width x height pixels
// of three bytes), downloaded as a PNG named with the cartoon and the
// moment.
function downloadPicture(rgb, width, height, t) {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d');
  const image = context.createImageData(width, height);
  for (let i = 0, j = 0; i < width * height; i++, j += 3) {
    image.data.set([rgb[j], rgb[j + 1], rgb[j + 2], 255], 4 * i);
  }
  context.putImageData(image, 0, 0);
  const name = `${cartoon.name}-${fileMoment(t)}.png`;
  canvas.toBlob((blob) => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }, 'image/png');
  elements.savePicture.textContent = 'Saved';
  elements.savePicture.title = `Saved as ${name} (Alt+S)`;
  clearTimeout(savedTimer);
  savedTimer = setTimeout(() => { elements.savePicture.textContent = 'Save picture'; }, COPIED_MS);
}

function savePicture(event) {
  if (run === null || phase === 'failed' || lastState === null) return false;
  run.control({ kind: 'shot' });
  backToPicture(event);
  return true;
}

function setVolume(percent) {
  const volume = Math.min(100, Math.max(0, percent));
  elements.volume.value = String(volume);
  elements.volume.setAttribute('aria-valuetext', `${volume} %`);
  if (speaker !== null) speaker.volume = volume;
  saveSettings({ volume });
}

// Alt+- and Alt+=: a step down or up.
function stepVolume(event) {
  const down = event.code === 'Minus' || event.code === 'NumpadSubtract';
  setVolume(Number(elements.volume.value) + (down ? -VOLUME_STEP : VOLUME_STEP));
  return true;
}

// The viewer closed the program at its end (Esc): its last picture stays.
function runClosed(code) {
  exitCode = code;
  timeline.enable(false);
  elements.link.disabled = true;
  showPhase('closed');
}

function runFailed(error) {
  console.error(error);
  failure = error.message;
  timeline.enable(false);
  showPhase('failed');
}

function isOver() {
  return phase === 'closed' || phase === 'failed';
}

// After a click on a control the picture takes the keys again; a control
// worked from the keyboard keeps the focus, to go on from there.
function backToPicture(event) {
  if (run !== null && event?.detail > 0) elements.screen.focus();
}

// The start button, with where the run starts when the address says.
function showStartButton(at, speed) {
  const where = resumedAt !== null ? `resumes at ${clockText(at)}` : `starts at ${clockText(at)}`;
  const from = [at > 0 ? where : '', speed === '1' ? '' : `at ${speed}×`]
    .filter((part) => part !== '').join(', ');
  if (from === '') {
    elements.start.textContent = '▶ Start';
    return;
  }
  const note = document.createElement('small');
  note.textContent = from;
  elements.start.replaceChildren('▶ Start', note);
}

function start() {
  clickAt = performance.now();
  if (speaker === null) {
    try {
      speaker = new Speaker();
    } catch (error) {
      console.warn(`no sound: ${error.message}`);
      speaker = NO_SPEAKER;
    }
  }
  speaker.muted = muted;
  speaker.volume = Number(elements.volume.value);
  elements.start.hidden = true;
  elements.screen.tabIndex = 0;
  elements.screen.focus();
  startRun(startAt);
  if (resumedAt !== null) sayResumed(resumedAt);
}

// Said once, when the run starts where it was left.
function sayResumed(at) {
  const said = `Resumed at ${clockText(at)}, Alt+Home from the start.`;
  addressNotice = [addressNotice, said].filter((part) => part !== '').join(' ');
  setTimeout(() => {
    addressNotice = addressNotice.replace(said, '').trim();
    if (cartoon !== null) showPhase(phase);
  }, RESUMED_SAID_MS);
}

function restart(event) {
  if (run === null) return;
  if (isOver()) {
    startRun(0);
  } else {
    run.control({ kind: 'seek', t: 0 });
    run.control({ kind: 'paused', paused: false });
  }
  if (event?.detail > 0 || event?.currentTarget === elements.again) elements.screen.focus();
}

// A hidden page gets the timers only now and then, so the run would crawl
// with broken sound: it pauses while hidden, and plays on when seen again.
function holdWhileHidden() {
  if (run === null || isOver() || lastState === null) return;
  if (document.hidden && !lastState.paused) {
    run.control({ kind: 'paused', paused: true });
    heldWhileHidden = true;
  } else if (!document.hidden && heldWhileHidden) {
    run.control({ kind: 'paused', paused: false });
    heldWhileHidden = false;
  }
}

// The page's address with the moment on view and the speed; copied where
// the browser lets the page write the clipboard (the button says so for a
// while), and shown to copy by hand.
async function linkToMoment() {
  const address = new URL(location.href);
  address.searchParams.set('t', momentText(timeline.position));
  if (elements.speed.value === '1') address.searchParams.delete('speed');
  else address.searchParams.set('speed', elements.speed.value);
  elements.linkShown.hidden = false;
  elements.linkAddress.value = address.href;
  let said = 'Copied';
  try {
    await navigator.clipboard.writeText(address.href);
    elements.linkSaid.textContent = 'Copied.';
  } catch {
    said = 'Copy it below';
    elements.linkSaid.textContent = 'Copy it from here.';
    elements.linkAddress.select();
  }
  elements.link.textContent = said;
  clearTimeout(copiedTimer);
  copiedTimer = setTimeout(() => { elements.link.textContent = 'Link to this moment'; }, COPIED_MS);
}

function toggleFullscreen(event) {
  if (document.fullscreenElement) {
    document.exitFullscreen();
  } else {
    elements.stage.requestFullscreen().catch((error) => {
      elements.status.textContent = `No full screen: ${error.message}`;
    });
  }
  backToPicture(event);
}

function setMuted(on) {
  muted = on;
  if (speaker !== null) speaker.muted = muted;
  elements.mute.textContent = muted ? 'Unmute' : 'Mute';
  elements.mute.setAttribute('aria-pressed', String(muted));
}

function toggleSubtitles(event) {
  subtitles.toggle();
  backToPicture(event);
}

function cycleSubtitles(event) {
  subtitles.cycle();
  backToPicture(event);
}

function toggleMute(event) {
  setMuted(!muted);
  saveSettings({ muted });
  backToPicture(event);
}

// F6 (or Shift+F6) on the picture: on to its first control; elsewhere,
// back to the picture while a run is on.
function switchPicture() {
  if (document.activeElement === elements.screen) {
    elements.pause.disabled ? elements.restart.focus() : elements.pause.focus();
    return true;
  }
  if (run === null || isOver()) return false;
  elements.screen.focus();
  return true;
}

// A single key off the picture, as the Alt key it stands for: the page's own
// (the listener above takes it), or a time key for the program, which takes
// them on the document while it runs.
function pressAltKey(init) {
  const event = new KeyboardEvent('keydown', { ...init, bubbles: true, cancelable: true });
  const pageKey = PAGE_KEYS.some((key) => key.matches(event));
  if (!pageKey && (run === null || isOver())) return false;
  document.dispatchEvent(event);
  return true;
}

// Keys go to the picture while it has the focus: say so for a while, and
// how to leave it, to whoever came to it from the keyboard.
function noteKeys() {
  if (!elements.screen.matches(':focus-visible')) return;
  elements.keysNote.hidden = false;
  clearTimeout(keysNoteTimer);
  keysNoteTimer = setTimeout(() => { elements.keysNote.hidden = true; }, KEYS_NOTE_MS);
}

// The look the address asks for, over the one kept from before, and what
// is wrong with it: an unknown value is named, and the kept one used.
function lookFromAddress(params, kept) {
  const look = { filter: kept.filter, monitor: kept.monitor };
  const problems = [];
  const filter = params.get('filter');
  if (FILTERS.includes(filter)) look.filter = filter;
  else if (filter !== null) problems.push(`filter “${filter}” (known: ${FILTERS.join(', ')})`);
  const monitor = params.get('monitor');
  if (monitor === '1' || monitor === '0') look.monitor = monitor === '1';
  else if (monitor !== null) problems.push(`monitor “${monitor}” (1 or 0)`);
  const fallback = kept.filter === 'even' && !kept.monitor ? 'The default look' : 'The look chosen before';
  const said = `Unknown in the address: ${problems.join('; ')}. ${fallback} is shown.`;
  return { look, problems: problems.length ? [said] : [] };
}

// The moment and the speed the address asks for, and what is wrong with
// them.
function startFromAddress(params) {
  const problems = [];
  const t = params.get('t');
  const { us: at, error } = t === null ? { us: 0 } : parseMoment(t);
  if (error === TOO_LATE) {
    problems.push(`The moment “${t}” is ${TOO_LATE}: the cartoon starts at 0:00.`);
  } else if (error !== undefined) {
    problems.push(`The moment “${t}” is not a time such as 1m30s, 1:30, 90s or 800ms: the cartoon starts at 0:00.`);
  }
  const asked = params.get('speed');
  const speed = parseSpeed(asked);
  if (asked !== null && speed === null) {
    problems.push(`The speed “${asked}” is not one of ${SPEEDS.join(', ')}: it plays at 1×.`);
  }
  return { at: at ?? 0, speed: speed ?? '1', problems };
}

// The switches' look, shown at once, kept, and put in the address.
function changeLook(event) {
  const look = { filter: elements.nearest.checked ? 'nearest' : 'even', monitor: elements.monitor.checked };
  const params = new URLSearchParams(location.search);
  params.delete('filter');
  params.delete('monitor');
  if (look.filter !== 'even') params.set('filter', look.filter);
  if (look.monitor) params.set('monitor', '1');
  history.replaceState(null, '', `?${params}`);
  screen.setLook(look);
  saveSettings(look);
  backToPicture(event);
}

window.player = {
  startPaused(on) {
    startPaused = on;
  },
  keepSound(count) {
    soundToKeep = count;
  },
  keptSound() {
    return { fromUs: run?.keptSoundFrom ?? null, samples: run?.keptSound ?? [] };
  },
  state() {
    return {
      cartoon: cartoon?.name ?? null,
      phase,
      running: run !== null && !isOver() && exitCode === null,
      closed: isOver(),
      positionMs: lastState === null ? null : lastState.position / 1000,
      lengthMs: lastState?.end == null ? null : lastState.end / 1000,
      paused: lastState?.paused ?? false,
      waiting: lastState?.waiting ?? false,
      speed: lastState === null ? null : speedOf(lastState.speed),
      firstPictureMs: run?.firstPictureAt == null ? null : run.firstPictureAt - clickAt,
      exitCode,
      failure,
      status: elements.status.textContent,
      audio: speaker?.state ?? null,
      muted,
      frames: run?.frames.summary() ?? null,
    };
  },
};

async function main() {
  const params = new URLSearchParams(location.search);
  const name = document.body.dataset.cartoon || params.get('cartoon');
  let list;
  try {
    list = await loadCartoonList();
  } catch (error) {
    elements.status.textContent = `The list of cartoons did not load (${error.message}).`;
    return;
  }
  cartoon = findCartoon(list, name);
  if (!cartoon) {
    location.replace(name === null ? 'index.html' : `index.html?unknown=${encodeURIComponent(name)}`);
    return;
  }
  elements.title.textContent = cartoon.title;
  elements.description.textContent = cartoon.description;
  showExtras(list, cartoon);
  const { next } = neighbours(list, cartoon.name);
  elements.endedNext.href = playerAddress(next.name);
  elements.endedNext.textContent = `Next: ${next.title}`;
  const kept = loadSettings();
  setMuted(kept.muted);
  setVolume(kept.volume);
  elements.volume.addEventListener('input', () => setVolume(Number(elements.volume.value)));
  subtitles = new Subtitles({ shown: elements.subtitlesShown, said: elements.subtitlesSaid, button: elements.subtitles },
    kept.subtitles, (choice) => saveSettings({ subtitles: choice }));
  const { look, problems: lookProblems } = lookFromAddress(params, kept);
  screen.setLook(look);
  elements.nearest.checked = look.filter === 'nearest';
  elements.monitor.checked = look.monitor;
  elements.nearest.addEventListener('click', changeLook);
  elements.monitor.addEventListener('click', changeLook);
  const { at, speed, problems: startProblems } = startFromAddress(params);
  startAt = at;
  // Without a moment in the address, where the cartoon was left last time.
  if (params.get('t') === null) {
    resumedAt = resumePoint(cartoon.name);
    startAt = resumedAt ?? 0;
  }
  elements.speed.value = speed;
  addressNotice = [...lookProblems, ...startProblems].join(' ');
  showPhase('loading');
  showPoster();
  elements.mute.addEventListener('click', toggleMute);
  elements.fullscreen.addEventListener('click', toggleFullscreen);
  elements.subtitles.addEventListener('click', toggleSubtitles);
  listenForPageKeys(window, elements.screen, {
    switchPicture, fullscreen: toggleFullscreen, mute: toggleMute, volume: stepVolume, savePicture,
    timeKey: pressAltKey, subtitles: toggleSubtitles, subtitleLanguage: cycleSubtitles,
  });
  elements.screen.addEventListener('focus', noteKeys);
  elements.screen.addEventListener('blur', () => { elements.keysNote.hidden = true; });
  const progress = new Progress(showLoading);
  try {
    [program, driverFiles] = await Promise.all([loadProgram(progress.part('program')), loadDriverFiles(progress)]);
  } catch (error) {
    elements.start.textContent = 'Could not load';
    elements.status.textContent = `${cartoon.title ?? cartoon.name} did not load (${error.message}).`;
    return;
  } finally {
    elements.loading.hidden = true;
  }
  showStartButton(startAt, speed);
  elements.start.disabled = false;
  showPhase('ready');
  elements.start.addEventListener('click', start);
  elements.restart.addEventListener('click', restart);
  elements.again.addEventListener('click', restart);
  elements.link.addEventListener('click', linkToMoment);
  elements.savePicture.addEventListener('click', savePicture);
  document.addEventListener('visibilitychange', holdWhileHidden);
  addEventListener('pagehide', () => keepWhereItIs(true));
}

main();
