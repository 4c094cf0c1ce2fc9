// One run of a cartoon's program: a fresh instance of the WebAssembly module
// of every cartoon's program, started with the cartoon's name (a program
// runs once, so playing it again after it was closed is a new run), with the
// driver and font files in its driver directory, and the page
// side that the program's web frontend calls (`cartoonPage`;
// pc/src/frontends/web/web_frontend.cpp), with the run's checkpoints
// (page-checkpoints.js, loaded once the run has begun, so that the page's
// first download goes without it). The program plays on a timeline:
// the page's controls reach it through control(), and what it shows of its
// state comes back through onState. Times from and to the program are
// virtual microseconds.

const DRIVER_DIRECTORY = '/cartoons';

export class CartoonRun {
  // name: the cartoon's; program: { factory, wasm } (the factory of the
  // module of every cartoon's program, its compiled code);
  // driverFiles: Map of file name to bytes, without the files that did not
  // load; screen, speaker: where the picture and the sound go; start: the
  // moment to open at (as the program reads times), the speed (one of
  // SPEEDS), and whether to open paused; soundToKeep: how many samples to
  // keep a copy of (keptSound) from the moment the sound began anew at the
  // start or the latest seek (keptSoundFrom);
  // onState(state), onMarks(marks), onTimeKeys(table), onSubtitles(lines):
  // the program's state on its timeline, the marks of its course, the table
  // of the time keys, the subtitles and captions on view;
  // onEnd(code), onFailure(error) and onOutput(line): the program was closed
  // at its end, could not start or failed without ending (a fault of its
  // code), wrote a line; onPicture(rgb, width, height, t): the picture on
  // view, asked for with control({ kind: 'shot' }).
  constructor({
    name, program, driverFiles, screen, speaker, start, soundToKeep, onState, onMarks, onTimeKeys, onSubtitles, onEnd,
    onFailure, onOutput, onPicture,
  }) {
    Object.assign(this, {
      name, program, driverFiles, screen, speaker, start, soundToKeep, onState, onMarks, onTimeKeys, onSubtitles, onEnd,
      onFailure, onOutput, onPicture,
    });
    this.keptSound = [];
    this.keptSoundFrom = null;
    this.controls = [];
    this.wake = null;
    this.timer = 0;
    this.channel = new MessageChannel();
    this.channel.port1.onmessage = () => this.wake?.();
    this.frames = new FrameTimes();
    this.firstPictureAt = null;
    this.lastState = null;
    this.removeKeyListeners = null;
    this.checkpoints = null;
    this.checkpointsReady = Promise.resolve(null);
  }

  // Starts the program.
  begin() {
    this.speaker.clear();
    const { factory, wasm } = this.program;
    factory({
      arguments: [this.name],
      cartoonPage: this.pageSide(),
      instantiateWasm: (imports, receive) => {
        WebAssembly.instantiate(wasm, imports)
          .then((instance) => receive(instance, wasm), (error) => this.fail(error));
        return {};
      },
      preRun: [(module) => this.setUp(module)],
      print: (line) => this.onOutput(line),
      printErr: (line) => console.warn(line),
      onAbort: (what) => this.fail(new Error(String(what))),
    }).catch((error) => this.fail(error));
  }

  // The program failed without ending: its key listeners go with it, so that
  // the next run's are the only ones.
  fail(error) {
    this.removeKeyListeners?.();
    this.removeKeyListeners = null;
    this.onFailure(error);
  }

  // A control for the program: { kind: 'seek', t }, { kind: 'speed', num,
  // den }, { kind: 'paused', paused } or { kind: 'shot' }. It ends the
  // program's wait at once.
  control(control) {
    this.controls.push(control);
    this.wake?.();
  }

  // True while a seek waits for the program to take it.
  get seeking() {
    return this.controls.some((control) => control.kind === 'seek');
  }

  // The driver and font files, and the settings the program starts with.
  setUp(module) {
    module.FS.mkdir(DRIVER_DIRECTORY);
    for (const [name, bytes] of this.driverFiles) {
      module.FS.writeFile(`${DRIVER_DIRECTORY}/${name}`, bytes);
    }
    module.FS.chdir(DRIVER_DIRECTORY);
    Object.assign(module.ENV, {
      CARTOONS_DRIVER_DIR: DRIVER_DIRECTORY,
      CARTOONS_AT: this.start.at,
      CARTOONS_SPEED: this.start.speed,
      CARTOONS_PAUSED: this.start.paused ? '1' : '0',
    });
  }

  pageSide() {
    return {
      now: () => performance.now() * 1000,
      yield: (us) => this.yieldFor(us),
      wake: () => this.wake?.(),
      takeControls: (most) => this.controls.splice(0, most),
      view: () => this.screen.view(),
      show: (rgba, width, height, x, y, w, h) => this.show(rgba, width, height, x, y, w, h),
      play: (samples) => this.play(samples),
      clearSound: () => this.clearSound(),
      state: (state) => this.showState(state),
      marks: (marks) => this.onMarks(marks),
      timeKeys: (table) => this.onTimeKeys(table.map(([keys, what]) => ({ keys, what }))),
      subtitles: (lines) => this.onSubtitles(lines),
      ended: (code) => this.onEnd(code),
      savePicture: (rgb, width, height, t) => this.onPicture(rgb, width, height, t),
      keyListeners: (remove) => { this.removeKeyListeners = remove; },
      attachCheckpoints: (run) => this.attachCheckpoints(run),
      checkpoints: () => this.checkpoints,
      checkpointsReady: () => this.checkpointsReady,
    };
  }

  // The program's frontend has begun, with the run its checkpoints are of.
  attachCheckpoints(run) {
    this.checkpointsReady = import('./page-checkpoints.js').then(({ PageCheckpoints }) => {
      this.checkpoints = new PageCheckpoints();
      this.checkpoints.attach(run);
      return this.checkpoints;
    }, (error) => {
      console.warn(`no checkpoints: ${error.message}`);
      return null;
    });
  }

  // Resolves after `us` microseconds, or at once round the event loop for
  // less than a millisecond; a control, a key or a new view resolves it
  // early.
  yieldFor(us) {
    return new Promise((resolve) => {
      this.wake = () => {
        this.wake = null;
        clearTimeout(this.timer);
        resolve();
      };
      if (this.controls.length > 0) this.wake();
      else if (us >= 1000) this.timer = setTimeout(this.wake, us / 1000);
      else this.channel.port2.postMessage(null);
    });
  }

  // The canvas's size or the look changed: the program draws anew at once.
  refresh() {
    this.wake?.();
  }

  show(rgba, width, height, x, y, w, h) {
    this.screen.show(rgba, width, height, x, y, w, h);
    this.firstPictureAt ??= performance.now();
  }

  showState(state) {
    const last = this.lastState;
    this.keptSoundFrom ??= state.position;
    // Playing on from where it was, each new position is a retrace on view.
    if (state.paused || state.exitCode !== null || (last && state.position < last.position)) this.frames.resume();
    else if (!last || state.position !== last.position) this.frames.add(state.position, performance.now());
    this.lastState = state;
    this.onState(state);
  }

  play(samples) {
    const room = this.soundToKeep - this.keptSound.length;
    if (room > 0) this.keptSound.push(...samples.subarray(0, room));
    this.speaker.play(samples);
  }

  clearSound() {
    this.keptSound = [];
    this.keptSoundFrom = null;
    this.speaker.clear();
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

  // After a pause or a seek the next retrace counts from itself.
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
