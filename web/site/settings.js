// The viewer's choices kept between cartoons and visits, in the browser's
// local storage: mute, the filter (even or nearest), the monitor's look and
// the subtitles (en, ru or off; where none are kept, subtitles.js chooses).
// A browser that keeps nothing (storage refused, a private window that
// throws) or a stored value that is not understood gives the defaults.

const KEY = 'cartoons.viewer';
import { SUBTITLE_CHOICES, defaultSubtitles } from './subtitles.js';

export const DEFAULT_SETTINGS = { muted: false, filter: 'even', monitor: false };

function stored() {
  try {
    const value = JSON.parse(localStorage.getItem(KEY) ?? '{}');
    return value !== null && typeof value === 'object' ? value : {};
  } catch {
    return {};
  }
}

export function loadSettings() {
  const { muted, filter, monitor, subtitles } = stored();
  return {
    muted: typeof muted === 'boolean' ? muted : DEFAULT_SETTINGS.muted,
    filter: filter === 'even' || filter === 'nearest' ? filter : DEFAULT_SETTINGS.filter,
    monitor: typeof monitor === 'boolean' ? monitor : DEFAULT_SETTINGS.monitor,
    subtitles: SUBTITLE_CHOICES.includes(subtitles) ? subtitles : defaultSubtitles(),
  };
}

// Keeps `changes` ({ muted }, { filter, monitor }, ...) with the rest as
// they were.
export function saveSettings(changes) {
  try {
    localStorage.setItem(KEY, JSON.stringify({ ...loadSettings(), ...changes }));
  } catch {
    // Nothing is kept: the choice holds for this page only.
  }
}
