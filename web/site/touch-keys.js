// Keys for the cartoon on a touch screen, which has no keyboard: Enter,
// Space and Esc, the keys the cartoons wait for and end on (none of them
// reads the arrows). Shown where the main pointer is a finger, or once the
// screen is touched; hidden elsewhere. A tap presses the key on the picture,
// as a key pressed on a keyboard would be.

export class TouchKeys {
  // box: the element holding one button per key, each with data-key and
  // data-code as a keyboard reports them; picture: where they are pressed.
  constructor(box, picture) {
    this.box = box;
    this.buttons = [...box.querySelectorAll('button')];
    for (const button of this.buttons) {
      button.addEventListener('click', () => {
        picture.dispatchEvent(new KeyboardEvent('keydown', {
          key: button.dataset.key, code: button.dataset.code, bubbles: true, cancelable: true,
        }));
      });
    }
    const show = () => { box.hidden = false; };
    if (matchMedia('(pointer: coarse)').matches) show();
    addEventListener('touchstart', show, { once: true, passive: true });
  }

  // The keys work only while a program runs to take them.
  enable(on) {
    for (const button of this.buttons) button.disabled = !on;
  }
}
