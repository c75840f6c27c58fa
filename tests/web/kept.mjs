// Kept play in the browser: hearts and a child seated in the kitchen (rooms kept as left) survive a
// reload and a closed page; a browser that keeps nothing (private browsing) still plays, with one
// warning. Usage: node tests/web/kept.mjs [SITE_DIR]
import { resolve } from 'node:path';

import { checks, newContext, openGame, withSite } from './browser.mjs';

const site = resolve(process.argv[2] || 'build/web');
const { check, end } = checks('web kept play');

const KITCHEN = '?scene=4.Kitchen&set=rooms.keepAsLeft=true';

async function start(game) {
  await game.firstFrame();
  await game.tapPage(0.5, 0.5);
  await game.frames(30);
}
const coins = async (game) => Number((await game.query({ store: 'Coins' })).value);
const seated = async (game) => (await game.object('Chair')).components.BoxCollider2D === false;

// Taps the hearts in view until one counts (a heart may lie under a prop); the new count.
async function collectHeart(game) {
  const before = await coins(game);
  for (let i = 0; i < 30; ++i) {
    const hearts = (await game.objects({ component: 'HeartClickedScript' })).filter((h) => h.active);
    for (const h of hearts) {
      await game.tap(h);
      await game.frames(5);
      if (await coins(game) !== before) return coins(game);
    }
    await game.frames(30);
  }
  return before;
}

await withSite(site, check, async ({ browser, url }) => {
  const context = await newContext(browser);
  let game = await openGame(browser, url, { query: KITCHEN, context });
  await start(game);
  check('play starts with nothing kept', await coins(game) === 0 && !(await seated(game)));
  // Kept play is what is tested here: a drag the room did not take (a heart that appeared over the
  // panel took the press) is made again with the next child of the panel, up to three times.
  const panel = (await game.objects({ component: 'NookvilleCharacters' })).filter((o) => o.parent === 'Content');
  for (let attempt = 0; attempt < 3 && attempt < panel.length && !(await seated(game)); ++attempt) {
    const chair = await game.object('Chair');
    if (attempt > 0) console.log(`note: ${panel[attempt - 1].name} was not taken; now ${panel[attempt].name}`);
    await game.drag(panel[attempt], { x: chair.x, y: chair.y + 60 });
    await game.frames(30);
  }
  check('a child dragged onto the kitchen chair sits', await seated(game));
  check('a heart counts', await collectHeart(game) === 1);
  await game.tap(await game.object('HomeButton'));
  check('the kitchen is left for the selection', await game.waitScene('2.Selection'));
  await game.kept();

  await game.page.reload();
  game.errors.length = 0;
  await start(game);
  check('after a reload the heart is still counted', await coins(game) === 1, `${await coins(game)}`);
  check('after a reload the child still sits on the kitchen chair', await seated(game));

  // Closed in the middle of play, a second after the last heart: that heart is kept.
  check('another heart counts', await collectHeart(game) === 2);
  await game.kept(3000);
  const errors = [...game.errors];
  await game.page.close({ runBeforeUnload: true });
  game = await openGame(browser, url, { query: KITCHEN, context });
  await start(game);
  check('a page closed in play and opened again keeps its hearts', await coins(game) === 2, `${await coins(game)}`);
  check('no console error while kept', errors.length === 0 && game.errors.length === 0, [...errors, ...game.errors].join(' | '));
  await context.close();

  // A browser that keeps nothing: the game plays from memory and says so once.
  const refusals = {
    'no IndexedDB': () => Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true }),
    'IndexedDB refused': () => {
      IDBFactory.prototype.open = function () { throw new DOMException('The user denied permission', 'SecurityError'); };
    },
  };
  for (const [how, script] of Object.entries(refusals)) {
    const closed = await newContext(browser);
    await closed.addInitScript(script);
    game = await openGame(browser, url, { query: KITCHEN, context: closed });
    await start(game);
    check(`${how}: the game still plays`, await collectHeart(game) === 1);
    const said = game.warnings.filter((w) => /not kept/.test(w));
    check(`${how}: one warning says so`, said.length === 1, said.join(' | '));
    check(`${how}: no console error`, game.errors.length === 0, game.errors.join(' | '));
    check(`${how}: no request left 127.0.0.1`, game.foreign.length === 0, game.foreign.join(' '));
    await closed.close();
  }
});
end();
