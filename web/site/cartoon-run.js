// One run of a cartoon's program: a fresh instance of its WebAssembly module
// (a program runs once, so a restart is a new run), with the driver and font
// files in its driver directory, and the page side that the program's web
// frontend calls (`cartoonPage`; pc/src/frontends/web/web_frontend.cpp).
// Times from the program are virtual microseconds.

const DRIVER_DIRECTORY = '/cartoons';

export class CartoonRun {
  // program: { factory, wasm } (the module's factory, its compiled module);
  // driverFiles: Map of file name to bytes, without the files that did not
  // load; screen, speaker: where the picture and the sound go; holdAfter:
  // the virtual time after which the run holds (Infinity: none); soundToKeep:
  // how many of the first samples to keep a copy of (keptSound); onEnd(code),
  // onFailure(error) and onOutput(line): the program ended, the program
  // could not start or failed without ending (a fault of its code), the
  // program wrote a line.
  constructor({ program, driverFiles, screen, speaker, holdAfter, soundToKeep, onEnd, onFailure, onOutput }) {
    this.program = program;
    this.driverFiles = driverFiles;
    this.screen = screen;
    this.speaker = speaker;
    this.holdAfter = holdAfter;
    this.soundToKeep = soundToKeep;
    this.keptSound = [];
    this.onEnd = onEnd;
    this.onFailure = onFailure;
    this.onOutput = onOutput;
    this.paused = false;
    this.stopping = false;
    this.held = false;
    this.wake = null;
    this.timer = 0;
    this.channel = new MessageChannel();
    this.channel.port1.onmessage = () => this.wake?.();
    this.frames = new FrameTimes();
    this.firstPictureAt = null;
    this.retraceTime = null;
  }

  // Starts the program.
  start() {
    this.speaker.restart();
    const { factory, wasm } = this.program;
    factory({
      cartoonPage: this.pageSide(),
      instantiateWasm: (imports, receive) => {
        WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance, wasm), this.onFailure);
        return {};
      },
      preRun: [(module) => this.installDriverFiles(module)],
      print: (line) => this.onOutput(line),
      printErr: (line) => console.warn(line),
      onAbort: (what) => this.onFailure(new Error(String(what))),
    }).catch(this.onFailure);
  }

  // Ends the run as a closed window would (exit code 130; onEnd follows), or
  // takes the picture of one that has ended off the program.
  stop() {
    this.stopping = true;
    this.wake?.();
  }

  pause() {
    this.paused = true;
  }

  resume() {
    this.paused = false;
    this.holdAfter = Infinity;
    this.wake?.();
  }

  installDriverFiles(module) {
    module.FS.mkdir(DRIVER_DIRECTORY);
    for (const [name, bytes] of this.driverFiles) {
      module.FS.writeFile(`${DRIVER_DIRECTORY}/${name}`, bytes);
    }
    module.FS.chdir(DRIVER_DIRECTORY);
    module.ENV.CARTOONS_DRIVER_DIR = DRIVER_DIRECTORY;
  }

  pageSide() {
    return {
      now: () => performance.now() * 1000,
      yield: (us) => this.yieldFor(us),
      view: () => this.screen.view(),
      show: (rgba, width, height, x, y, w, h) => this.show(rgba, width, height, x, y, w, h),
      retrace: (t) => this.retrace(t),
      play: (samples) => this.play(samples),
      holds: (t) => this.holds(t),
      stopRequested: () => this.stopping,
      ended: (code) => this.onEnd(code),
    };
  }

  // Resolves after `us` microseconds, or at once round the event loop for
  // less than a millisecond; stop and resume resolve it early.
  yieldFor(us) {
    return new Promise((resolve) => {
      this.wake = () => {
        this.wake = null;
        clearTimeout(this.timer);
        resolve();
      };
      if (this.stopping) this.wake();
      else if (us >= 1000) this.timer = setTimeout(this.wake, us / 1000);
      else this.channel.port2.postMessage(null);
    });
  }

  // The canvas's size or the look changed: a held or ended run draws anew
  // at once, a playing one at its next retrace.
  refresh() {
    this.wake?.();
  }

  show(rgba, width, height, x, y, w, h) {
    this.screen.show(rgba, width, height, x, y, w, h);
    this.firstPictureAt ??= performance.now();
  }

  retrace(t) {
    this.frames.add(t, performance.now());
    this.retraceTime = t;
  }

  play(samples) {
    const room = this.soundToKeep - this.keptSound.length;
    if (room > 0) this.keptSound.push(...samples.subarray(0, room));
    this.speaker.play(samples);
  }

  holds(t) {
    const holds = this.paused || t > this.holdAfter;
    if (this.held && !holds) this.frames.resume();
    this.held = holds;
    return holds;
  }
}

// The wall-clock times of the retraces, to tell how evenly they came: a
// retrace that came a whole retrace period or more after its time, counted
// from the one before it, is a dropped frame.
class FrameTimes {
  constructor() {
    this.count = 0;
    this.dropped = 0;
    this.worstLateMs = 0;
    this.gapsMs = [];
    this.last = null;
  }

  add(t, wallMs) {
    this.count++;
    if (this.last !== null) {
      const virtualGapMs = (t - this.last.t) / 1000;
      const wallGapMs = wallMs - this.last.wallMs;
      const lateMs = wallGapMs - virtualGapMs;
      this.worstLateMs = Math.max(this.worstLateMs, lateMs);
      if (virtualGapMs > 0 && lateMs >= virtualGapMs) this.dropped++;
      if (this.gapsMs.length < 100000) this.gapsMs.push(wallGapMs);
    }
    this.last = { t, wallMs };
  }

  // After a hold the next retrace counts from itself.
  resume() {
    this.last = null;
  }

  summary() {
    const sorted = [...this.gapsMs].sort((a, b) => a - b);
    const at = (q) => (sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] : 0);
    return {
      retraces: this.count,
      dropped: this.dropped,
      worstLateMs: this.worstLateMs,
      medianGapMs: at(0.5),
      p99GapMs: at(0.99),
      maxGapMs: sorted.length ? sorted[sorted.length - 1] : 0,
    };
  }
}
