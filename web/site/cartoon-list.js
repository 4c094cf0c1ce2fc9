// The list of cartoons the site plays (cartoons.json, made by the build from
// the project's list): each entry has a name, a title and a one-line
// description.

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

// The entry after the one named `name`, the first after the last.
export function nextCartoon(list, name) {
  return list[(list.findIndex((cartoon) => cartoon.name === name) + 1) % list.length];
}

export function posterAddress(name) {
  return `posters/${name}.png`;
}

export function playerAddress(name) {
  return `player.html?cartoon=${encodeURIComponent(name)}`;
}
