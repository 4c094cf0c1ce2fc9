// Debian's chromium, headless, driven by playwright-core, in a fresh profile.
// launchBrowser(options) resolves to a browser context, or to null with the
// reason when chromium cannot start here; options add to the context's
// (a viewport, hasTouch and isMobile for a phone).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

const FLAGS = [
  '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

function chromiumPath() {
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    return null;
  }
}

export async function launchBrowser(options = {}) {
  const executablePath = chromiumPath();
  if (!executablePath) return { context: null, reason: 'chromium is not on PATH' };
  const profile = mkdtempSync(join(tmpdir(), 'cartoons-chromium-'));
  // Chromium's sandbox refuses to run as root.
  const args = process.getuid?.() === 0 ? [...FLAGS, '--no-sandbox'] : FLAGS;
  try {
    const context = await chromium.launchPersistentContext(profile, {
      executablePath, headless: true, args, viewport: { width: 1100, height: 1000 }, ...options,
    });
    const close = context.close.bind(context);
    context.close = async () => {
      await close();
      rmSync(profile, { recursive: true, force: true });
    };
    return { context, reason: null };
  } catch (error) {
    rmSync(profile, { recursive: true, force: true });
    return { context: null, reason: `chromium did not start: ${error.message.split('\n')[0]}` };
  }
}
