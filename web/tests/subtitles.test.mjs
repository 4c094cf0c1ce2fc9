// The page's subtitle choice (web/site/subtitles.js), in node: on in English
// unless the browser's first language is Russian.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { defaultSubtitles } from '../site/subtitles.js';

test('subtitles are on by default, in English, unless the browser reads Russian first', () => {
  const cases = [
    [['en-GB'], 'en'], [['de', 'ru'], 'en'], [['ru'], 'off'], [['ru-RU', 'en'], 'off'], [['RU-ua'], 'off'],
    [['rue'], 'en'], [[], 'en'],
  ];
  for (const [languages, choice] of cases) assert.equal(defaultSubtitles(languages), choice, languages.join(','));
});
