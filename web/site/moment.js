// Moments and speeds as the page writes them: in its address (t=1m30s,
// speed=2), in the time shown under the picture (1:05) and in what it hands
// the program, whose times are microseconds.

// The speeds the player plays at, slowest first: the table of
// pc/src/timeline/speed.h (scripts/check-tables.sh checks it).
export const SPEEDS = ['1/4', '1/2', '1', '2', '4', '8', '16'];

// The longest moment, in microseconds, and what is said of a text that is
// not a moment or one later than that: the program's own words
// (pc/src/clock/time_text.h).
export const LONGEST_MOMENT = 36e9;
export const NOT_A_MOMENT = 'expected a time such as 90, 90s, 1m30s, 1:30, 1500ms or 12.5s';
export const TOO_LATE = 'more than 600m, the longest run';

const MICROS = { ms: 1000n, s: 1000000n, m: 60000000n };
// Fraction digits past these are far below a microsecond, and ignored.
const FRACTION_DIGITS = 10;
const NUMBER = /^(\d*)(?:\.(\d+))?/;

// A number at the start of `text` ("12", "12.5", ".5"): its whole part, its
// fraction and its length; null where none starts there ("1." is none).
function readNumber(text) {
  const [found, whole, fraction] = NUMBER.exec(text);
  if (whole === '' && fraction === undefined) return null;
  if (text[found.length] === '.') return null;
  return { whole, fraction: fraction ?? null, length: found.length };
}

// Microseconds of `count` `unit`s, rounded to the nearest, exactly as the
// program counts them.
function microsOf({ whole, fraction }, unit) {
  const digits = (fraction ?? '').slice(0, FRACTION_DIGITS);
  const denominator = 10n ** BigInt(digits.length);
  const part = (BigInt(digits || '0') * unit + denominator / 2n) / denominator;
  return BigInt(whole || '0') * unit + part;
}

// The microseconds of a moment as a BigInt; null for a text that is not one.
function readMoment(text) {
  let number = readNumber(text);
  if (number === null) return null;
  let rest = text.slice(number.length);
  if (rest === '') return microsOf(number, MICROS.s);
  if (rest[0] === ':') {
    const seconds = readNumber(rest.slice(1));
    if (number.fraction !== null || number.whole === '' || seconds === null || seconds.whole.length !== 2 ||
        Number(seconds.whole) >= 60 || seconds.length !== rest.length - 1) {
      return null;
    }
    return microsOf(number, MICROS.m) + microsOf(seconds, MICROS.s);
  }
  let total = 0n;
  let larger = MICROS.m + 1n;
  for (;;) {
    const unit = rest.startsWith('ms') ? 'ms' : rest[0];
    if (!(unit in MICROS) || MICROS[unit] >= larger) return null;
    total += microsOf(number, MICROS[unit]);
    larger = MICROS[unit];
    rest = rest.slice(unit.length);
    if (rest === '') return total;
    // Only the last part has a fraction.
    if (number.fraction !== null) return null;
    number = readNumber(rest);
    if (number === null) return null;
    rest = rest.slice(number.length);
  }
}

// A moment as the program reads it (the same texts, clock/time_text.h):
// seconds bare or with s (90, 12.5s), ms or m (1500ms, 2m), parts from
// minutes down (1m30s), minutes and seconds (1:30); at most 600m. Its
// microseconds { us }, or { error } saying why it is not a moment.
export function parseMoment(text) {
  const us = typeof text === 'string' ? readMoment(text) : null;
  if (us === null) return { error: NOT_A_MOMENT };
  if (us > BigInt(LONGEST_MOMENT)) return { error: TOO_LATE };
  return { us: Number(us) };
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

// "m:ss", whole seconds; "m:ss.mmm" with `millis`.
export function clockText(us, millis = false) {
  const ms = Math.floor(Math.max(0, us) / 1000);
  const seconds = Math.floor(ms / 1000);
  const clock = `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}`;
  return millis ? `${clock}.${String(ms % 1000).padStart(3, '0')}` : clock;
}

// A moment in a file's name, as the window names its saved pictures
// (clock/time_text.h's MomentText): "2m10.500s", the milliseconds rounded
// up so that it names the picture on view.
export function fileMoment(us) {
  const ms = Math.ceil(Math.max(0, us) / 1000);
  const seconds = String(Math.floor(ms / 1000) % 60).padStart(2, '0');
  return `${Math.floor(ms / 60000)}m${seconds}.${String(ms % 1000).padStart(3, '0')}s`;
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
