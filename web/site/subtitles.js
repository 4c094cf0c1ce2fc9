// The subtitles and captions over the bottom of the picture (the page's own
// text, never in the canvas): the lines the program has on view (each {
// caption, english, russian }), shown in the language chosen,
// and each new line said to a screen reader through a live region. The
// choice is 'en', 'ru' or 'off': the CC button and Alt+C turn them off and
// back on in the language last shown, Alt+Shift+C goes English, Russian,
// off. It is kept in the browser's local storage (settings.js).

export const SUBTITLE_CHOICES = ['en', 'ru', 'off'];

// The first choice where nothing is kept: on, in English, unless the
// browser's language is Russian (its viewer reads the originals).
export function defaultSubtitles(languages = navigator.languages ?? [navigator.language]) {
  const first = (languages[0] ?? '').toLowerCase();
  return first === 'ru' || first.startsWith('ru-') ? 'off' : 'en';
}

export class Subtitles {
  // shown: the element over the picture; said: the live region; button:
  // the CC button; choice: the one to begin with; onChoice(choice): a new
  // choice, to keep.
  constructor({ shown, said, button }, choice, onChoice) {
    Object.assign(this, { shown, said, button, onChoice });
    this.lines = [];
    this.language = choice === 'ru' ? 'ru' : 'en';
    this.setChoice(choice);
  }

  get choice() {
    return this.on ? this.language : 'off';
  }

  setChoice(choice) {
    this.on = choice !== 'off';
    if (this.on) this.language = choice;
    this.button.setAttribute('aria-pressed', String(this.on));
    this.button.textContent = this.on ? `CC ${this.language === 'en' ? 'English' : 'Русский'}` : 'CC off';
    this.shown.lang = this.language;
    this.said.lang = this.language;
    this.render();
  }

  // Alt+C and the button.
  toggle() {
    this.choose(this.on ? 'off' : this.language);
  }

  // Alt+Shift+C.
  cycle() {
    this.choose(SUBTITLE_CHOICES[(SUBTITLE_CHOICES.indexOf(this.choice) + 1) % SUBTITLE_CHOICES.length]);
  }

  choose(choice) {
    this.setChoice(choice);
    this.onChoice(choice);
  }

  // The lines on view now (none at a new run's start); those not on view
  // before are said.
  show(lines) {
    const before = new Set(this.lines.map((line) => this.key(line)));
    this.lines = lines;
    const fresh = lines.filter((line) => !before.has(this.key(line)));
    if (this.on && fresh.length > 0) this.said.textContent = fresh.map((line) => this.textOf(line)).join('\n');
    this.render();
  }

  key(line) {
    return `${line.caption ? 'caption' : 'text'}\t${line.english}`;
  }

  textOf(line) {
    return this.language === 'ru' ? line.russian : line.english;
  }

  render() {
    const lines = this.on ? this.lines : [];
    this.shown.replaceChildren(...lines.map((line) => {
      const row = document.createElement('span');
      row.className = line.caption ? 'caption' : 'text';
      row.textContent = this.textOf(line);
      return row;
    }));
    this.shown.hidden = lines.length === 0;
  }
}
