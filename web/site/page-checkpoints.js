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
// one kept latest stands for it). A page of zeros is never copied, and
// what the checkpoints hold is what the kept ones hold.

const PAGE = 65536;
// Compared as 32-bit words: comparing them as doubles would take some equal
// ones for unequal and others the other way round, and browsers do not keep
// comparing 64-bit integers fast.
const WORDS = PAGE / 4;
const ZERO = { words: new Int32Array(WORDS), refs: Infinity };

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

  // The bytes the checkpoints hold.
  get bytes() {
    return this.pages * PAGE;
  }

  // Keeps the suspended run's memory as checkpoint `id`; false when it
  // could not be kept.
  keep(id) {
    try {
      const memory = new Int32Array(this.run.memory().buffer);
      const before = (this.base ?? [...this.kept.values()].at(-1))?.pages ?? [];
      const pages = new Array(memory.length / WORDS);
      for (let i = 0; i < pages.length; i++) {
        const at = i * WORDS;
        const was = before[i] ?? ZERO;
        if (samePage(memory, at, was.words)) {
          pages[i] = was;
        } else if (was !== ZERO && samePage(memory, at, ZERO.words)) {
          pages[i] = ZERO;
        } else {
          pages[i] = { words: memory.slice(at, at + WORDS), refs: 0 };
        }
      }
      this.drop(id);
      const kept = { pages, suspension: this.run.suspension() };
      this.hold(kept);
      this.kept.set(id, kept);
      this.base = kept;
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
    for (let i = 0; i < kept.pages.length; i++) memory.set(kept.pages[i].words, i * WORDS);
    memory.fill(0, kept.pages.length * WORDS);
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
    this.release(kept);
  }

  hold(kept) {
    for (const page of kept.pages) {
      if (page.refs++ === 0) this.pages++;
    }
  }

  release(kept) {
    for (const page of kept.pages) {
      if (--page.refs === 0) this.pages--;
    }
  }
}
