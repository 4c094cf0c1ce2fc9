// What the player page says of the run, in the three places it shows it:
// the status line under the controls, the note and the end panel over the
// picture, and the tab's title. Each is worked out from one view of the
// run:
//
//   { title, phase, state, code, said, touch }
//
// phase: 'loading' (the program is on its way), 'ready' (the start button
// waits), 'preparing' (the player follows the run to know it), 'playing',
// 'paused', 'waiting' (the program waits for a key), 'ended' (its last
// picture held: Enter plays it again, Esc closes it), 'closed' (closed at its
// end) or 'failed' (it could not run: `said` says why); state: the
// program's last (position, speed, pastEnd); code: its exit code once it
// ended; said: the last line it wrote; touch: the on-screen keys under the
// picture are shown (a touch screen), so the words name them.
import { clockText, speedOf } from './moment.js';

const INTERRUPTED = 130;

// The phase of a run from the program's last state.
export function phaseOf(state) {
  if (state.seeking != null) return 'seeking';
  if (state.exitCode !== null) return 'ended';
  if (state.paused) return 'paused';
  return state.waiting ? 'waiting' : 'playing';
}

function endText({ title, code, said }) {
  if (code === 0) return `${title} has ended.`;
  if (code === INTERRUPTED) return `${title} was stopped.`;
  return `${title} stopped with exit code ${code}${said ? `: ${said}` : '.'}`;
}

export function statusText(view) {
  const { title, phase, state } = view;
  switch (phase) {
    case 'loading':
    case 'ready':
      return '';
    case 'preparing':
      return `Getting ${title} ready…`;
    case 'failed':
      return `${title} failed: ${view.said}`;
    case 'closed':
      return `${endText(view)}${view.code === 0 ? ' Play it again, or pick another cartoon.' : ''}`;
    case 'ended': {
      const past = state.pastEnd ? `That moment is after the end (${clockText(state.position)}). ` : '';
      const enter = view.touch ? 'tap Enter under the picture' : 'press Enter on the picture';
      const again = view.code === 0 ? ` Seek back, or ${enter} to watch it again (Esc closes it).` : '';
      return `${past}${endText(view)}${again}`;
    }
    case 'paused':
      return `Paused at ${clockText(state.position)}.`;
    case 'seeking':
      return `Seeking to ${state.seeking === 'end' ? 'the end' : clockText(state.seeking)}…`;
    case 'waiting':
      return view.touch ? `${title} waits for a key: tap one under the picture.`
        : `${title} waits for a key: press one on the picture.`;
    default: {
      const speed = speedOf(state.speed);
      return speed === '1' ? `Playing ${title}.` : `Playing ${title} at ${speed}×.`;
    }
  }
}

const TAB_WORDS = {
  preparing: 'Getting ready', playing: 'Playing', paused: 'Paused', waiting: 'Waiting for a key', seeking: 'Seeking',
  ended: 'Ended', closed: 'Ended', failed: 'Failed',
};

export function tabTitle({ title, phase }) {
  const word = TAB_WORDS[phase];
  return word ? `${word} · ${title} — Cartoons` : `${title} — Cartoons`;
}

// The small note over the picture, or null for none.
export function noteText({ phase, touch }) {
  const waiting = touch ? 'Waiting for a key: tap one below' : 'Waiting for a key: press one';
  const notes = { preparing: 'Getting ready…', paused: 'Paused', waiting };
  return notes[phase] ?? null;
}

// What the end panel over the picture says, or null while the run goes on.
export function endPanelText(view) {
  const { phase, code, said } = view;
  if (phase === 'failed') return statusText(view);
  if (phase !== 'ended' && phase !== 'closed') return null;
  const how = code === 0 ? 'Ended, exit code 0.'
    : `Stopped, exit code ${code}${said && code !== INTERRUPTED ? `: ${said}` : '.'}`;
  const enter = view.touch ? 'Enter below' : 'Enter on the picture';
  return phase === 'ended' ? `${how} ${enter} plays it again, Esc closes it.` : how;
}
