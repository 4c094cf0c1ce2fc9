// The page's moments and speeds as its address and its time show them
// (web/site/moment.js), in node: whatever the page accepts, the program
// must read too, and a link must land on the picture that was on view.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { NOT_A_MOMENT, TOO_LATE, clockText, momentText, parseMoment, parseSpeed, programMoment } from '../site/moment.js';

// The table of time texts the program's parser is tested on
// (tests/unit/time_texts.txt): the page must read each line the same.
function timeCases() {
  const table = readFileSync(new URL('../../tests/unit/time_texts.txt', import.meta.url), 'utf8');
  return table.split('\n').flatMap((line, index) => {
    if (line === '' || line.startsWith('#')) return [];
    const found = /^"([^"]*)" +(\S+)$/.exec(line);
    assert.ok(found, `time_texts.txt line ${index + 1}: ${line}`);
    return [{ text: found[1], expected: found[2], line: index + 1 }];
  });
}

test('a moment in the address reads as the program reads it, every line of the shared table', () => {
  const cases = timeCases();
  assert.ok(cases.length > 50);
  const shown = ({ us, error }) => (error === NOT_A_MOMENT ? 'bad' : error === TOO_LATE ? 'late' : String(us));
  for (const { text, expected, line } of cases) {
    assert.equal(shown(parseMoment(text)), expected, `time_texts.txt line ${line}: “${text}”`);
  }
  assert.deepEqual(parseMoment(null), { error: NOT_A_MOMENT });
});

test('the program reads every moment the page accepts, as the same microseconds', () => {
  // Times as the program reads them: a number and the unit ms.
  for (const us of [0, 1, 999, 1500000, 1234567, 36e9]) {
    const text = programMoment(us);
    assert.match(text, /^\d+(\.\d{1,3})?ms$/, `${us} us as “${text}”`);
    assert.deepEqual(parseMoment(text), { us });
  }
});

test('a link\'s moment is rounded up to the millisecond, within the picture on view', () => {
  const retrace = 1e6 / 70;
  for (const us of [0, 3014286, 1500000, 359999999]) {
    const linked = parseMoment(momentText(us)).us;
    assert.ok(linked >= us && linked - us < 1000 && linked - us < retrace, `${us} us linked as ${momentText(us)}`);
  }
  assert.equal(momentText(3014286), '3.015s');
  assert.equal(momentText(360000000), '360s');
});

test('speeds and the time shown', () => {
  const speeds = [['1/4', '1/4'], ['0.25', '1/4'], ['0.5x', '1/2'], ['2X', '2'], ['16', '16'], ['3', null],
    ['1/3', null], ['', null], ['constructor', null], [null, null]];
  for (const [text, speed] of speeds) assert.equal(parseSpeed(text), speed, `“${text}”`);
  const clocks = [[0, '0:00'], [59999999, '0:59'], [61000000, '1:01'], [1109915762, '18:29'], [-5, '0:00']];
  for (const [us, shown] of clocks) assert.equal(clockText(us), shown);
});
