// The speaker's sound through WebAudio. The program's synthesiser (the
// recorder's) hands over 16-bit mono samples at 44.1 kHz at each retrace;
// they are queued back to back on the audio clock a little ahead of it. The
// queue is held near LEAD: after an underrun it starts again LEAD ahead, and
// sound that would lie more than MAX_QUEUE ahead (the audio clock running
// slower than the page's) is dropped, so the sound stays with the picture.
// A seek clears the queue: what was queued and not yet heard is dropped.

const RATE = 44100;
const LEAD = 0.05;
const MIN_LEAD = 0.01;
const MAX_QUEUE = 0.15;

// Where the sound goes when the browser gives no audio output.
export const NO_SPEAKER = {
  state: 'none',
  muted: false,
  volume: 100,
  clear() {},
  play() {},
};

export class Speaker {
  // Call from a click or a key press: browsers start sound only then.
  // Throws when the browser gives no audio output.
  constructor() {
    this.context = new AudioContext({ sampleRate: RATE, latencyHint: 'interactive' });
    this.gain = this.context.createGain();
    this.gain.connect(this.context.destination);
    this.next = 0;
    this.queued = new Set();
    this.isMuted = false;
    this.percent = 100;
    this.context.resume();
  }

  get state() {
    return this.context.state;
  }

  set muted(muted) {
    this.isMuted = muted;
    this.setGain();
  }

  // 0 to 100 %.
  set volume(percent) {
    this.percent = percent;
    this.setGain();
  }

  setGain() {
    this.gain.gain.value = this.isMuted ? 0 : this.percent / 100;
  }

  // Drops the sound queued and not yet heard; the next starts afresh, LEAD
  // ahead.
  clear() {
    for (const source of this.queued) source.stop();
    this.queued.clear();
    this.next = 0;
  }

  // `samples`: an Int16Array, valid only during the call.
  play(samples) {
    const now = this.context.currentTime;
    if (this.next < now + MIN_LEAD) this.next = now + LEAD;
    if (this.next > now + MAX_QUEUE) return;
    const start = this.next;
    this.next += samples.length / RATE;
    if (samples.every((sample) => sample === 0)) return;
    const buffer = this.context.createBuffer(1, samples.length, RATE);
    const channel = buffer.getChannelData(0);
    for (let i = 0; i < samples.length; i++) channel[i] = samples[i] / 32768;
    const source = this.context.createBufferSource();
    source.buffer = buffer;
    source.connect(this.gain);
    source.onended = () => this.queued.delete(source);
    this.queued.add(source);
    source.start(start);
  }
}
