// Figures of the browser build (build it first: scripts/web): the sizes of the code and the content
// package, raw and gzip; the time from navigation to the first frame, from a cold cache and on
// reload; the Playroom's frames in headless Chromium while a finger drags a character round the room.
// Usage: node bench/web/web_bench.mjs [SITE_DIR] [--rounds N]
import { readFileSync, statSync } from 'node:fs';
import { resolve } from 'node:path';
import { gzipSync } from 'node:zlib';

import { launchBrowser, openGame } from '../../tests/web/browser.mjs';
import { serve } from '../../tests/web/serve.mjs';

const args = process.argv.slice(2);
const roundsAt = args.indexOf('--rounds');
const rounds = roundsAt >= 0 ? Number(args[roundsAt + 1]) : 5;
const site = resolve(args.find((a, i) => !a.startsWith('--') && args[i - 1] !== '--rounds') || 'build/web');

const mb = (n) => `${(n / 1048576).toFixed(2)} MB`;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const pct = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];

console.log('file                  raw        gzip -9');
for (const f of ['nookville.wasm', 'nookville.js', 'nookville.data', 'index.html']) {
  const bytes = readFileSync(`${site}/${f}`);
  console.log(`${f.padEnd(20)}  ${mb(statSync(`${site}/${f}`).size).padStart(9)}  ${mb(gzipSync(bytes, { level: 9 }).length).padStart(9)}`);
}

const { server, url } = await serve(site);
const browser = await launchBrowser();
try {
  const cold = [];
  const warm = [];
  for (let i = 0; i < rounds; ++i) {
    const game = await openGame(browser, url);  // a new context: nothing cached
    cold.push(await game.firstFrame());
    await game.page.reload();
    warm.push(await game.firstFrame());
    await game.page.context().close();
  }
  console.log(`navigation to first frame, cold cache: median ${median(cold).toFixed(0)} ms (${cold.map((t) => t.toFixed(0)).join(', ')})`);
  console.log(`navigation to first frame, reload:     median ${median(warm).toFixed(0)} ms (${warm.map((t) => t.toFixed(0)).join(', ')})`);

  const game = await openGame(browser, url, { query: '?scene=Playroom' });
  await game.firstFrame();
  await game.tapPage(0.5, 0.5);
  await game.frames(120);  // pictures decoded, the room settled
  const chair = await game.object('Chair');
  await game.query({ frames: true });
  // Out of the panel, across the room (clear of the beds and swings) and onto the chair.
  const path = [{ x: -261, y: 380 }, { x: -700, y: 150 }, { x: 300, y: 100 }, { x: -300, y: 0 }, { x: chair.x, y: chair.y + 60 }];
  const cdp = game.cdp;
  const rect = await game.page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.x, y: r.y, w: r.width, h: r.height };
  });
  const at = (p) => ({ x: rect.x + ((p.x + 960) / 1920) * rect.w, y: rect.y + ((540 - p.y) / 1080) * rect.h, id: 1 });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at(path[0])] });
  await game.frames(3);
  for (let leg = 1; leg < path.length; ++leg) {
    for (let i = 1; i <= 60; ++i) {
      const t = i / 60;
      const p = { x: path[leg - 1].x + (path[leg].x - path[leg - 1].x) * t, y: path[leg - 1].y + (path[leg].y - path[leg - 1].y) * t };
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [at(p)] });
      await game.animationFrames(1);
    }
  }
  const { costs, spacing } = await game.query({ frames: true });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await game.frames(30);
  const seated = (await game.object('Chair')).components.BoxCollider2D === false;
  const seconds = spacing.reduce((a, b) => a + b, 0) / 1000;
  console.log(`Playroom while a finger drags: ${costs.length} frames in ${seconds.toFixed(2)} s = ${(costs.length / seconds).toFixed(1)} fps; ` +
              `frame cost median ${median(costs).toFixed(2)} ms, 95th percentile ${pct(costs, 0.95).toFixed(2)} ms, worst ${Math.max(...costs).toFixed(2)} ms; ` +
              `spacing 95th percentile ${pct(spacing, 0.95).toFixed(1)} ms` +
              (seated ? '' : ' (the dragged character did not end on the chair: the drag went wrong)'));
  if (game.errors.length) console.log(`console errors: ${game.errors.join(' | ')}`);
} finally {
  await browser.close();
  server.close();
}
