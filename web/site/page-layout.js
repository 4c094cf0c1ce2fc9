// Sizes the pages choose for what they show: the player's picture, as large
// as the window leaves room for with its controls in view, and the number of
// columns of the index's cards.

// The period monitor's picture, 640 x 480 pixels in every mode's 4:3.
const PICTURE_WIDTH = 640;
// A whole scale is taken over the largest size when it is this much smaller
// at most: every pixel of the picture then the same whole number of pixels
// of the display, with hard pixels too.
const WHOLE_SCALE_GIVES_UP = 0.1;

// The picture's width in device pixels in a room of `width` x `height`
// device pixels: the largest 4:3 width that fits, a multiple of 4 so that
// its height is whole too, or the largest whole scale of 640 x 480 below it
// when that is near enough.
export function pictureWidth(width, height) {
  const fit = Math.max(0, Math.floor(Math.min(width, (height * 4) / 3) / 4) * 4);
  const whole = Math.floor(fit / PICTURE_WIDTH) * PICTURE_WIDTH;
  return whole > 0 && whole >= fit * (1 - WHOLE_SCALE_GIVES_UP) ? whole : fit;
}

// How many columns `count` cards take when up to `most` fit in a row: the
// most that leave no card alone in the last row, or one more at a pinch
// (when `roomier` allows it), or else `most`.
export function cardColumns(count, most, roomier) {
  const alone = (columns) => columns > 1 && count % columns === 1;
  if (most <= 1 || count <= most) return Math.max(1, Math.min(count, most));
  for (let columns = most; columns >= Math.max(2, most - 1); columns--) {
    if (!alone(columns)) return columns;
  }
  return roomier && !alone(most + 1) ? most + 1 : most;
}

// The outer height of `element`, margins included.
function outerHeight(element) {
  const style = getComputedStyle(element);
  return element.getBoundingClientRect().height + parseFloat(style.marginTop) + parseFloat(style.marginBottom);
}

// Keeps the player's picture at pictureWidth of the room the window leaves
// it: `screenful` holds the picture's `area` and the parts around it, which
// stay in view. Sets --picture-width and --picture-height on the document
// (the style sheet fits the picture into what is left without them).
export function fitPicture(screenful, area) {
  const root = document.documentElement;
  const fit = () => {
    const style = getComputedStyle(screenful);
    const around = [...screenful.children].filter((part) => part !== area && part.offsetParent !== null)
      .reduce((sum, part) => sum + outerHeight(part), parseFloat(style.paddingTop) + parseFloat(style.paddingBottom));
    const bodyStyle = getComputedStyle(document.body);
    const roomWidth = innerWidth - parseFloat(bodyStyle.paddingLeft) - parseFloat(bodyStyle.paddingRight);
    const ratio = devicePixelRatio;
    const width = pictureWidth(Math.floor(roomWidth * ratio), Math.floor((innerHeight - around) * ratio)) / ratio;
    const shown = `${width}px`;
    if (root.style.getPropertyValue('--picture-width') === shown) return;
    root.style.setProperty('--picture-width', shown);
    root.style.setProperty('--picture-height', `${(width * 3) / 4}px`);
  };
  // The parts around the picture wrap anew at its new width: once more.
  const refit = () => { fit(); requestAnimationFrame(fit); };
  addEventListener('resize', refit);
  const observer = new ResizeObserver(refit);
  for (const part of [screenful, ...screenful.children]) if (part !== area) observer.observe(part);
  refit();
}

// Keeps the index's `list` of cards at cardColumns, cards at least
// `narrowest` CSS pixels wide (a little less at a pinch), `gap` between them.
export function fitCards(list, narrowest, gap) {
  const fit = () => {
    const count = list.children.length;
    const room = list.clientWidth;
    const most = Math.max(1, Math.floor((room + gap) / (narrowest + gap)));
    const roomier = (room + gap) / (most + 1) - gap >= narrowest * 0.8;
    list.style.gridTemplateColumns = `repeat(${cardColumns(count, most, roomier)}, minmax(0, 1fr))`;
  };
  new ResizeObserver(fit).observe(list);
  fit();
}
