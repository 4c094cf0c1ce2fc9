// The list of cartoons the site plays (cartoons.json, made by the build from
// the project's list and a recording of each cartoon): each entry has a
// name, a title, a one-line description and the facts of its recording (see
// cartoon-facts.js).

export async function loadCartoonList() {
  const response = await fetch('cartoons.json');
  if (!response.ok) throw new Error(`cartoons.json: ${response.status} ${response.statusText}`);
  return response.json();
}

// The entry named `name`, or undefined. Only names from the list ever become
// addresses of programs.
export function findCartoon(list, name) {
  return list.find((cartoon) => cartoon.name === name);
}

// The entries before and after `name` in the list, the first following the
// last.
export function neighbours(list, name) {
  const at = list.findIndex((cartoon) => cartoon.name === name);
  return { previous: list[(at + list.length - 1) % list.length], next: list[(at + 1) % list.length] };
}

export function posterAddress(name) {
  return `posters/${name}.png`;
}

// Each cartoon's own player page, the one a shared link shows a card of.
export function playerAddress(name) {
  return `${encodeURIComponent(name)}.html`;
}
