// The cartoon's picture on the canvas. The style sheet gives the canvas its
// box, the period monitor's 4:3 shape (`.stage canvas` in style.css); the
// canvas takes the box's size in device pixels, following resizes, full
// screen and zoom, so that each canvas pixel is one pixel of the display.
// The program scales the picture to that size with the library's scaler, in
// the look chosen here, and hands over only the part that changed.
//
// Looks: filter "even" (every screen pixel the same size, the default) or
// "nearest" (hard pixels, even only at whole factors); monitor adds the
// period monitor's scan lines and glow.

export const FILTERS = ['even', 'nearest'];

export class Screen {
  constructor(canvas) {
    this.canvas = canvas;
    this.context = canvas.getContext('2d', { alpha: false });
    this.look = { filter: 'even', monitor: false };
    // Called when the size or the look changes, for the run to draw anew.
    this.onChange = () => {};
    this.poster = null;
    const box = canvas.getBoundingClientRect();
    this.size = {
      width: Math.round(box.width * devicePixelRatio),
      height: Math.round(box.height * devicePixelRatio),
    };
    const observer = new ResizeObserver(([entry]) => this.resized(entry));
    try {
      observer.observe(canvas, { box: 'device-pixel-content-box' });
    } catch {
      // Browsers without that box: the CSS size times the pixel ratio.
      observer.observe(canvas);
    }
  }

  resized(entry) {
    const exact = entry.devicePixelContentBoxSize?.[0];
    this.size = exact
      ? { width: exact.inlineSize, height: exact.blockSize }
      : {
        width: Math.round(entry.contentRect.width * devicePixelRatio),
        height: Math.round(entry.contentRect.height * devicePixelRatio),
      };
    if (this.poster) this.drawImage(this.poster);
    this.onChange();
  }

  setLook(look) {
    this.look = look;
    this.onChange();
  }

  // What the program scales the picture for.
  view() {
    return { ...this.size, nearest: this.look.filter === 'nearest', monitor: this.look.monitor };
  }

  // `rgba`: width x height pixels of four bytes, row after row, of which the
  // part at x, y, w x h is new.
  show(rgba, width, height, x, y, w, h) {
    this.poster = null;
    if (this.canvas.width !== width || this.canvas.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
    }
    const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, width * height * 4);
    this.context.putImageData(new ImageData(pixels, width, height), 0, 0, x, y, w, h);
  }

  // A picture of the page's own (the poster, already in the 4:3 shape) until
  // the program's first, smoothly resized to the canvas.
  drawImage(image) {
    this.poster = image;
    this.canvas.width = Math.max(1, this.size.width);
    this.canvas.height = Math.max(1, this.size.height);
    this.context.imageSmoothingQuality = 'high';
    this.context.drawImage(image, 0, 0, this.canvas.width, this.canvas.height);
  }
}
