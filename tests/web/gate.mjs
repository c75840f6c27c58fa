// What leaves the game in a browser passes the parental gate first: the main menu's share button
// asks, a grown-up answers (the product, held three seconds), and the screenshot is offered as a
// download (headless Chromium has no share sheet for files). Usage: node tests/web/gate.mjs [SITE_DIR]
import { resolve } from 'node:path';

import { checks, openGame, withSite } from './browser.mjs';

const site = resolve(process.argv[2] || 'build/web');
const { check, end } = checks('web gate');

await withSite(site, check, async ({ browser, url }) => {
  const game = await openGame(browser, url, { query: '?scene=1.MainMenu' });
  await game.firstFrame();
  await game.tapPage(0.5, 0.5);
  await game.frames(20);
  const accept = (await game.objects({ name: 'Accept' })).find((o) => o.parent === 'GDPRPanel' && o.active);
  if (accept) await game.tap(accept);  // the privacy notice first
  await game.frames(10);
  const downloads = [];
  game.page.on('download', (d) => downloads.push(d));

  await game.tap(await game.object('Share'));
  await game.frames(10);
  const question = (await game.objects({ name: 'Question' })).find((o) => o.active && o.parent === 'ParentalGate');
  if (!check('the share button asks the parental gate first', !!question && downloads.length === 0,
             question && question.text)) return;
  const [a, b] = (question.text.match(/\d+/g) || []).map(Number);
  let right;
  for (let i = 0; i < 4; ++i) {
    const answer = await game.object(`Answer${i}`);
    if (answer.children[0] && Number(answer.children[0].text) === a * b) right = answer;
  }
  if (!check('one answer is the product', !!right, question.text)) return;

  // Held for three seconds of game time: the finger stays down while the frames go by.
  const at = await game.page.evaluate((p) => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.x + ((p.x + 960) / 1920) * r.width, y: r.y + ((540 - p.y) / 1080) * r.height };
  }, right);
  await game.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y, id: 1 }] });
  const waited = game.page.waitForEvent('download', { timeout: 30000 }).catch(() => null);
  await game.frames(200);
  await game.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const download = await waited;
  check('held, the answer lets the screenshot out as a download', !!download && /\.png$/.test(download.suggestedFilename()),
        download ? download.suggestedFilename() : 'no download');
  check('no console error', game.errors.length === 0, game.errors.join(' | '));
  check('no request left 127.0.0.1', game.foreign.length === 0, game.foreign.join(' '));
});
end();
