// The cartoon's picture on the canvas. The program hands over each new
// picture at the screen's native resolution (640 x 350, 640 x 200,
// 640 x 480, or 720 x 400 for the text screen); the canvas takes that size
// and the style sheet stretches it to the period monitor's 4:3 shape with
// sharp pixels (`.stage canvas` in style.css): that rule is all the scaling.

export class Screen {
  constructor(canvas) {
    this.canvas = canvas;
    this.context = canvas.getContext('2d', { alpha: false });
  }

  // `rgba`: width x height pixels of four bytes, row after row.
  draw(rgba, width, height) {
    if (this.canvas.width !== width || this.canvas.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
    }
    const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, width * height * 4);
    this.context.putImageData(new ImageData(pixels, width, height), 0, 0);
  }

  // A picture of the page's own (the poster) until the program's first.
  drawImage(image) {
    this.canvas.width = image.naturalWidth;
    this.canvas.height = image.naturalHeight;
    this.context.drawImage(image, 0, 0);
  }
}
