// The page's own keys, besides the time keys (which the program takes, on
// the picture and anywhere else on the page): none of them reaches the
// cartoon. They are looked at before anything else on the page sees the
// key, so that they work wherever the focus is.
//
// Off the picture, where no key is the cartoon's, the single keys video
// players use stand for the Alt keys (SINGLE_KEYS): Space plays or pauses
// as Alt+P does, and so on. A control keeps the keys it works with itself
// (Space on a button, the arrows on the scrubber, any key in the speed
// list), and Tab on the picture is the browser's, to move the focus on: no
// cartoon needs it.

// A letter key by the character it types when that is plain ASCII (so Alt+M
// is the key that types M on any Latin layout, and Alt on a key that types
// "," is still Alt+,), or else by the key's place (a Cyrillic layout, or a
// system whose Alt types other characters), as the time keys are matched.
function isLetter(event, letter) {
  const plain = event.key.length === 1 && event.key > ' ' && event.key < '\x7f';
  return plain ? event.key.toLowerCase() === letter : event.code === `Key${letter.toUpperCase()}`;
}

const noModifier = (e) => !e.altKey && !e.ctrlKey && !e.metaKey;
const altOnly = (e) => e.altKey && !e.ctrlKey && !e.metaKey && !e.shiftKey;

// { keys, what, matches(event), act, toggle }: the help's wording, and the
// action's name in the handlers PageKeys is given; a toggle acts once a
// press, not at each of the keyboard's repeats while the key is held.
export const PAGE_KEYS = [
  {
    keys: 'F6', what: 'between the picture and its controls (Shift+F6 too)',
    matches: (e) => e.key === 'F6' && noModifier(e),
    act: 'switchPicture', toggle: false,
  },
  {
    keys: 'Alt+Enter', what: 'full screen, or back',
    matches: (e) => e.key === 'Enter' && e.altKey && !e.ctrlKey && !e.metaKey,
    act: 'fullscreen', toggle: true,
  },
  {
    keys: 'Alt+M', what: 'sound off, or on',
    matches: (e) => isLetter(e, 'm') && altOnly(e),
    act: 'mute', toggle: true,
  },
  {
    keys: 'Alt+-, Alt+=', what: 'quieter, louder',
    matches: (e) => altOnly(e) && (e.code === 'Minus' || e.code === 'Equal' || e.code === 'NumpadSubtract' ||
      e.code === 'NumpadAdd'),
    act: 'volume', toggle: false,
  },
  {
    keys: 'Alt+S', what: 'save the picture',
    matches: (e) => isLetter(e, 's') && altOnly(e),
    act: 'savePicture', toggle: true,
  },
  {
    keys: 'Alt+C', what: 'subtitles off, or on',
    matches: (e) => isLetter(e, 'c') && e.altKey && !e.ctrlKey && !e.metaKey && !e.shiftKey,
    act: 'subtitles', toggle: true,
  },
  {
    keys: 'Alt+Shift+C', what: 'subtitles: English, Russian, off',
    matches: (e) => isLetter(e, 'c') && e.altKey && !e.ctrlKey && !e.metaKey && e.shiftKey,
    act: 'subtitleLanguage', toggle: true,
  },
];

const letter = (l) => (e) => isLetter(e, l) && !e.shiftKey && noModifier(e);
const character = (c) => (e) => e.key === c && noModifier(e);
const named = (name, shift) => (e) => e.key === name && e.shiftKey === shift && noModifier(e);
const either = (...tests) => (e) => tests.some((t) => t(e));

// { keys, matches(event), alt }: off the picture, a press that `matches`
// is the Alt key whose help row is `alt`, pressed as `press` (its key and
// code; with Shift when `shift`).
export const SINGLE_KEYS = [
  { keys: 'Space, K', matches: either(character(' '), letter('k')), alt: 'Alt+P', press: ['p', 'KeyP'] },
  { keys: 'J, Left', matches: either(letter('j'), named('ArrowLeft', false)), alt: 'Alt+Left', press: ['ArrowLeft', 'ArrowLeft'] },
  { keys: 'L, Right', matches: either(letter('l'), named('ArrowRight', false)), alt: 'Alt+Right', press: ['ArrowRight', 'ArrowRight'] },
  { keys: 'Shift+Left', matches: named('ArrowLeft', true), alt: 'Alt+Shift+Left', press: ['ArrowLeft', 'ArrowLeft'], shift: true },
  { keys: 'Shift+Right', matches: named('ArrowRight', true), alt: 'Alt+Shift+Right', press: ['ArrowRight', 'ArrowRight'], shift: true },
  { keys: '<', matches: character('<'), alt: 'Alt+Down', press: ['ArrowDown', 'ArrowDown'] },
  { keys: '>', matches: character('>'), alt: 'Alt+Up', press: ['ArrowUp', 'ArrowUp'] },
  { keys: ',', matches: character(','), alt: 'Alt+,', press: [',', 'Comma'] },
  { keys: '.', matches: character('.'), alt: 'Alt+.', press: ['.', 'Period'] },
  { keys: 'Home', matches: named('Home', false), alt: 'Alt+Home', press: ['Home', 'Home'] },
  { keys: 'End', matches: named('End', false), alt: 'Alt+End', press: ['End', 'End'] },
  { keys: '?', matches: character('?'), alt: 'Alt+H', press: ['h', 'KeyH'] },
  { keys: 'M', matches: letter('m'), alt: 'Alt+M', press: ['m', 'KeyM'] },
  { keys: 'F', matches: letter('f'), alt: 'Alt+Enter', press: ['Enter', 'Enter'] },
];

// Off the picture, 0 to 9 go to 0 % to 90 % of the way, as Alt+0 to Alt+9.
export const TENTHS = { keys: '0 to 9', alt: 'Alt+0 to Alt+9' };
const tenthOf = (e) => (noModifier(e) && /^[0-9]$/.test(e.key) ? e.key : null);

const SCRUBBER_KEYS = ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'PageUp', 'PageDown', 'Home', 'End'];

// Whether the control with the focus works with this key itself.
function controlTakes(control, event) {
  if (control.isContentEditable || control.tagName === 'SELECT' || control.tagName === 'TEXTAREA') return true;
  if (control.tagName === 'INPUT' && control.type === 'range') {
    return SCRUBBER_KEYS.includes(event.key) && !event.shiftKey;
  }
  if (control.tagName === 'INPUT' && !['checkbox', 'radio', 'button'].includes(control.type)) return true;
  const pressable = ['BUTTON', 'A', 'INPUT', 'SUMMARY'].includes(control.tagName);
  return pressable && (event.key === ' ' || event.key === 'Enter');
}

// Listens on `target` (the window) for the page's keys, with the focus on
// `picture` or elsewhere; handlers: { switchPicture, fullscreen, mute,
// volume(event), savePicture, subtitles, subtitleLanguage, timeKey(init) },
// each returning false when it did nothing (F6 before the cartoon starts is
// the browser's). timeKey gets the KeyboardEvent init of an Alt key for the
// program.
export function listenForPageKeys(target, picture, handlers) {
  const act = (event, done) => {
    if (done === false) return;
    event.preventDefault();
    event.stopPropagation();
  };
  target.addEventListener('keydown', (event) => {
    const key = PAGE_KEYS.find((k) => k.matches(event));
    if (key) {
      const held = key.toggle && event.repeat;
      act(event, held || handlers[key.act](event));
      return;
    }
    const focus = document.activeElement ?? document.body;
    if (focus === picture || controlTakes(focus, event)) return;
    const tenth = tenthOf(event);
    if (tenth !== null) {
      act(event, handlers.timeKey({ key: tenth, code: `Digit${tenth}`, altKey: true, repeat: event.repeat }));
      return;
    }
    const single = SINGLE_KEYS.find((k) => k.matches(event));
    if (!single) return;
    const [alt, code] = single.press;
    const init = { key: alt, code, altKey: true, shiftKey: single.shift ?? false, repeat: event.repeat };
    act(event, handlers.timeKey(init));
  }, true);
}
