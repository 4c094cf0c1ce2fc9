// What the player page offers around the cartoon: links to the cartoons
// before and after it in the list, and the downloads of its build-time
// recording (the video, and the GIF unless it was left out as too large),
// each with its size.
import { sizeText } from './cartoon-facts.js';
import { neighbours, playerAddress } from './cartoon-list.js';
import { clockText } from './moment.js';

function showNeighbour(id, cartoon, text) {
  const link = document.getElementById(id);
  link.href = playerAddress(cartoon.name);
  link.textContent = text;
  link.hidden = false;
}

function downloadItem(file, what, bytes) {
  const item = document.createElement('li');
  const link = document.createElement('a');
  link.href = file;
  link.download = file.split('/').pop();
  link.textContent = what;
  const size = document.createElement('span');
  size.className = 'size';
  size.textContent = sizeText(bytes);
  item.append(link, ' ', size);
  return item;
}

function downloadsNote(cartoon) {
  const notes = [];
  if (cartoon.lengthMs === null) {
    notes.push(`${cartoon.title} runs until a key is pressed: these are its first ${clockText(cartoon.video.lengthMs * 1000)}.`);
  }
  const { gif } = cartoon;
  if (gif.file === null) {
    notes.push(`No animated GIF: it would be ${sizeText(gif.bytes)}, more than the ${sizeText(gif.limitBytes)} `
      + 'a GIF may take here; the video has it all.');
  }
  return notes.join(' ');
}

export function showExtras(list, cartoon) {
  const { previous, next } = neighbours(list, cartoon.name);
  showNeighbour('previous', previous, `← ${previous.title}`);
  showNeighbour('next', next, `${next.title} →`);

  const items = [downloadItem(cartoon.video.file, 'Video (MP4)', cartoon.video.bytes)];
  if (cartoon.gif.file !== null) items.push(downloadItem(cartoon.gif.file, 'Animated GIF', cartoon.gif.bytes));
  document.getElementById('download-list').replaceChildren(...items);
  const note = document.getElementById('downloads-note');
  note.textContent = downloadsNote(cartoon);
  note.hidden = note.textContent === '';
  document.getElementById('downloads').hidden = false;
}
