// The page's own keys, besides the time keys (which the program takes, on
// the picture and anywhere else on the page): none of them reaches the
// cartoon. They are looked at before anything else on the page sees the
// key, so that they work wherever the focus is.

// { keys, what, matches(event), act }: the help's wording, and the action's
// name in the handlers PageKeys is given.
export const PAGE_KEYS = [
  {
    keys: 'F6', what: 'from the picture to its controls',
    matches: (e) => e.key === 'F6' && !e.altKey && !e.ctrlKey && !e.metaKey && !e.shiftKey,
    act: 'leavePicture',
  },
  {
    keys: 'Alt+Enter', what: 'full screen, or back',
    matches: (e) => e.key === 'Enter' && e.altKey && !e.ctrlKey && !e.metaKey,
    act: 'fullscreen',
  },
  {
    keys: 'Alt+M', what: 'sound off, or on',
    matches: (e) => e.code === 'KeyM' && e.altKey && !e.ctrlKey && !e.metaKey && !e.shiftKey,
    act: 'mute',
  },
];

// Listens on `target` (the window) for the page's keys; handlers: {
// leavePicture, fullscreen, mute }, each returning false when it did
// nothing (F6 off the picture is the browser's).
export function listenForPageKeys(target, handlers) {
  target.addEventListener('keydown', (event) => {
    const key = PAGE_KEYS.find((k) => k.matches(event));
    if (!key || handlers[key.act](event) === false) return;
    event.preventDefault();
    event.stopPropagation();
  }, true);
}
