// The page's moments and speeds as its address and its time show them
// (web/site/moment.js), in node: whatever the page accepts, the program
// must read too, and a link must land on the picture that was on view.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { clockText, momentText, parseMoment, parseSpeed, programMoment } from '../site/moment.js';

test('a moment in the address: a number with ms, s or m, or bare seconds', () => {
  const cases = [
    ['12.5s', 12500000], ['800ms', 800000], ['2m', 120000000], ['90', 90000000], ['.5s', 500000],
    ['0', 0], ['1.0000004s', 1000000],
    ['', null], ['soon', null], ['-1s', null], ['1.s', null], ['1e3s', null], ['5 s', null], ['5h', null],
    ['99999999999999999999s', null], [null, null],
  ];
  for (const [text, us] of cases) assert.equal(parseMoment(text), us, `“${text}”`);
});

test('the program reads every moment the page accepts, as the same microseconds', () => {
  // Times as the program reads them: a number and the unit ms.
  for (const us of [0, 1, 999, 1500000, 1234567, 36e9 + 1]) {
    const text = programMoment(us);
    assert.match(text, /^\d+(\.\d{1,3})?ms$/, `${us} us as “${text}”`);
    assert.equal(parseMoment(text), us);
  }
});

test('a link\'s moment is rounded up to the millisecond, within the picture on view', () => {
  const retrace = 1e6 / 70;
  for (const us of [0, 3014286, 1500000, 359999999]) {
    const linked = parseMoment(momentText(us));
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
