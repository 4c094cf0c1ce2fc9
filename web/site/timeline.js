// The timeline under the picture: the scrubber over the run's length (over
// what is known of it so far for a run without a known end) with marks
// where the program waits for a key or changes its screen and the stretch
// that loops, the time as m:ss / m:ss (m:ss.mmm while paused), what loops,
// the play button and the speed list. Dragging or clicking the
// scrubber seeks, and so do its keys: Left and Right (or Down and Up) 5 s,
// Page Down and Page Up 30 s, Home and End the start and the end.
import { SPEEDS, clockText, speedFraction, speedOf } from './moment.js';

const STEPS = { ArrowLeft: -5e6, ArrowDown: -5e6, ArrowRight: 5e6, ArrowUp: 5e6, PageDown: -30e6, PageUp: 30e6 };

export class Timeline {
  // elements: { pause, scrubber, marks, time, speed, loop }; onSeek(us),
  // onSpeed({ num, den }), onPaused(paused, click): what the viewer asks for;
  // seeking(): true while a seek asked for has not reached the program.
  constructor(elements, { onSeek, onSpeed, onPaused, seeking }) {
    Object.assign(this, elements, { onSeek, onSpeed, onPaused, seeking });
    for (const speed of SPEEDS) this.speed.add(new Option(`${speed}×`, speed));
    this.speed.value = '1';
    this.dragging = false;
    this.markList = [];
    this.loopShown = null;
    this.reset();
    this.scrubber.addEventListener('pointerdown', () => { this.dragging = true; });
    for (const end of ['pointerup', 'pointercancel', 'change']) {
      this.scrubber.addEventListener(end, () => { this.dragging = false; });
    }
    this.scrubber.addEventListener('input', () => this.seek(Number(this.scrubber.value) * 1000));
    this.scrubber.addEventListener('keydown', (event) => this.key(event));
    this.speed.addEventListener('change', () => this.onSpeed(speedFraction(this.speed.value)));
    this.pause.addEventListener('click', (event) => this.onPaused(!this.state?.paused, event));
  }

  // A new run: nothing known of it yet.
  reset() {
    this.state = null;
    this.position = 0;
    this.reached = 0;
    this.span = null;
    this.enable(false);
  }

  enable(on) {
    for (const control of [this.pause, this.scrubber]) control.disabled = !on;
  }

  // The state the program showed.
  show(state) {
    this.state = state;
    if (!this.seeking()) this.position = state.position;
    this.reached = Math.max(this.reached, state.position);
    const span = state.end ?? Math.max(state.openUntil ?? 0, this.reached, ...this.markList.map((m) => m.t));
    const loop = JSON.stringify(state.loop);
    if (span !== this.span || loop !== this.loopShown) {
      this.span = span;
      this.loopShown = loop;
      this.scrubber.max = String(Math.ceil(span / 1000));
      this.drawMarks();
    }
    const looping = state.loop.from !== null && state.loop.until !== null && state.loop.from < state.loop.until
      ? 'loop A-B' : state.loop.whole ? 'loop' : '';
    if (this.loop.textContent !== looping) this.loop.textContent = looping;
    this.loop.hidden = looping === '';
    if (!this.dragging && !this.seeking()) this.scrubber.value = String(Math.floor(state.position / 1000));
    const now = clockText(state.position, state.paused && state.exitCode === null);
    const time = state.end === null ? now : `${now} / ${clockText(state.end)}`;
    if (this.time.value !== time) {
      this.time.value = time;
      this.scrubber.setAttribute('aria-valuetext', time);
    }
    const label = state.paused ? 'Play' : 'Pause';
    if (this.pause.textContent !== label) this.pause.textContent = label;
    this.pause.disabled = state.exitCode !== null;
    this.scrubber.disabled = false;
    const speed = speedOf(state.speed);
    if (this.speed.value !== speed) this.speed.value = speed;
  }

  showMarks(marks) {
    this.markList = marks;
    this.drawMarks();
  }

  drawMarks() {
    const at = (t) => `${Math.min(100, (100 * t) / this.span)}%`;
    const marks = (this.span ? this.markList : []).map(({ t, kind }) => {
      const mark = document.createElement('span');
      mark.className = `mark ${kind}`;
      mark.style.left = at(t);
      return mark;
    });
    // The stretch that loops, under the track.
    const loop = this.state?.loop;
    if (this.span && loop?.from != null) {
      const stretch = document.createElement('span');
      stretch.className = 'loop-stretch';
      stretch.style.left = at(loop.from);
      stretch.style.width = `calc(${at(Math.max(loop.until ?? loop.from, loop.from))} - ${at(loop.from)})`;
      marks.push(stretch);
    }
    this.marks.replaceChildren(...marks);
  }

  seek(us) {
    this.position = Math.max(0, us);
    this.onSeek(this.position);
  }

  key(event) {
    let target = null;
    if (event.key in STEPS) target = this.position + STEPS[event.key];
    else if (event.key === 'Home') target = 0;
    else if (event.key === 'End') target = this.span ?? this.position;
    if (target === null || event.altKey || event.ctrlKey || event.metaKey) return;
    event.preventDefault();
    this.jumpTo(target);
  }

  // Seeks to `us`, within the scrubber's span, and shows it there at once.
  jumpTo(us) {
    const target = Math.min(Math.max(0, us), this.span ?? us);
    this.scrubber.value = String(Math.floor(target / 1000));
    this.seek(target);
  }
}
