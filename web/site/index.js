// The index page: every cartoon of the list with its poster and its
// description, each a link to the player. Sent back here with ?unknown=NAME,
// the page says there is no such cartoon.
import { loadCartoonList, playerAddress, posterAddress } from './cartoon-list.js';

function showMessage(text) {
  const message = document.getElementById('message');
  message.textContent = text;
  message.hidden = false;
}

function cartoonItem(cartoon) {
  const item = document.createElement('li');
  const link = document.createElement('a');
  link.href = playerAddress(cartoon.name);
  const poster = document.createElement('img');
  poster.src = posterAddress(cartoon.name);
  poster.alt = `A picture of ${cartoon.name}`;
  poster.className = 'poster';
  const name = document.createElement('span');
  name.className = 'name';
  name.textContent = cartoon.name;
  const description = document.createElement('span');
  description.className = 'description';
  description.textContent = cartoon.description;
  link.append(poster, name, description);
  item.append(link);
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
  document.getElementById('cartoons').append(...list.map(cartoonItem));
}

main();
