// The facts of a cartoon's build-time recording, as the pages say them: its
// length (lengthMs, null when it runs until a key), its waits for a key
// (waits), and its downloads (video and gif: the file, null for a GIF left
// out, its size in bytes, the recording's length and the GIF's limit).
import { clockText } from './moment.js';

export function lengthText({ lengthMs }) {
  return lengthMs === null ? 'until a key' : clockText(lengthMs * 1000);
}

export function keysText({ lengthMs, waits }) {
  if (lengthMs === null) return 'a key ends it';
  if (waits === 0) return 'plays by itself';
  if (waits === 1) return 'waits for a key';
  return waits === 2 ? 'waits for a key twice' : `waits for a key ${waits} times`;
}

// Sizes as file managers write them: 41 kB, 2.1 MB, 8 MB.
export function sizeText(bytes) {
  const megabytes = Number((bytes / 1e6).toFixed(1));
  if (megabytes >= 1) return `${megabytes} MB`;
  if (bytes >= 1e3) return `${Math.round(bytes / 1e3)} kB`;
  return `${bytes} bytes`;
}
