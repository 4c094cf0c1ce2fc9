// The player page: plays the cartoon named in its address
// (player.html?cartoon=NAME); a name that is not in the list sends the viewer
// to the index, which says so. The program and its driver and font files
// load with the page; the start button begins the run (browsers start sound
// only after a click). The run plays on a timeline (timeline.js): pause,
// seek, speeds, the time keys on the picture; restart, full screen and mute
// act on it, and the status line says how it plays and when it has ended.
//
// The address: player.html?cartoon=NAME&t=TIME&speed=X&filter=F&monitor=M.
// t is the moment to start at (12.5s, 800ms, 2m, or bare seconds) and speed
// one of the speeds (1/4 .. 16); both apply when the run starts, and a bad
// one is named in the status line and the default used. The picture's look
// is the desktop's --filter and --monitor options (filter even, the
// default, or nearest; monitor 1 or 0, the default); the page's two look
// switches change it while the cartoon plays, and the address with it.
// "Link to this moment" gives the address with t at the moment on view.
//
// For scripts driving the page (the browser tests, the measurements) it
// offers `window.player`: startPaused(on), to open the next run paused;
// keepSound(count) and keptSound(), a copy of the first `count` samples
// since the run started or last sought and the virtual time they begin at;
// state(), what the page knows about the run.
import { findCartoon, loadCartoonList, posterAddress } from './cartoon-list.js';
import { CartoonRun } from './cartoon-run.js';
import { SPEEDS, clockText, momentText, parseMoment, parseSpeed, programMoment, speedOf } from './moment.js';
import { FILTERS, Screen } from './screen.js';
import { NO_SPEAKER, Speaker } from './speaker.js';
import { Timeline } from './timeline.js';

const DRIVER_FILES = ['vga16.drv', 'triplex.fnt'];
const INTERRUPTED = 130;

const elements = Object.fromEntries(
  ['title', 'description', 'stage', 'screen', 'start', 'pause', 'scrubber', 'marks', 'time', 'speed', 'link',
    'link-shown', 'link-address', 'link-said', 'restart', 'fullscreen', 'mute', 'nearest', 'monitor', 'status', 'help',
    'time-keys']
    .map((id) => [id.replace(/-(\w)/g, (_, letter) => letter.toUpperCase()), document.getElementById(id)]));

const screen = new Screen(elements.screen);
screen.onChange = () => run?.refresh();
const { pause, scrubber, marks, time, speed } = elements;
const timeline = new Timeline({ pause, scrubber, marks, time, speed }, {
  onSeek: (t) => run?.control({ kind: 'seek', t }),
  onSpeed: ({ num, den }) => run?.control({ kind: 'speed', num, den }),
  onPaused: (paused) => {
    run?.control({ kind: 'paused', paused });
    elements.screen.focus();
  },
  seeking: () => run?.seeking ?? false,
});
let cartoon = null;
let program = null;
let driverFiles = null;
let speaker = null;
let muted = false;
let run = null;
let startAt = 0;  // from the address, for the first run
let startPaused = false;
let heldWhileHidden = false;
let soundToKeep = 0;
let clickAt = null;
let lastState = null;
let closed = false;  // the program was closed at its end, or failed
let exitCode = null;
let failure = null;
let output = [];
let addressNotice = '';
let statusText = '';

function setStatus(text) {
  statusText = text;
  const shown = [addressNotice, text].filter((part) => part !== '').join(' ');
  if (elements.status.textContent !== shown) elements.status.textContent = shown;
}

// The module of every cartoon's program and its compiled code: the same
// for every cartoon, so the browser downloads it once.
async function loadProgram() {
  const { default: factory } = await import('./cartoons/collection.js');
  const address = 'cartoons/collection.wasm';
  let wasm;
  try {
    wasm = await WebAssembly.compileStreaming(fetch(address));
  } catch {
    // A server that does not say application/wasm: compile from the bytes.
    const response = await fetch(address);
    if (!response.ok) throw new Error(`${address}: ${response.status} ${response.statusText}`);
    wasm = await WebAssembly.compile(await response.arrayBuffer());
  }
  return { factory, wasm };
}

// The driver and font files, fetched from the site as the program would read
// them from its directory; one that does not load is left out, and the
// program meets it missing, as it would on the desktop.
async function loadDriverFiles() {
  const files = new Map();
  await Promise.all(DRIVER_FILES.map(async (name) => {
    try {
      const response = await fetch(`drivers/${name}`);
      if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
      files.set(name, new Uint8Array(await response.arrayBuffer()));
    } catch (error) {
      console.warn(`drivers/${name} did not load: ${error.message}`);
    }
  }));
  return files;
}

function showPoster() {
  const poster = new Image();
  poster.onload = () => {
    if (run === null) screen.drawImage(poster);
  };
  poster.src = posterAddress(cartoon.name);
}

function startRun(at) {
  closed = false;
  exitCode = null;
  failure = null;
  output = [];
  lastState = null;
  heldWhileHidden = false;
  timeline.reset();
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
    onTimeKeys: showTimeKeys,
    onEnd: (code) => setTimeout(() => runClosed(code)),
    onFailure: (error) => runFailed(error),
    onOutput: (line) => output.push(line),
  });
  elements.restart.disabled = false;
  // The player follows the whole run at full speed first, to know it.
  setStatus(`Getting ${cartoon.name} ready…`);
  run.begin();
}

function endStatus(code) {
  if (code === 0) return `${cartoon.name} has ended.`;
  if (code === INTERRUPTED) return `${cartoon.name} was stopped.`;
  const said = output.filter((line) => line.trim() !== '').pop();
  return `${cartoon.name} stopped with exit code ${code}${said ? `: ${said}` : '.'}`;
}

function runStatus(state) {
  if (state.exitCode !== null) {
    const again = state.exitCode === 0 ? ' Seek back, or press a key on the picture to watch it again.' : '';
    const past = state.pastEnd ? `That moment is after the end (${clockText(state.position)}). ` : '';
    return `${past}${endStatus(state.exitCode)}${again}`;
  }
  if (state.paused) return `Paused at ${clockText(state.position)}.`;
  if (state.waiting) return `${cartoon.name} waits for a key: press one on the picture.`;
  const speed = speedOf(state.speed);
  return speed === '1' ? `Playing ${cartoon.name}.` : `Playing ${cartoon.name} at ${speed}×.`;
}

function runState(state) {
  lastState = state;
  exitCode = state.exitCode;
  timeline.show(state);
  elements.link.disabled = false;
  elements.help.hidden = !state.help;
  setStatus(runStatus(state));
}

function showTimeKeys(table) {
  elements.timeKeys.replaceChildren(...table.map(({ keys, what }) => {
    const row = document.createElement('tr');
    const key = document.createElement('th');
    key.scope = 'row';
    key.textContent = keys;
    const does = document.createElement('td');
    does.textContent = what;
    row.append(key, does);
    return row;
  }));
}

// The viewer closed the program at its end (Esc): its last picture stays.
function runClosed(code) {
  closed = true;
  exitCode = code;
  timeline.enable(false);
  elements.link.disabled = true;
  const again = code === 0 ? ' Restart to watch it again, or pick another cartoon.' : '';
  setStatus(`${endStatus(code)}${again}`);
}

function runFailed(error) {
  console.error(error);
  closed = true;
  failure = error.message;
  timeline.enable(false);
  setStatus(`${cartoon.name} failed: ${error.message}`);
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
  elements.start.hidden = true;
  elements.screen.focus();
  startRun(startAt);
}

function restart() {
  if (run === null) return;
  if (closed) {
    startRun(0);
  } else {
    run.control({ kind: 'seek', t: 0 });
    run.control({ kind: 'paused', paused: false });
  }
  elements.screen.focus();
}

// A hidden page gets the timers only now and then, so the run would crawl
// with broken sound: it pauses while hidden, and plays on when seen again.
function holdWhileHidden() {
  if (run === null || closed || lastState === null) return;
  if (document.hidden && !lastState.paused) {
    run.control({ kind: 'paused', paused: true });
    heldWhileHidden = true;
  } else if (!document.hidden && heldWhileHidden) {
    run.control({ kind: 'paused', paused: false });
    heldWhileHidden = false;
  }
}

// The page's address with the moment on view; copied where the browser
// lets the page write the clipboard, and shown to copy by hand.
async function linkToMoment() {
  const address = new URL(location.href);
  address.searchParams.set('t', momentText(timeline.position));
  elements.linkShown.hidden = false;
  elements.linkAddress.value = address.href;
  elements.linkAddress.select();
  try {
    await navigator.clipboard.writeText(address.href);
    elements.linkSaid.textContent = 'Copied.';
  } catch {
    elements.linkSaid.textContent = 'Copy it from here.';
  }
}

function toggleFullscreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen();
  } else {
    elements.stage.requestFullscreen().catch((error) => setStatus(`No full screen: ${error.message}`));
  }
  elements.screen.focus();
}

function toggleMute() {
  muted = !muted;
  if (speaker !== null) speaker.muted = muted;
  elements.mute.textContent = muted ? 'Unmute' : 'Mute';
  elements.mute.setAttribute('aria-pressed', String(muted));
  elements.screen.focus();
}

// The look the address asks for, and what is wrong with it: an unknown
// value is named, and the default used instead.
function lookFromAddress(params) {
  const look = { filter: 'even', monitor: false };
  const problems = [];
  const filter = params.get('filter');
  if (FILTERS.includes(filter)) look.filter = filter;
  else if (filter !== null) problems.push(`filter “${filter}” (known: ${FILTERS.join(', ')})`);
  const monitor = params.get('monitor');
  if (monitor === '1' || monitor === '0') look.monitor = monitor === '1';
  else if (monitor !== null) problems.push(`monitor “${monitor}” (1 or 0)`);
  return { look, problems: problems.length ? [`Unknown in the address: ${problems.join('; ')}. The default look is shown.`] : [] };
}

// The moment and the speed the address asks for, and what is wrong with
// them.
function startFromAddress(params) {
  const problems = [];
  const t = params.get('t');
  const at = parseMoment(t);
  if (t !== null && at === null) {
    problems.push(`The moment “${t}” is not a time such as 12.5s, 800ms or 2m: the cartoon starts at 0:00.`);
  }
  const asked = params.get('speed');
  const speed = parseSpeed(asked);
  if (asked !== null && speed === null) {
    problems.push(`The speed “${asked}” is not one of ${SPEEDS.join(', ')}: it plays at 1×.`);
  }
  return { at: at ?? 0, speed: speed ?? '1', problems };
}

// The switches' look, shown at once and kept in the address.
function changeLook() {
  const look = { filter: elements.nearest.checked ? 'nearest' : 'even', monitor: elements.monitor.checked };
  const params = new URLSearchParams(location.search);
  params.delete('filter');
  params.delete('monitor');
  if (look.filter !== 'even') params.set('filter', look.filter);
  if (look.monitor) params.set('monitor', '1');
  history.replaceState(null, '', `?${params}`);
  screen.setLook(look);
  elements.screen.focus();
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
      running: run !== null && !closed && exitCode === null,
      closed,
      positionMs: lastState === null ? null : lastState.position / 1000,
      lengthMs: lastState?.end == null ? null : lastState.end / 1000,
      paused: lastState?.paused ?? false,
      waiting: lastState?.waiting ?? false,
      speed: lastState === null ? null : speedOf(lastState.speed),
      firstPictureMs: run?.firstPictureAt == null ? null : run.firstPictureAt - clickAt,
      exitCode,
      failure,
      status: statusText,
      audio: speaker?.state ?? null,
      muted,
      frames: run?.frames.summary() ?? null,
    };
  },
};

async function main() {
  const params = new URLSearchParams(location.search);
  const name = params.get('cartoon');
  let list;
  try {
    list = await loadCartoonList();
  } catch (error) {
    setStatus(`The list of cartoons did not load (${error.message}).`);
    return;
  }
  cartoon = findCartoon(list, name);
  if (!cartoon) {
    location.replace(name === null ? 'index.html' : `index.html?unknown=${encodeURIComponent(name)}`);
    return;
  }
  document.title = `${cartoon.name} — Cartoons`;
  elements.title.textContent = cartoon.name;
  elements.description.textContent = cartoon.description;
  const { look, problems: lookProblems } = lookFromAddress(params);
  screen.setLook(look);
  elements.nearest.checked = look.filter === 'nearest';
  elements.monitor.checked = look.monitor;
  elements.nearest.addEventListener('change', changeLook);
  elements.monitor.addEventListener('change', changeLook);
  const { at, speed, problems: startProblems } = startFromAddress(params);
  startAt = at;
  elements.speed.value = speed;
  addressNotice = [...lookProblems, ...startProblems].join(' ');
  setStatus('');
  showPoster();
  try {
    [program, driverFiles] = await Promise.all([loadProgram(), loadDriverFiles()]);
  } catch (error) {
    elements.start.textContent = 'Could not load';
    setStatus(`${cartoon.name} did not load (${error.message}).`);
    return;
  }
  elements.start.textContent = '▶ Start';
  elements.start.disabled = false;
  elements.start.addEventListener('click', start);
  elements.restart.addEventListener('click', restart);
  elements.link.addEventListener('click', linkToMoment);
  elements.fullscreen.addEventListener('click', toggleFullscreen);
  elements.mute.addEventListener('click', toggleMute);
  document.addEventListener('visibilitychange', holdWhileHidden);
  elements.screen.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && event.altKey) toggleFullscreen();
  });
}

main();
