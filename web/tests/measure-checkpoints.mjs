// What the page's checkpoints cost in a real run, measured in chromium
// headless:
//
//   node web/tests/measure-checkpoints.mjs [SITE] [CARTOON...]
//
// Each cartoon (default villages and aquarium) plays at 16x; while the run
// is suspended at the page's yield, as it is at a Keep, its memory is kept
// as a checkpoint every 4 s of its time, 12 times (the time the keeping
// takes, and the sharing out of its pages later, the pages it copied, what
// all hold, the instance's memory); then a
// checkpoint kept earlier is written back at a yield, 8 times, and the run
// goes on from there (the time the writing back takes, and that the next
// moment shown is at the checkpoint's). The unwinding and rewinding are
// those of every yield, and not counted here. scripts/web.sh --measure runs
// it after measure.mjs.
import { join } from 'node:path';
import { launchBrowser } from './browser.mjs';
import { serveFolder } from './static-server.mjs';

const ROOT = new URL('../..', import.meta.url).pathname;
const SITE = process.argv[2] ?? join(ROOT, 'build-web/site');
const cartoons = process.argv.length > 3 ? process.argv.slice(3) : ['villages', 'aquarium'];

const { context, reason } = await launchBrowser();
if (!context) {
  console.log(`No checkpoint figures: ${reason}`);
  process.exit(0);
}
const server = await serveFolder(SITE);

// Runs in the page: measures at each of the run's yields.
function measureAtYields() {
  const KEEPS = 12;
  const RESUMES = 8;
  const SPACING = 4e6;
  const figures = { keeps: [], resumes: [], done: false };
  window.checkpointFigures = figures;
  return import('./cartoon-run.js').then(({ CartoonRun }) => {
    const yieldFor = CartoonRun.prototype.yieldFor;
    let nextKeep = SPACING;
    let yields = 0;
    let landing = null;
    let sharingMs = 0;
    CartoonRun.prototype.yieldFor = function (us) {
      const checkpoints = this.checkpoints;
      if (!checkpoints) return yieldFor.call(this, us);
      if (!checkpoints.measured) {
        const shareOut = checkpoints.shareOut;
        checkpoints.shareOut = function (until) {
          const began = performance.now();
          const done = shareOut.call(this, until);
          sharingMs += performance.now() - began;
          return done;
        };
        checkpoints.measured = true;
      }
      const position = this.lastState?.position ?? 0;
      yields++;
      if (landing && position !== landing.from) {
        landing.landedAt = position;
        landing = null;
      }
      // What is done at a yield is done once the run has unwound: after
      // the call that yields has returned, before it is woken.
      if (figures.keeps.length < KEEPS && position >= nextKeep) {
        nextKeep = position + SPACING;
        queueMicrotask(() => {
          const previous = figures.keeps.at(-1);
          if (previous) {
            previous.sharedOutAlready = checkpoints.unshared === null;
            checkpoints.shareOut();
            previous.copied = (checkpoints.pages - previous.pagesBefore) * 65536;
            previous.sharingMs = sharingMs;
          }
          const pagesBefore = checkpoints.pages;
          const began = performance.now();
          const kept = checkpoints.keep(figures.keeps.length);
          const ms = performance.now() - began;
          sharingMs = 0;
          figures.keeps.push({ position, kept, ms, pagesBefore, memory: checkpoints.run.memory().buffer.byteLength });
        });
      } else if (figures.keeps.length === KEEPS && !landing && figures.resumes.length < RESUMES && yields % 5 === 0) {
        const id = 1 + (figures.resumes.length * 5) % (KEEPS - 1);
        const resume = { id, to: figures.keeps[id].position, from: position };
        figures.resumes.push(resume);
        landing = resume;
        queueMicrotask(() => {
          const began = performance.now();
          checkpoints.restore(id, new Uint8Array());
          resume.ms = performance.now() - began;
        });
        return yieldFor.call(this, 0);
      } else if (figures.resumes.length === RESUMES && !landing) {
        checkpoints.shareOut();
        figures.held = checkpoints.bytes;
        figures.done = true;
      }
      return yieldFor.call(this, us);
    };
  });
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const mb = (bytes) => `${(bytes / 1024 / 1024).toFixed(1)} MB`;

for (const name of cartoons) {
  const page = await context.newPage();
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  await page.goto(`${server.url}player.html?cartoon=${name}&speed=16`);
  await page.waitForSelector('#start:not([disabled])');
  await page.evaluate(measureAtYields);
  await page.click('#start');
  await page.waitForFunction(() => window.checkpointFigures.done, null, { timeout: 120000 });
  const { keeps: all, resumes, held } = await page.evaluate(() => window.checkpointFigures);
  const keeps = all.slice(0, -1);  // each with its sharing out, done by the next
  await page.close();
  const later = keeps.slice(1);
  const figure = (values, unit) => `median ${unit(median(values))}, worst ${unit(Math.max(...values))}`;
  const ms = (value) => `${value.toFixed(1)} ms`;
  console.log(`${name}: ${all.length} checkpoints, every 4 s of its time; the instance's memory ${mb(all.at(-1).memory)}`);
  console.log(`  keep, at the suspension: first ${ms(keeps[0].ms)}, then ${figure(later.map((k) => k.ms), ms)}`);
  console.log(`  sharing out, later: first ${ms(keeps[0].sharingMs)} copying ${mb(keeps[0].copied)}, then `
    + `${figure(later.map((k) => k.sharingMs), ms)}, copying ${figure(later.map((k) => k.copied), mb)}`
    + `${keeps.every((k) => k.sharedOutAlready) ? '' : ' (not all done before the next keep)'}`);
  console.log(`  held by all ${all.length}: ${mb(held)}`);
  console.log(`  resume: median ${median(resumes.map((r) => r.ms)).toFixed(1)} ms, `
    + `worst ${Math.max(...resumes.map((r) => r.ms)).toFixed(1)} ms writing back`);
  for (const r of resumes) {
    console.log(`    from ${(r.from / 1e6).toFixed(2)} s to checkpoint ${r.id} at ${(r.to / 1e6).toFixed(2)} s: `
      + `next shown ${r.landedAt === undefined ? 'never' : `${(r.landedAt / 1e6).toFixed(2)} s`}`);
  }
}

await context.close();
await server.close();
