// Where each cartoon was when its page was left in the middle, so that it
// opens there next time, as the window keeps it (resume.conf): in the
// browser's local storage, the moment on view in microseconds by the
// cartoon's name. A cartoon that ended, or was left at its start, has none.
// A browser that keeps nothing, or a value not understood, gives none.

import { storeObject, storedObject } from './settings.js';

const KEY = 'cartoons.resume';
const stored = () => storedObject(KEY);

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
  storeObject(KEY, points);
}
