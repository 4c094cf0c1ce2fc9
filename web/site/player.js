// The player page: plays the cartoon named in its address
// (player.html?cartoon=NAME); a name that is not in the list sends the viewer
// to the index, which says so. The program and its driver and font files
// load with the page; the start button begins the run (browsers start sound
// only after a click). Pause, restart, full screen and mute act on the run;
// the status line says when the cartoon has ended, and how.
//
// The picture's look comes from the address, as the desktop's --filter and
// --monitor options: player.html?cartoon=NAME&filter=nearest&monitor=1
// (filter even, the default, or nearest; monitor 1 or 0, the default). The
// page's two look switches change it while the cartoon plays, and the
// address with it.
//
// For scripts driving the page (the browser tests, the measurements) it
// offers `window.player`: pauseAt(ms), the virtual time after which the run
// holds its picture; keepSound(count) and keptSound(), a copy of the run's
// first `count` samples; state(), what the page knows about the run.
import { findCartoon, loadCartoonList, posterAddress } from './cartoon-list.js';
import { CartoonRun } from './cartoon-run.js';
import { FILTERS, Screen } from './screen.js';
import { NO_SPEAKER, Speaker } from './speaker.js';

const DRIVER_FILES = ['vga16.drv', 'triplex.fnt'];
const INTERRUPTED = 130;

const elements = Object.fromEntries(
  ['title', 'description', 'stage', 'screen', 'start', 'pause', 'restart', 'fullscreen', 'mute', 'nearest',
    'monitor', 'status']
    .map((id) => [id, document.getElementById(id)]));

const screen = new Screen(elements.screen);
screen.onChange = () => run?.refresh();
let cartoon = null;
let program = null;
let driverFiles = null;
let speaker = null;
let muted = false;
let run = null;
let restartWanted = false;
let heldWhileHidden = false;
let holdAfter = Infinity;
let soundToKeep = 0;
let clickAt = null;
let over = false;  // the run has ended, or failed
let exitCode = null;
let failure = null;
let output = [];

function setStatus(text) {
  elements.status.textContent = text;
}

// The program's module and its compiled code.
async function loadProgram(name) {
  const { default: factory } = await import(`./cartoons/${name}.js`);
  const address = `cartoons/${name}.wasm`;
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

function startRun() {
  // A run that has ended keeps its picture on view until it is stopped.
  run?.stop();
  over = false;
  heldWhileHidden = false;
  exitCode = null;
  failure = null;
  output = [];
  run = new CartoonRun({
    program,
    driverFiles,
    screen,
    speaker,
    holdAfter,
    soundToKeep,
    onEnd: (code) => setTimeout(() => runEnded(code)),
    onFailure: (error) => runFailed(error),
    onOutput: (line) => output.push(line),
  });
  elements.pause.disabled = false;
  elements.pause.textContent = 'Pause';
  elements.restart.disabled = false;
  setStatus(`Playing ${cartoon.name}.`);
  run.start();
}

function runEnded(code) {
  over = true;
  exitCode = code;
  elements.pause.disabled = true;
  if (restartWanted) {
    restartWanted = false;
    startRun();
    return;
  }
  if (code === 0) {
    setStatus(`${cartoon.name} has ended. Restart to watch it again, or pick another cartoon.`);
  } else if (code === INTERRUPTED) {
    setStatus(`${cartoon.name} was stopped.`);
  } else {
    const said = output.filter((line) => line.trim() !== '').pop();
    setStatus(`${cartoon.name} stopped with exit code ${code}${said ? `: ${said}` : '.'}`);
  }
}

function runFailed(error) {
  console.error(error);
  over = true;
  failure = error.message;
  restartWanted = false;
  elements.pause.disabled = true;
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
  startRun();
}

function restart() {
  if (run === null) return;
  if (!over) {
    restartWanted = true;
    run.stop();
  } else {
    startRun();
  }
  elements.screen.focus();
}

function togglePause() {
  if (run === null || over) return;
  if (run.paused) {
    run.resume();
    elements.pause.textContent = 'Pause';
  } else {
    run.pause();
    elements.pause.textContent = 'Resume';
  }
  elements.screen.focus();
}

// A hidden page gets the timers only now and then, so the run would crawl
// with broken sound: it holds while hidden, and goes on when seen again.
function holdWhileHidden() {
  if (run === null || over) return;
  if (document.hidden && !run.paused) {
    run.pause();
    heldWhileHidden = true;
  } else if (!document.hidden && heldWhileHidden) {
    run.resume();
    heldWhileHidden = false;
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
  return { look, problems };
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
  pauseAt(ms) {
    holdAfter = ms * 1000;
    if (run) run.holdAfter = holdAfter;
  },
  keepSound(count) {
    soundToKeep = count;
  },
  keptSound() {
    return run?.keptSound ?? [];
  },
  state() {
    return {
      cartoon: cartoon?.name ?? null,
      running: run !== null && !over,
      held: run?.held ?? false,
      retraceTimeMs: run?.retraceTime == null ? null : run.retraceTime / 1000,
      firstPictureMs: run?.firstPictureAt == null ? null : run.firstPictureAt - clickAt,
      exitCode,
      failure,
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
  const { look, problems } = lookFromAddress(params);
  screen.setLook(look);
  elements.nearest.checked = look.filter === 'nearest';
  elements.monitor.checked = look.monitor;
  elements.nearest.addEventListener('change', changeLook);
  elements.monitor.addEventListener('change', changeLook);
  if (problems.length > 0) setStatus(`Unknown in the address: ${problems.join('; ')}. The default look is shown.`);
  showPoster();
  try {
    [program, driverFiles] = await Promise.all([loadProgram(cartoon.name), loadDriverFiles()]);
  } catch (error) {
    elements.start.textContent = 'Could not load';
    setStatus(`${cartoon.name} did not load (${error.message}).`);
    return;
  }
  elements.start.textContent = '▶ Start';
  elements.start.disabled = false;
  elements.start.addEventListener('click', start);
  elements.restart.addEventListener('click', restart);
  elements.pause.addEventListener('click', togglePause);
  elements.fullscreen.addEventListener('click', toggleFullscreen);
  elements.mute.addEventListener('click', toggleMute);
  document.addEventListener('visibilitychange', holdWhileHidden);
  elements.screen.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && event.altKey) toggleFullscreen();
  });
}

main();
