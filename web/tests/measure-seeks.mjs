// The page's seeks as viewers make them, measured in chromium headless on
// the site as built:
//
//   node web/tests/measure-seeks.mjs [--only table|scrub] [CARTOON...]
//
// (CARTOONS_SITE names another site folder.) scripts/web.sh --measure-seeks
// runs it on one processor.
//
// table: each cartoon (all unless named) opened paused at its start; once
// its survey is done (its first picture on view, paused), 20 moments spread
// evenly over its run (its known length, or 30 minutes for a run without an
// end), sought forward one after the other from the start, then back from
// the end, each once the one before is on view. A seek is the scrubber's
// input event at the moment's whole millisecond, sent at the start of a
// display frame, as the browser sends a pointer's moves. It has *landed*
// when the page is shown the state of the moment sought, no seek on its
// way, its picture already put on the canvas; it is *on view* in the first
// frame the browser paints after that: the frame of the input itself when
// it landed before that frame was painted, else the next frame the page
// renders (the time of its animation callbacks), the display's next
// refresh unless the page was too busy to render it. A seek during which
// the run kept a checkpoint of its own went a checkpoint's spacing or more
// over ground no checkpoint served: a first visit, counted apart. Each
// seek's time is split into writing a checkpoint back (a resume), keeping
// one, putting the picture on the canvas, the program waiting in the event
// loop (the slices of sharing out a checkpoint's pages run then), and the
// program itself.
//
// scrub: aquarium and spaceship (or the cartoons named), the scrubber
// dragged from the start to the end of the run in 5 s and back in 5 s, the
// pointer moving 60 times a second; at each display frame the scrubber
// gets an input event for where the pointer is then (as the browser
// coalesces moves into one a frame), never waiting for a seek to land.
// Each picture landed (a new moment shown, no seek on its way) counts, with
// its lag: how long ago the pointer was at its moment.
import { launchBrowser } from './browser.mjs';
import { SITE, openPlayer, startPaused } from './player-page.mjs';
import { serveFolder } from './static-server.mjs';

const ALL = ['villages', 'river', 'spaceship', 'tank', 'spinstar', 'cloudsun', 'cloudnight', 'tower', 'aquarium',
  'bun', 'swan', 'trafficlight', 'colorramp'];
const SCRUBBED = ['aquarium', 'spaceship'];
const RETRACE_MS = 1000 / 60;

function parseArguments(args) {
  const sections = new Set(['table', 'scrub']);
  const names = [];
  for (let i = 0; i < args.length; i++) {
    if (args[i] === '--only') {
      const only = (args[++i] ?? '').split(',');
      if (only.some((s) => !['table', 'scrub'].includes(s))) {
        throw new Error(`--only takes table, scrub or both, not "${args[i] ?? ''}"`);
      }
      sections.clear();
      only.forEach((s) => sections.add(s));
    } else if (ALL.includes(args[i])) {
      names.push(args[i]);
    } else {
      throw new Error(`unknown cartoon or option "${args[i]}" (cartoons: ${ALL.join(', ')})`);
    }
  }
  return { sections, names };
}

let options;
try {
  options = parseArguments(process.argv.slice(2));
} catch (error) {
  console.error(`measure-seeks: ${error.message}`);
  process.exit(2);
}

// Runs in the page before the run starts: follows the states the page is
// shown, the display's frames, and the checkpoints' work.
function watchThePage() {
  return Promise.all([import('./cartoon-run.js'), import('./page-checkpoints.js')])
    .then(([{ CartoonRun }, { PageCheckpoints }]) => {
      const watch = {
        run: null,
        startedAt: null,  // the start button's click
        survey: null,  // the figures below as the survey ended, and when
        inputAt: 0,  // the latest seek's
        onState: null,
        onFrame: null,
        keeps: 0,
        restores: 0,
        workMs: { restore: 0, keep: 0, share: 0, show: 0, waiting: 0 },
      };
      window.seekWatch = watch;
      document.getElementById('start').addEventListener('click', () => { watch.startedAt = performance.now(); },
        { capture: true, once: true });
      const showState = CartoonRun.prototype.showState;
      CartoonRun.prototype.showState = function (state) {
        watch.run = this;
        showState.call(this, state);
        // The survey is over once the run shows its first moment, paused.
        if (!watch.survey && state.paused) {
          watch.survey = { ...watch.workMs, keeps: watch.keeps, ms: performance.now() - watch.startedAt };
        }
        watch.onState?.(state, performance.now());
      };
      // Each call's time goes to one figure: the sharing out that a keep
      // finishes first is the keep's.
      let inCall = false;
      const timed = (name, what, count) => {
        const call = PageCheckpoints.prototype[name];
        PageCheckpoints.prototype[name] = function (...args) {
          if (inCall) return call.apply(this, args);
          inCall = true;
          const began = performance.now();
          try {
            return call.apply(this, args);
          } finally {
            inCall = false;
            watch.workMs[what] += performance.now() - began;
            if (count) watch[count]++;
          }
        };
      };
      const show = CartoonRun.prototype.show;
      CartoonRun.prototype.show = function (...args) {
        const began = performance.now();
        show.apply(this, args);
        watch.workMs.show += performance.now() - began;
      };
      // The program's waits for the event loop, from its yield to its wake.
      const yieldFor = CartoonRun.prototype.yieldFor;
      CartoonRun.prototype.yieldFor = function (us) {
        const began = performance.now();
        return yieldFor.call(this, us).then(() => {
          watch.workMs.waiting += Math.max(0, performance.now() - Math.max(began, watch.inputAt));
        });
      };
      timed('restore', 'restore', 'restores');
      timed('keep', 'keep', 'keeps');
      timed('shareOut', 'share', null);
      const tick = () => {
        watch.onFrame?.(performance.now());
        requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    });
}

// Runs in the page: the scrubber's input for moment `ms`, as a click on
// its track makes it (or a drag's move: `parts` says which events).
function scrubberInput() {
  window.sendToScrubber = (ms, parts = ['pointerdown', 'input', 'pointerup', 'change']) => {
    const scrubber = document.getElementById('scrubber');
    for (const part of parts) {
      if (part === 'input') {
        scrubber.value = String(ms);
        scrubber.dispatchEvent(new Event('input', { bubbles: true }));
      } else {
        scrubber.dispatchEvent(new Event(part, { bubbles: true }));
      }
    }
  };
}

// Runs in the page: the seeks to `moments` (whole milliseconds), each at
// the start of a frame once the one before is on view.
function seekRound(moments) {
  const watch = window.seekWatch;
  const nextFrame = () => new Promise((resolve) => {
    watch.onFrame = (at) => {
      watch.onFrame = null;
      resolve(at);
    };
  });
  const seekAt = (ms) => new Promise((resolve) => {
    let painted = false;  // the input's frame has been painted
    let seek = null;
    watch.onFrame = () => {
      watch.onFrame = null;
      const work = { ...watch.workMs };
      const keeps = watch.keeps;
      const restores = watch.restores;
      const inputAt = performance.now();
      watch.inputAt = inputAt;
      seek = { ms, inputAt };
      const channel = new MessageChannel();
      // A task after this frame's animation callbacks runs after its paint.
      channel.port1.onmessage = () => { painted = true; };
      channel.port2.postMessage(null);
      watch.onState = (state, at) => {
        if (state.seeking !== null || watch.run.seeking) return;
        watch.onState = null;
        Object.assign(seek, {
          landedMs: at - inputAt,
          position: state.position,
          keeps: watch.keeps - keeps,
          restores: watch.restores - restores,
          restoreMs: watch.workMs.restore - work.restore,
          keepMs: watch.workMs.keep - work.keep,
          shareMs: watch.workMs.share - work.share,
          showMs: watch.workMs.show - work.show,
          waitingMs: watch.workMs.waiting - work.waiting,
        });
        if (!painted) {
          seek.onViewMs = seek.landedMs;
          seek.ownFrame = true;
          nextFrame().then(() => resolve(seek));
        } else {
          nextFrame().then((shownAt) => {
            seek.onViewMs = shownAt - inputAt;
            seek.ownFrame = false;
            resolve(seek);
          });
        }
      };
      window.sendToScrubber(ms);
    };
  });
  return (async () => {
    const seeks = [];
    for (const ms of moments) seeks.push(await seekAt(ms));
    return seeks;
  })();
}

// Runs in the page: the drag (as the benchmark's scrub round does it).
function scrubRound({ moves, rate }) {
  const watch = window.seekWatch;
  const scrubber = document.getElementById('scrubber');
  const max = Number(scrubber.max);
  const half = moves / 2;
  const moveMs = 1000 / rate;
  const along = (i) => (i <= half ? i / half : (moves - i) / half);
  return new Promise((resolve) => {
    const sent = [];
    const result = {
      moves: 0, framesSent: 0, landedForward: 0, landedBack: 0, lagMs: [], behindS: [], settleMs: null, elsewhere: 0,
    };
    let begun = null;
    let onView = watch.run.lastState.position;
    let last = 0;
    watch.onState = (state, at) => {
      if (begun === null || state.seeking !== null || state.position === onView || result.settleMs !== null) return;
      onView = state.position;
      let move = null;
      for (let k = sent.length - 1; k >= 0 && move === null; k--) {
        if (sent[k].moment * 1000 === state.position) move = sent[k];
      }
      if (move === null && sent.length) {
        result.elsewhere++;
        move = sent.at(-1);
      }
      if (move === null) return;
      if (move.i <= half) result.landedForward++;
      else result.landedBack++;
      result.lagMs.push(at - move.dueAt);
      const pointer = Math.min(moves, Math.floor((at - begun) / moveMs));
      result.behindS.push(Math.abs(along(pointer) * max * 1000 - state.position) / 1e6);
      if (last === moves && state.position === sent.at(-1).moment * 1000) {
        result.settleMs = at - (begun + moves * moveMs);
      }
    };
    watch.onFrame = (now) => {
      if (begun === null) {
        begun = now;
        window.sendToScrubber(0, ['pointerdown']);
      }
      const due = Math.min(moves, Math.floor((now - begun) / moveMs));
      if (due > last) {
        result.moves += due - last;
        last = due;
        const moment = Math.round(along(due) * max);
        sent.push({ i: due, dueAt: begun + due * moveMs, moment });
        result.framesSent++;
        window.sendToScrubber(moment, ['input']);
        if (due === moves) window.sendToScrubber(moment, ['pointerup', 'change']);
      }
      const over = last === moves && (result.settleMs !== null || now - (begun + moves * moveMs) > 5000);
      if (over) {
        watch.onFrame = null;
        watch.onState = null;
        resolve(result);
      }
    };
  });
}

const median = (values) => (values.length ? [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] : 0);
const worst = (values) => (values.length ? Math.max(...values) : 0);
const within = (values) => values.filter((ms) => ms <= RETRACE_MS).length;
const f1 = (value) => value.toFixed(1);
const clock = (ms) => `${Math.floor(ms / 60000)}:${String(Math.floor(ms / 1000) % 60).padStart(2, '0')}`;
const runText = (run, lengthMs) => `${clock(run)}${lengthMs === null ? ' (no end)' : ''}`;

// Opens `name` paused with the page watched; resolves to the page, the
// survey's time (from the start button to the first picture, paused) and
// the run's length as the page knows it.
async function openWatched(context, server, name) {
  const page = await openPlayer(context, name, { query: '&t=0', server });
  await page.evaluate(watchThePage);
  await page.evaluate(scrubberInput);
  const first = await startPaused(page);
  const survey = await page.evaluate(() => window.seekWatch.survey);
  return { page, surveyMs: Math.round(survey.ms), survey, lengthMs: first.lengthMs };
}

// On view in the frame of the input or the one after: the next display
// refresh, a retrace on (frames come a retrace apart, give or take a little).
const byNextFrame = (s) => s.ownFrame || s.onViewMs < 1.5 * RETRACE_MS;
const cell = (values, pick) => (values.length ? f1(pick(values)) : '-');

async function table(context, server, names) {
  console.log('\nThe table: 20 moments forward, then back; landed ms (the picture put on the canvas, its state '
    + 'shown)\n');
  console.log('| cartoon | run | survey ms | forward median ms | forward worst ms | back median ms | back worst ms '
    + '| within one retrace | on view by the next frame | first visits | first visit worst ms |');
  console.log('|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|');
  const all = [];
  const firsts = [];
  const notes = [];
  const surveys = [];
  for (const name of names) {
    const { page, surveyMs, survey, lengthMs } = await openWatched(context, server, name);
    surveys.push({ name, ...survey });
    const run = lengthMs ?? 30 * 60 * 1000;
    const moments = [];
    for (let i = 1; i <= 20; i++) moments.push({ ms: Math.round((run * i) / 20), forward: true });
    for (let i = 19; i >= 0; i--) moments.push({ ms: Math.round((run * i) / 20), forward: false });
    const seeks = await page.evaluate(seekRound, moments.map((m) => m.ms));
    await page.close();
    seeks.forEach((s, i) => { s.forward = moments[i].forward; });
    const first = seeks.filter((s) => s.keeps > 0);
    const over = seeks.filter((s) => s.keeps === 0);
    const forward = over.filter((s) => s.forward).map((s) => s.landedMs);
    const back = over.filter((s) => !s.forward).map((s) => s.landedMs);
    const landed = over.map((s) => s.landedMs);
    console.log(`| ${name} | ${runText(run, lengthMs)} | ${surveyMs} | ${cell(forward, median)} `
      + `| ${cell(forward, worst)} | ${cell(back, median)} | ${cell(back, worst)} `
      + `| ${within(landed)} of ${landed.length} `
      + `| ${over.filter(byNextFrame).length} of ${over.length} | ${first.length} `
      + `| ${cell(first.map((s) => s.landedMs), worst)} |`);
    all.push(...over.map((s) => ({ ...s, name })));
    firsts.push(...first.map((s) => ({ ...s, name })));
    for (const s of seeks) {
      if (s.position !== s.ms * 1000) notes.push(`${name}: the seek to ${s.ms} ms landed at ${s.position / 1000} ms`);
    }
  }
  const landed = all.map((s) => s.landedMs);
  const onView = all.map((s) => s.onViewMs);
  console.log(`\n${all.length} seeks over ground a checkpoint served: landed median ${f1(median(landed))} ms, `
    + `worst ${f1(worst(landed))} ms, ${within(landed)} within one retrace (${f1(RETRACE_MS)} ms); `
    + `on view median ${f1(median(onView))} ms, worst ${f1(worst(onView))} ms.`);
  const own = all.filter((s) => s.ownFrame).length;
  const next = all.filter(byNextFrame).length - own;
  console.log(`On view in the input's own frame: ${own}; in the next: ${next}; later: ${all.length - own - next}.`);
  if (firsts.length) {
    const ms = firsts.map((s) => s.landedMs);
    console.log(`${firsts.length} first visits: landed median ${f1(median(ms))} ms, worst ${f1(worst(ms))} ms.`);
  }
  const parts = (list) => {
    const sum = (key) => list.reduce((total, s) => total + s[key], 0) / list.length;
    // The slices of sharing out run while the program waits.
    const rest = sum('landedMs') - sum('restoreMs') - sum('keepMs') - sum('showMs') - sum('waitingMs');
    return `landed ${f1(sum('landedMs'))} ms: writing back ${f1(sum('restoreMs'))}, keeping ${f1(sum('keepMs'))}, `
      + `the canvas ${f1(sum('showMs'))}, waiting in the event loop ${f1(sum('waitingMs'))} (sharing out `
      + `${f1(sum('shareMs'))} of it), the program ${f1(rest)}`;
  };
  console.log(`Where the time goes, on average: ${parts(all)}.`);
  const slow = all.filter((s) => s.landedMs > RETRACE_MS).sort((a, b) => b.landedMs - a.landedMs);
  if (slow.length) {
    console.log(`The ${slow.length} past one retrace, on average: ${parts(slow)}; each:`);
    for (const s of slow) {
      const way = s.forward ? 'forward' : 'back';
      console.log(`  ${s.name} ${way} to ${clock(s.ms)}: ${parts([s])}, ${s.restores} resumes`);
    }
  }
  for (const note of notes) console.log(note);
  console.log('\nThe surveys: the checkpoints they kept, and the time that keeping them (and finishing the sharing '
    + 'out of the one before), waiting in the event loop, and sharing out pages in slices meanwhile took\n');
  console.log('| cartoon | survey ms | checkpoints | keeping ms | waiting ms | of it sharing out ms |');
  console.log('|---|---:|---:|---:|---:|---:|');
  for (const s of surveys) {
    console.log(`| ${s.name} | ${Math.round(s.ms)} | ${s.keeps} | ${f1(s.keep)} | ${f1(s.waiting)} | ${f1(s.share)} |`);
  }
}

async function scrub(context, server, names) {
  console.log('\nThe scrubber dragged across the run and back in 10 s\n');
  console.log('| cartoon | run | moves | input events | pictures landed forward / back | pictures per s '
    + '| lag median ms | lag worst ms | pointer ahead median s | pointer ahead worst s | settle ms |');
  console.log('|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|');
  for (const name of names) {
    const { page, lengthMs } = await openWatched(context, server, name);
    const run = lengthMs ?? 30 * 60 * 1000;
    const r = await page.evaluate(scrubRound, { moves: 600, rate: 60 });
    await page.close();
    const landed = r.landedForward + r.landedBack;
    console.log(`| ${name} | ${runText(run, lengthMs)} | ${r.moves} | ${r.framesSent} `
      + `| ${r.landedForward} / ${r.landedBack} | ${f1(landed / 10)} | ${f1(median(r.lagMs))} | ${f1(worst(r.lagMs))} `
      + `| ${f1(median(r.behindS))} | ${f1(worst(r.behindS))} `
      + `| ${r.settleMs === null ? 'did not land' : f1(r.settleMs)} |`);
    if (r.elsewhere) console.log(`${name}: ${r.elsewhere} pictures landed at a moment no move was sent to`);
  }
}

const { context, reason } = await launchBrowser();
if (!context) {
  console.log(`No seek figures: ${reason}`);
  process.exit(0);
}
const server = await serveFolder(SITE);
try {
  if (options.sections.has('table')) await table(context, server, options.names.length ? options.names : ALL);
  if (options.sections.has('scrub')) await scrub(context, server, options.names.length ? options.names : SCRUBBED);
} finally {
  await context.close();
  await server.close();
}
