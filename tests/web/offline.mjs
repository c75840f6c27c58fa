// The browser build offline and updated: after one visit the game starts and plays with the network
// off; a second build deployed on the server replaces the first whole (one cache, all its files,
// the new page). Works on a copy of the site. Usage: node tests/web/offline.mjs [SITE_DIR]
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { checks, newContext, openGame, withSite } from './browser.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] || 'build/web');
const { check, end } = checks('web offline');
const versionOf = (dir) => /const VERSION = '([0-9a-f]+)'/.exec(readFileSync(join(dir, 'sw.js'), 'utf8'))[1];
const caches = (page) => page.evaluate(async () => (await caches.keys()).sort());

const copy = mkdtempSync(join(tmpdir(), 'nookville-site-'));
cpSync(site, copy, { recursive: true });
const first = versionOf(copy);
await withSite(copy, check, async ({ browser, url }) => {
  const context = await newContext(browser);
  let game = await openGame(browser, url, { context });
  await game.firstFrame();
  await game.page.waitForFunction(async () => {
    const reg = await navigator.serviceWorker.ready;
    return !!reg.active && !!navigator.serviceWorker.controller;
  }, null, { timeout: 30000 });
  check('the first visit caches this build', (await caches(game.page)).join() === `nookville-${first}`,
        (await caches(game.page)).join());

  await context.setOffline(true);
  await game.page.reload();
  game.errors.length = 0;
  await game.firstFrame(30000);
  await game.tapPage(0.5, 0.5);
  check('offline, the game starts and plays from the cache', await game.waitScene('1.MainMenu', 30000));
  check('offline, no console error', game.errors.length === 0, game.errors.join(' | '));
  await context.setOffline(false);

  // A second build on the server: a changed page, stamped again.
  const page = readFileSync(join(copy, 'index.html'), 'utf8');
  writeFileSync(join(copy, 'index.html'), page.replace('<title>', '<meta name="nook-build" content="second">\n<title>'));
  execFileSync('node', [join(here, '..', '..', 'platform', 'web', 'stamp.mjs'), copy], { stdio: 'ignore' });
  const second = versionOf(copy);
  check('the second build is a new version', second !== first, `${first} -> ${second}`);

  await game.page.reload();
  await game.firstFrame(30000);
  check('until the new build is ready the page is the first one',
        await game.page.evaluate(() => !document.querySelector('meta[name="nook-build"]')));
  await game.page.waitForFunction(() => window.nookUpdateReady, null, { timeout: 30000 });
  const moved = game.page.waitForNavigation({ timeout: 30000 });
  await game.setHidden(true);  // a hidden page takes the new build
  await moved;
  await game.firstFrame(30000);
  check('hidden once, the page moves to the second build',
        await game.page.evaluate(() => document.querySelector('meta[name="nook-build"]')?.content === 'second'));
  check('only the second build stays cached', (await caches(game.page)).join() === `nookville-${second}`,
        (await caches(game.page)).join());
  const whole = await game.page.evaluate(async () => {
    const cache = await caches.open((await caches.keys())[0]);
    return (await cache.keys()).length;
  });
  check('the cache holds the whole second build', whole === 10, `${whole} files`);

  // A deploy caught halfway (the third build's worker, the second build's page): nothing changes.
  const secondPage = readFileSync(join(copy, 'index.html'), 'utf8');
  writeFileSync(join(copy, 'index.html'), secondPage.replace('content="second"', 'content="third"'));
  execFileSync('node', [join(here, '..', '..', 'platform', 'web', 'stamp.mjs'), copy], { stdio: 'ignore' });
  writeFileSync(join(copy, 'index.html'), secondPage);
  await game.page.evaluate(async () => {
    const reg = await navigator.serviceWorker.ready;
    await reg.update().catch(() => {});
  });
  await game.page.waitForFunction(async () => {
    const reg = await navigator.serviceWorker.getRegistration();
    return !reg.installing;
  }, null, { timeout: 30000 });
  await game.page.reload();
  await game.firstFrame(30000);
  check('halfway through a deploy the page stays the second build whole',
        (await caches(game.page)).join() === `nookville-${second}` &&
        await game.page.evaluate(() => document.querySelector('meta[name="nook-build"]')?.content === 'second' &&
                                       !window.nookUpdateReady));
  check('no request left 127.0.0.1', game.foreign.length === 0, game.foreign.join(' '));
  await context.close();
});
rmSync(copy, { recursive: true, force: true });
end();
