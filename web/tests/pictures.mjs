// Pictures for the browser tests: PNG files and screenshots as RGBA pixels,
// and where two of them differ.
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
