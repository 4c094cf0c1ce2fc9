// Moments and speeds as the page writes them: in its address (t=12.5s,
// speed=2), in the time shown under the picture (1:05) and in what it hands
// the program, whose times are microseconds.

// The speeds the player plays at, slowest first: the table of
// pc/src/timeline/speed.h (scripts/check-tables.sh checks it).
export const SPEEDS = ['1/4', '1/2', '1', '2', '4', '8', '16'];

const UNITS = { ms: 1e3, s: 1e6, m: 60e6 };
const MOMENT = /^(\d+(?:\.\d+)?|\.\d+)(ms|s|m)?$/;

// Microseconds of a moment written as a number with the unit ms, s or m,
// or bare seconds ("12.5s", "800ms", "2m", "90"); null for anything else.
export function parseMoment(text) {
  const found = MOMENT.exec(text ?? '');
  if (!found) return null;
  const us = Math.round(Number(found[1]) * UNITS[found[2] ?? 's']);
  return Number.isSafeInteger(us) ? us : null;
}

// A moment for the address: seconds to the millisecond, rounded up so that
// the address opens on the picture that was on view (a picture stays on view
// from its retrace until the next, over 14 ms later).
export function momentText(us) {
  return `${Math.ceil(us / 1000) / 1000}s`;
}

// The same moment as the program reads it.
export function programMoment(us) {
  return `${us / 1000}ms`;
}

// "m:ss", whole seconds.
export function clockText(us) {
  const seconds = Math.floor(Math.max(0, us) / 1e6);
  return `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}`;
}

// One of SPEEDS, as written there, for a speed written so, as a decimal
// (0.25, 0.5) or either with an x after it; null for anything else.
export function parseSpeed(text) {
  const bare = (text ?? '').replace(/[xX]$/, '');
  const decimals = { 0.25: '1/4', 0.5: '1/2' };
  const speed = decimals[bare] ?? bare;
  return SPEEDS.includes(speed) ? speed : null;
}

// A speed of SPEEDS as a fraction { num, den }, and back.
export function speedFraction(speed) {
  const [num, den = '1'] = speed.split('/');
  return { num: Number(num), den: Number(den) };
}

export function speedOf({ num, den }) {
  return den === 1 ? String(num) : `${num}/${den}`;
}
