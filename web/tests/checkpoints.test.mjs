// The page's checkpoints (web/site/page-checkpoints.js), in node: over a
// memory of their own, what they share and hold; and in a run of the
// program checkpoint_run.cpp, built beside the site, that a run resumed
// from one goes on as the run that kept it did.
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { PageCheckpoints } from '../site/page-checkpoints.js';

const PAGE = 65536;
const ROOT = new URL('../..', import.meta.url).pathname;
const RUN = join(ROOT, 'build-web/tests/checkpoint_run');

// Checkpoints over a memory of `pages` pages, whose suspension is `at`.
function checkpointsOver(pages) {
  const memory = new WebAssembly.Memory({ initial: pages });
  const run = { at: 0, memory: () => memory, suspension: () => run.at, resumeAt: (at) => { run.at = at; } };
  const checkpoints = new PageCheckpoints();
  checkpoints.attach(run);
  // Keeps, and shares the checkpoint's pages out at once.
  const keep = (id) => {
    const kept = checkpoints.keep(id);
    checkpoints.shareOut();
    return kept;
  };
  return { checkpoints, keep, run, bytes: () => new Uint8Array(memory.buffer), memory };
}

describe('the checkpoints of a memory', () => {
  test('copy only the pages that differ from the checkpoint before, and no page of zeros', () => {
    const { checkpoints, keep, bytes } = checkpointsOver(8);
    bytes()[0] = 1;
    bytes()[3 * PAGE + 5] = 2;
    assert.ok(keep('a'));
    assert.equal(checkpoints.bytes, 2 * PAGE, 'the two pages not zero');
    bytes()[3 * PAGE + 6] = 3;
    assert.ok(keep('b'));
    assert.equal(checkpoints.bytes, 3 * PAGE, 'one page more: the one that changed');
    bytes().fill(0, 0, PAGE);
    assert.ok(keep('c'));
    assert.equal(checkpoints.bytes, 3 * PAGE, 'a page gone back to zeros is not copied');
  });

  test('restore a checkpoint whole, the suspension with it, and zeros where the memory grew since', () => {
    const { checkpoints, keep, run, bytes, memory } = checkpointsOver(2);
    bytes()[10] = 7;
    bytes()[PAGE + 10] = 8;
    run.at = 'kept';
    keep('a');
    bytes()[10] = 9;
    bytes()[PAGE + 11] = 9;
    memory.grow(2);
    bytes().fill(5, 2 * PAGE);
    run.at = 'later';
    keep('b');
    assert.ok(checkpoints.restore('a', new Uint8Array([1, 2])));
    const expected = new Uint8Array(4 * PAGE);
    expected[10] = 7;
    expected[PAGE + 10] = 8;
    assert.deepEqual(bytes(), expected);
    assert.equal(run.at, 'kept');
    assert.deepEqual(checkpoints.takeKnowledge(), new Uint8Array([1, 2]));
    assert.equal(checkpoints.takeKnowledge(), null, 'the knowledge is handed over once');
    assert.ok(checkpoints.restore('b', new Uint8Array()));
    assert.equal(bytes()[10], 9);
    assert.equal(bytes()[3 * PAGE], 5);
    assert.equal(checkpoints.restore('c', new Uint8Array()), false, 'none kept as c');
  });

  test('after a restore, share with the checkpoint restored', () => {
    const { checkpoints, keep, bytes } = checkpointsOver(8);
    bytes().fill(1);
    keep('a');
    bytes()[0] = 2;
    keep('b');
    assert.equal(checkpoints.bytes, 9 * PAGE);
    checkpoints.restore('a', new Uint8Array());
    bytes()[PAGE] = 3;
    keep('c');
    assert.equal(checkpoints.bytes, 10 * PAGE, 'c differs from a by one page only');
  });

  test('hold only what the checkpoints kept hold, sharing with the latest once the base is dropped', () => {
    const { checkpoints, keep, bytes } = checkpointsOver(4);
    bytes().fill(1);
    keep('a');
    bytes()[0] = 2;
    keep('b');
    assert.equal(checkpoints.bytes, 5 * PAGE);
    keep('b');
    assert.equal(checkpoints.bytes, 5 * PAGE, 'b again, in place of the b before');
    checkpoints.drop('b');
    assert.equal(checkpoints.has('b'), false);
    assert.equal(checkpoints.bytes, 4 * PAGE, 'a alone');
    bytes()[PAGE] = 2;
    keep('c');
    assert.equal(checkpoints.bytes, 6 * PAGE, 'c shares with a, the latest kept, two pages differing');
    checkpoints.drop('a');
    checkpoints.drop('c');
    assert.equal(checkpoints.bytes, 0);
  });

  test('are whole from the moment they are kept, their pages shared out later', async () => {
    const { checkpoints, run, bytes } = checkpointsOver(4);
    bytes().fill(1, 0, PAGE);
    run.at = 'first';
    assert.ok(checkpoints.keep('a'));
    assert.equal(checkpoints.bytes, 4 * PAGE, 'the whole copy, while it is not shared out');
    bytes().fill(2);
    assert.ok(checkpoints.restore('a', new Uint8Array()));
    const expected = new Uint8Array(4 * PAGE);
    expected.fill(1, 0, PAGE);
    assert.deepEqual(bytes(), expected);
    await new Promise((resolve) => setTimeout(resolve, 20));
    assert.equal(checkpoints.bytes, PAGE, 'shared out by itself: the one page not zero');
    bytes()[5 * 4] = 3;
    checkpoints.keep('b');
    bytes()[PAGE] = 4;
    checkpoints.keep('c');
    assert.equal(checkpoints.bytes, 2 * PAGE + 4 * PAGE, 'b shared out at once as c was kept');
    checkpoints.drop('c');
    assert.equal(checkpoints.bytes, 2 * PAGE, 'a and b');
  });

  test('keep nothing when the memory cannot be copied', () => {
    const { checkpoints, keep, run } = checkpointsOver(1);
    run.memory = () => { throw new Error('no memory'); };
    assert.equal(keep('a'), false);
    assert.equal(checkpoints.has('a'), false);
    assert.equal(checkpoints.bytes, 0);
  });
});

describe('a run on the checkpoints', { skip: existsSync(`${RUN}.wasm`) ? false : 'scripts/web.sh builds it' }, () => {
  test('resumed, goes on from the checkpoint as the run that kept it did, with the knowledge handed over', async () => {
    const { default: factory } = await import(`${RUN}.js`);
    const wasm = readFileSync(`${RUN}.wasm`);
    const lines = [];
    const checkpoints = new PageCheckpoints();
    await new Promise((resolve, reject) => {
      factory({
        cartoonPage: {
          attachCheckpoints: (run) => checkpoints.attach(run),
          checkpoints: () => checkpoints,
          checkpointsReady: async () => checkpoints,
        },
        instantiateWasm: (imports, receive) => {
          WebAssembly.instantiate(wasm, imports).then(({ instance, module }) => receive(instance, module), reject);
          return {};
        },
        print: (line) => {
          lines.push(line);
          if (line.startsWith('dropped')) resolve();
        },
        printErr: (line) => lines.push(`error: ${line}`),
        onAbort: (what) => reject(new Error(`${what}: ${lines.join('\n')}`)),
      }).catch(reject);
    });
    const at = (prefix) => lines.findIndex((line) => line.startsWith(prefix));
    const kept = at('kept');
    const resuming = at('resuming');
    const resumed = at('resumed with');
    assert.deepEqual([lines[kept], lines[resumed]], ['kept 1 holding ' + lines[kept].split(' ').at(-1),
      'resumed with "the knowledge", 0 grown pages not zero'], lines.join('\n'));
    assert.ok(kept > 0 && kept < resuming && resuming < resumed, lines.join('\n'));
    assert.ok(!lines.includes('not resumed') && !lines.includes('resumed one not kept'), lines.join('\n'));
    assert.ok(!lines.some((line) => line.includes('spoilt')), `the stack under the checkpoint kept whole: ${lines.join('\n')}`);
    const tenths = (from, to) => lines.slice(from, to).filter((line) => line.startsWith('at '));
    const before = tenths(kept, resuming);
    const after = tenths(resumed).slice(0, before.length);
    assert.ok(before.length >= 9, `a second of tenths between the two: ${before.length}`);
    assert.deepEqual(after, before, 'the same moments, counts and pictures again');
    assert.equal(tenths(resumed).at(-1).split(' ')[3], '30', 'counted to the end');
    assert.match(lines.at(-2), /^end at \d+ exit 0 holding [1-9]\d*$/);
    assert.equal(lines.at(-1), 'dropped: kept 0 holding 0');
  });
});
