// The index page: every cartoon of the list as a card, each a link to its
// player: its poster, its title, its length and whether it waits for keys,
// its program's name (the launcher's) and its description. Sent back here
// with ?unknown=NAME, the page says there is no such cartoon. A cartoon left
// in the middle, which opens there, has a Start link beside its card that
// starts it at the start.
import { keysText, lengthText } from './cartoon-facts.js';
import { loadCartoonList, playerAddress, posterAddress } from './cartoon-list.js';
import { clockText } from './moment.js';
import { resumePoint } from './resume.js';
import { fitCards } from './page-layout.js';

const NARROWEST_CARD = 220;
const CARD_GAP = 16;

function showMessage(text) {
  const message = document.getElementById('message');
  message.textContent = text;
  message.hidden = false;
}

function span(className, text) {
  const element = document.createElement('span');
  element.className = className;
  element.textContent = text;
  return element;
}

function cartoonItem(cartoon) {
  const item = document.createElement('li');
  const link = document.createElement('a');
  link.href = playerAddress(cartoon.name);
  const poster = document.createElement('img');
  poster.src = posterAddress(cartoon.name);
  poster.alt = `A picture of ${cartoon.title}`;
  poster.className = 'poster';
  const heading = document.createElement('span');
  heading.className = 'heading';
  heading.append(span('title', cartoon.title), span('length', lengthText(cartoon)));
  const facts = document.createElement('span');
  facts.className = 'facts';
  facts.append(span('keys', keysText(cartoon)), span('name', cartoon.name));
  link.append(poster, heading, facts, span('description', cartoon.description));
  item.append(link);
  // A cartoon left in the middle opens there; this starts it at the start.
  const left = resumePoint(cartoon.name);
  if (left !== null) {
    const fromStart = document.createElement('a');
    fromStart.className = 'from-start';
    fromStart.href = `${playerAddress(cartoon.name)}?t=0`;
    fromStart.textContent = `▶ Start (it resumes at ${clockText(left)} otherwise)`;
    item.append(fromStart);
  }
  return item;
}

async function main() {
  const unknown = new URLSearchParams(location.search).get('unknown');
  if (unknown !== null) showMessage(`There is no cartoon called “${unknown}”. Pick one below.`);
  let list;
  try {
    list = await loadCartoonList();
  } catch (error) {
    showMessage(`The list of cartoons did not load (${error.message}).`);
    return;
  }
  const cards = document.getElementById('cartoons');
  cards.append(...list.map(cartoonItem));
  // No card alone in the last row.
  fitCards(cards, NARROWEST_CARD, CARD_GAP);
}

main();
