// Pictures for the browser tests: PNG files and screenshots as RGBA pixels,
// and how a screenshot of the stretched canvas compares with a picture at
// the screen's native size.
import { readFileSync } from 'node:fs';
import { PNG } from 'pngjs';

// { width, height, data } with four bytes a pixel.
export function readPng(bytes) {
  return PNG.sync.read(Buffer.isBuffer(bytes) ? bytes : readFileSync(bytes));
}

function pixelAt(image, x, y) {
  const i = (y * image.width + x) * 4;
  return (image.data[i] << 16) | (image.data[i + 1] << 8) | image.data[i + 2];
}

// The pixels of `a` and `b` (same size) that differ, and the first of them.
export function differences(a, b) {
  let count = 0;
  let first = null;
  for (let y = 0; y < a.height; y++) {
    for (let x = 0; x < a.width; x++) {
      if (pixelAt(a, x, y) !== pixelAt(b, x, y)) {
        count++;
        first ??= { x, y, got: pixelAt(a, x, y).toString(16), expected: pixelAt(b, x, y).toString(16) };
      }
    }
  }
  return { count, first };
}

// Compares `shot`, the native picture `native` stretched to the shot's size
// with sharp pixels, with `native` stretched the same way (each shot pixel
// takes the native pixel under its centre). A pixel on the border between
// two native pixels may take either one, as browsers round that border
// their own way; any other colour, a blend above all, is a difference.
export function stretchedDifferences(shot, native) {
  let count = 0;
  let first = null;
  const sx = native.width / shot.width;
  const sy = native.height / shot.height;
  for (let y = 0; y < shot.height; y++) {
    const ny = Math.floor((y + 0.5) * sy);
    for (let x = 0; x < shot.width; x++) {
      const nx = Math.floor((x + 0.5) * sx);
      const got = pixelAt(shot, x, y);
      let near = false;
      for (let dy = -1; dy <= 1 && !near; dy++) {
        for (let dx = -1; dx <= 1 && !near; dx++) {
          const px = Math.min(native.width - 1, Math.max(0, nx + dx));
          const py = Math.min(native.height - 1, Math.max(0, ny + dy));
          near = pixelAt(native, px, py) === got;
        }
      }
      if (near) continue;
      count++;
      first ??= { x, y, got: got.toString(16), expected: pixelAt(native, nx, ny).toString(16) };
    }
  }
  return { count, first };
}
