// The page's own keys, besides the time keys (which the program takes, on
// the picture and anywhere else on the page): none of them reaches the
// cartoon. They are looked at before anything else on the page sees the
// key, so that they work wherever the focus is.

// A letter key by the character it types when that is plain ASCII (so Alt+M
// is the key that types M on any Latin layout, and Alt on a key that types
// "," is still Alt+,), or else by the key's place (a Cyrillic layout, or a
// system whose Alt types other characters), as the time keys are matched.
function isLetter(event, letter) {
  const plain = event.key.length === 1 && event.key > ' ' && event.key < '\x7f';
  return plain ? event.key.toLowerCase() === letter : event.code === `Key${letter.toUpperCase()}`;
}

// { keys, what, matches(event), act, toggle }: the help's wording, and the
// action's name in the handlers PageKeys is given; a toggle acts once a
// press, not at each of the keyboard's repeats while the key is held.
export const PAGE_KEYS = [
  {
    keys: 'F6', what: 'from the picture to its controls',
    matches: (e) => e.key === 'F6' && !e.altKey && !e.ctrlKey && !e.metaKey && !e.shiftKey,
    act: 'leavePicture', toggle: false,
  },
  {
    keys: 'Alt+Enter', what: 'full screen, or back',
    matches: (e) => e.key === 'Enter' && e.altKey && !e.ctrlKey && !e.metaKey,
    act: 'fullscreen', toggle: true,
  },
  {
    keys: 'Alt+M', what: 'sound off, or on',
    matches: (e) => isLetter(e, 'm') && e.altKey && !e.ctrlKey && !e.metaKey && !e.shiftKey,
    act: 'mute', toggle: true,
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

// Listens on `target` (the window) for the page's keys; handlers: {
// leavePicture, fullscreen, mute, subtitles, subtitleLanguage }, each returning false when it did
// nothing (F6 off the picture is the browser's).
export function listenForPageKeys(target, handlers) {
  target.addEventListener('keydown', (event) => {
    const key = PAGE_KEYS.find((k) => k.matches(event));
    if (!key) return;
    const held = key.toggle && event.repeat;
    if (!held && handlers[key.act](event) === false) return;
    event.preventDefault();
    event.stopPropagation();
  }, true);
}
