// The viewer's choices kept between cartoons and visits, in the browser's
// local storage: mute, the volume (0 to 100 %), the filter (even or
// nearest), the monitor's look and the subtitles (en, ru or off; where none
// are kept, subtitles.js chooses).
// A browser that keeps nothing (storage refused, a private window that
// throws) or a stored value that is not understood gives the defaults.
import { SUBTITLE_CHOICES, defaultSubtitles } from './subtitles.js';

const KEY = 'cartoons.viewer';

export const DEFAULT_SETTINGS = { muted: false, volume: 100, filter: 'even', monitor: false };

// The object kept under `key` in local storage; {} for none or one not
// understood.
export function storedObject(key) {
  try {
    const value = JSON.parse(localStorage.getItem(key) ?? '{}');
    return value !== null && typeof value === 'object' ? value : {};
  } catch {
    return {};
  }
}

// Keeps `value` under `key`, where the browser keeps anything.
export function storeObject(key, value) {
  try {
    localStorage.setItem(key, JSON.stringify(value));
  } catch {
    // Nothing is kept: the choice holds for this page only.
  }
}

const stored = () => storedObject(KEY);

export function loadSettings() {
  const { muted, volume, filter, monitor, subtitles } = stored();
  return {
    muted: typeof muted === 'boolean' ? muted : DEFAULT_SETTINGS.muted,
    volume: Number.isInteger(volume) && volume >= 0 && volume <= 100 ? volume : DEFAULT_SETTINGS.volume,
    filter: filter === 'even' || filter === 'nearest' ? filter : DEFAULT_SETTINGS.filter,
    monitor: typeof monitor === 'boolean' ? monitor : DEFAULT_SETTINGS.monitor,
    subtitles: SUBTITLE_CHOICES.includes(subtitles) ? subtitles : defaultSubtitles(),
  };
}

// Keeps `changes` ({ muted }, { filter, monitor }, ...) with the rest as
// they were.
export function saveSettings(changes) {
  storeObject(KEY, { ...loadSettings(), ...changes });
}
