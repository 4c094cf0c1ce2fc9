// The checkpoints of one run: copies of its WebAssembly instance's memory,
// taken while the run is suspended (unwound by Asyncify, every function of
// it returned, so that all of its state is in the memory but for the stack
// pointer and where the suspension's data is), and written back to resume
// one (pc/src/frontends/web/page_checkpoints.cpp).
//
// A checkpoint is a list of the memory's 64 KB pages. A page that holds
// what the same page of the checkpoint before held (the one kept or resumed
// last, which the memory under way came from) is that page, shared; only
// the others are copied (once the one the memory came from is dropped, the
// one kept latest stands for it). A page of zeros is never copied. What the
// checkpoints hold is what the kept ones hold: a dropped one's pages go
// with it unless another shares them.
//
// Comparing every page costs several times what copying the memory whole
// does, so a checkpoint is first copied whole, into a copy of the memory
// kept for it, and its pages are compared and shared out from there a
// slice at a time while the run goes on; at once when another is kept
// before that is done.

const PAGE = 65536;
// Compared as 32-bit words: comparing them as doubles would take some equal
// ones for unequal and others the other way round, and browsers do not keep
// comparing 64-bit integers fast.
const WORDS = PAGE / 4;
const ZERO = { words: new Int32Array(WORDS), refs: Infinity };
// How long the sharing out of a checkpoint's pages goes on at a time.
const SLICE_MS = 2;
// How much larger than the memory the whole copy is made.
const GROWTH = 1.5;

function samePage(memory, at, page) {
  for (let i = 0; i < WORDS; i++) {
    if (memory[at + i] !== page[i]) return false;
  }
  return true;
}

export class PageCheckpoints {
  constructor() {
    this.kept = new Map();  // in the order they were kept
    // The checkpoint the memory under way came from, while it is kept.
    this.base = null;
    this.pages = 0;  // copied, held by the checkpoints
    this.run = null;
    this.knowledge = null;  // handed to the checkpoint being resumed
    this.whole = null;  // the copy of the memory a checkpoint is kept in first
    this.unshared = null;  // the checkpoint in it, its pages not all shared out
    this.sharing = null;  // the timer of the next slice
  }

  // The run the checkpoints are of, as its module hands it once started:
  // { memory: () => its WebAssembly.Memory, suspension: () => what besides
  // the memory a suspension is, resumeAt(suspension): puts that back }.
  attach(run) {
    this.run = run;
  }

  has(id) {
    return this.kept.has(id);
  }

  // The bytes the checkpoints hold: their pages, and the whole copy of the
  // memory while one is in it.
  get bytes() {
    return this.pages * PAGE + (this.unshared ? this.unshared.words * 4 : 0);
  }

  // Keeps the suspended run's memory as checkpoint `id`; false when it
  // could not be kept.
  keep(id) {
    try {
      this.shareOut();
      const memory = new Int32Array(this.run.memory().buffer);
      if (!this.whole || this.whole.length < memory.length) {
        // With room for the memory to grow into: what is not written to
        // costs nothing, and making it anew costs as much as several keeps.
        this.whole = null;
        this.whole = new Int32Array(Math.ceil(memory.length * GROWTH / WORDS) * WORDS);
      }
      this.whole.set(memory);
      const from = this.base ?? [...this.kept.values()].at(-1);
      const kept = { pages: [], from: from?.pages ?? [], words: memory.length, suspension: this.run.suspension() };
      this.drop(id);
      this.kept.set(id, kept);
      this.base = kept;
      this.unshared = kept;
      this.shareOutLater();
      return true;
    } catch (error) {
      console.warn(`checkpoint ${id} not kept: ${error.message}`);
      return false;
    }
  }

  // Writes checkpoint `id` back into the suspended run's memory and puts its
  // suspension back, for the run to rewind into it, handed `knowledge`;
  // false when it is not kept. The memory beyond the checkpoint's, grown
  // since, becomes zeros, as it was when the checkpoint was kept.
  restore(id, knowledge) {
    const kept = this.kept.get(id);
    if (!kept) return false;
    const memory = new Int32Array(this.run.memory().buffer);
    if (kept === this.unshared) {
      memory.set(this.whole.subarray(0, kept.words));
    } else {
      for (let i = 0; i < kept.pages.length; i++) memory.set(kept.pages[i].words, i * WORDS);
    }
    memory.fill(0, kept.words);
    this.run.resumeAt(kept.suspension);
    this.knowledge = knowledge;
    this.base = kept;
    return true;
  }

  // The knowledge handed to the checkpoint resumed last, once.
  takeKnowledge() {
    const knowledge = this.knowledge;
    this.knowledge = null;
    return knowledge;
  }

  drop(id) {
    const kept = this.kept.get(id);
    if (!kept) return;
    this.kept.delete(id);
    if (kept === this.base) this.base = null;
    if (kept === this.unshared) this.unshared = null;
    this.release(kept);
  }

  // Shares out the pages of the checkpoint in the whole copy, until `until`
  // on the page's clock; true once all are.
  shareOut(until = Infinity) {
    const kept = this.unshared;
    if (!kept) return true;
    const whole = this.whole;
    for (let i = kept.pages.length; i < kept.words / WORDS; i++) {
      if (performance.now() >= until) return false;
      const at = i * WORDS;
      const was = kept.from[i] ?? ZERO;
      let page;
      if (samePage(whole, at, was.words)) {
        page = was;
      } else if (was !== ZERO && samePage(whole, at, ZERO.words)) {
        page = ZERO;
      } else {
        page = { words: whole.slice(at, at + WORDS), refs: 0 };
      }
      if (page.refs++ === 0) this.pages++;
      kept.pages.push(page);
    }
    kept.from = null;
    this.unshared = null;
    return true;
  }

  shareOutLater() {
    if (this.sharing !== null) return;
    this.sharing = setTimeout(() => {
      this.sharing = null;
      if (!this.shareOut(performance.now() + SLICE_MS)) this.shareOutLater();
    });
  }

  release(kept) {
    for (const page of kept.pages) {
      if (--page.refs === 0) this.pages--;
    }
  }
}
