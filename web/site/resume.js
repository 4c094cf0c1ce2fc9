// Where each cartoon was when its page was left in the middle, so that it
// opens there next time, as the window keeps it (resume.conf): in the
// browser's local storage, the moment on view in microseconds by the
// cartoon's name. A cartoon that ended, or was left at its start, has none.
// A browser that keeps nothing, or a value not understood, gives none.

const KEY = 'cartoons.resume';

function stored() {
  try {
    const value = JSON.parse(localStorage.getItem(KEY) ?? '{}');
    return value !== null && typeof value === 'object' ? value : {};
  } catch {
    return {};
  }
}

// The moment `name` was left at, or null.
export function resumePoint(name) {
  const at = stored()[name];
  return Number.isFinite(at) && at > 0 ? at : null;
}

// Keeps `us` as where `name` is (null: forgets it).
export function keepResumePoint(name, us) {
  const points = stored();
  if (us === null || us <= 0) delete points[name];
  else points[name] = us;
  try {
    localStorage.setItem(KEY, JSON.stringify(points));
  } catch {
    // Nothing is kept: the next visit starts at the start.
  }
}
