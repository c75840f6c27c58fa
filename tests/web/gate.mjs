// What leaves the game in a browser passes the parental gate first: a grown-up answers (the product,
// held three seconds), then the rate button's store page opens in a new tab (stopped at the browser,
// so nothing leaves the machine) and the share button's screenshot is offered as a download
// (headless Chromium has no share sheet for files). Usage: node tests/web/gate.mjs [SITE_DIR]
import { resolve } from 'node:path';

import { checks, openGame, withSite } from './browser.mjs';

const site = resolve(process.argv[2] || 'build/web');
const { check, end } = checks('web gate');

// Taps `button`, answers the gate that comes up and holds the answer; `awaited` is what the page
// should give once it is through (an event's promise, made before the answer is held).
async function throughTheGate(game, button, expect) {
  await game.tap(await game.object(button));
  let question;
  for (let i = 0; i < 20 && !question; ++i) {
    await game.frames(10);
    question = (await game.objects({ name: 'Question' })).find((o) => o.active && o.parent === 'ParentalGate');
  }
  if (!check(`the ${button} button asks the parental gate first`, !!question, question && question.text)) return null;
  const [a, b] = (question.text.match(/\d+/g) || []).map(Number);
  let right;
  for (let i = 0; i < 4; ++i) {
    const answer = await game.object(`Answer${i}`);
    if (answer.children[0] && Number(answer.children[0].text) === a * b) right = answer;
  }
  if (!check(`${button}: one answer is the product`, !!right, question.text)) return null;
  const at = await game.page.evaluate((p) => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.x + ((p.x + 960) / 1920) * r.width, y: r.y + ((540 - p.y) / 1080) * r.height };
  }, right);
  const outcome = expect();
  // Held for three seconds of game time: the finger stays down while the frames go by.
  await game.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y, id: 1 }] });
  await game.frames(200);
  await game.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  return outcome;
}

await withSite(site, check, async ({ browser, url }) => {
  const game = await openGame(browser, url);  // from the splash, which sets up the shop's addresses
  const context = game.page.context();
  const stopped = [];
  // Whatever would leave 127.0.0.1 is stopped in the browser, before any traffic.
  await context.route((u) => !u.href.startsWith(url), (route) => {
    stopped.push(route.request().url());
    return route.abort();
  });
  await game.firstFrame();
  await game.tapPage(0.5, 0.5);
  check('the splash leads to the main menu', await game.waitScene('1.MainMenu', 30000));
  await game.frames(20);
  const accept = (await game.objects({ name: 'Accept' })).find((o) => o.parent === 'GDPRPanel' && o.active);
  if (accept) await game.tap(accept);  // the privacy notice first
  await game.frames(10);

  const tab = await throughTheGate(game, 'Rate', () => context.waitForEvent('page', { timeout: 30000 }).catch(() => null));
  check('answered, the rate button opens the store page in a new tab',
        !!tab && stopped.some((u) => /^https:\/\/play\.google\.com\//.test(u)), stopped.join(' '));
  if (tab) await tab.close();
  await game.frames(10);
  const download = await throughTheGate(game, 'Share',
                                        () => game.page.waitForEvent('download', { timeout: 30000 }).catch(() => null));
  if (download !== null) {
    check('answered, the share button offers the screenshot as a download', /\.png$/.test(download.suggestedFilename()),
          download.suggestedFilename());
  }
  check('no console error', game.errors.length === 0, game.errors.join(' | '));
  check('nothing but the store page was asked for beyond 127.0.0.1, and it was stopped',
        game.foreign.length === 0 && stopped.every((u) => /^https:\/\/play\.google\.com\//.test(u)), stopped.join(' '));
});
end();
