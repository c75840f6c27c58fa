// The browser build played in headless Chromium with touch: the first frame, the way from the splash
// through the main menu (privacy notice accepted) and the selection into every room, a character
// dragged by a finger onto the Playroom's chair, a heart collected; no console error and no request
// beyond the page's own server. Screenshots of every room go to the folder given (default
// build/web-test). Usage: node tests/web/run.mjs [SITE_DIR] [SHOTS_DIR]
import { mkdirSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';

import { checks, openGame, withSite } from './browser.mjs';

const site = resolve(process.argv[2] || 'build/web');
const shots = resolve(process.argv[3] || 'build/web-test');
mkdirSync(shots, { recursive: true });

const { check, end } = checks('web');

// The rooms as the selection names them, and the rooms reached from inside one.
const ROOMS = [
  { button: 'Room_Washroom', scene: '3.Washroom' },
  { button: 'Room_Kitchen', scene: '4.Kitchen' },
  { button: 'Room_Garden', scene: '5.GardenScene' },
  { button: 'Room_Cafeteria', scene: '6.Cafeteria' },
  { button: 'Room_Beach', scene: '7.Beach', inside: [
    { button: 'ToSurfing', scene: '7.1.Surfing', back: 'ToBeach' },
    { button: 'ToUnderwater', scene: '7.2.Underwater', back: 'ToBeach' }] },
  { button: 'Room_EatingRoom', scene: '8.EatingRoom' },
  { button: 'Room_Playroom', scene: 'Playroom' },
];

let hearts;
await withSite(site, check, async ({ browser, url }) => {
  const game = await openGame(browser, url);
  const { page } = game;

  check('the first frame is drawn', await game.firstFrame() !== null);
  const first = await game.pictureStats();
  check('the first frame is not blank', first.colours > 16 && first.spread > 5,
        `${first.colours} colours, spread ${first.spread.toFixed(1)}`);
  await game.shot(`${shots}/0.Splash.png`);

  await game.tapPage(0.5, 0.5);  // "tap to play": starts the sound
  check('the tap to play starts the sound', await page.evaluate(
    () => !!(Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === 'running')));
  check('the splash leads to the main menu', await game.waitScene('1.MainMenu', 30000));
  await game.frames(20);

  const accept = (await game.objects({ name: 'Accept' })).find((o) => o.parent === 'GDPRPanel' && o.active);
  if (check('the privacy notice asks first', !!accept)) {
    await game.tap(accept);
    await game.frames(20);
    const after = (await game.objects({ name: 'Accept' })).find((o) => o.parent === 'GDPRPanel');
    check('accepting closes the privacy notice', !after || !after.active);
  }
  await game.shot(`${shots}/1.MainMenu.png`);
  await game.tap(await game.object('PlayButton'));
  check('the play button opens the selection', await game.waitScene('2.Selection'));
  await game.frames(20);
  await game.shot(`${shots}/2.Selection.png`);

  for (const room of ROOMS) {
    await game.tap(await game.object(room.button));
    if (!check(`the selection opens ${room.scene}`, await game.waitScene(room.scene))) break;
    await game.frames(40);
    await game.shot(`${shots}/${room.scene}.png`);
    const pic = await game.pictureStats();
    check(`${room.scene} is drawn`, pic.colours > 16 && pic.spread > 20, `${pic.colours} colours`);
    for (const inner of room.inside || []) {
      await game.tap(await game.object(inner.button));
      if (!check(`${room.scene} leads to ${inner.scene}`, await game.waitScene(inner.scene))) continue;
      await game.frames(40);
      await game.shot(`${shots}/${inner.scene}.png`);
      await game.tap(await game.object(inner.back));
      check(`${inner.scene} leads back to ${room.scene}`, await game.waitScene(room.scene));
      await game.frames(20);
    }
    if (room.scene === 'Playroom') hearts = await playroom(game);
    await game.tap(await game.object('HomeButton'));
    check(`the home button leads from ${room.scene} to the selection`, await game.waitScene('2.Selection'));
    await game.frames(20);
  }

  await pageChecks(game);

  // The main menu's counter shows the hearts collected; a mouse takes the way there.
  await game.click(await game.object('HomeButton'));
  if (check('a mouse click on the selection\'s home button leads to the main menu', await game.waitScene('1.MainMenu'))) {
    await game.frames(10);
    const counter = await game.object('HeartBg');
    const shown = counter.children[0] && counter.children[0].text;
    check('the main menu counts the collected heart', hearts !== undefined && shown === String(hearts), `shows ${shown}`);
  }

  check('no console error', game.errors.length === 0, game.errors.slice(0, 5).join(' | '));
  check('no request left 127.0.0.1', game.foreign.length === 0, game.foreign.slice(0, 5).join(' '));
  writeFileSync(`${shots}/console.txt`, game.console.join('\n') + '\n');
});
end(`; pictures in ${shots}`);

// A boy from the panel, dragged by a finger onto the chair, sits there; a heart tapped counts.
async function playroom(game) {
  const chair = await game.object('Chair');
  check('the chair is free at first', chair.components.BoxCollider2D === true);
  // A drag the room did not take (on a busy machine the press can miss) is made again with the next
  // child of the panel, up to three times; each miss is noted.
  const panel = (await game.objects({ component: 'NookvilleCharacters' })).filter((o) => o.parent === 'Content');
  let seated = chair;
  for (let attempt = 0; attempt < 3 && attempt < panel.length && seated.components.BoxCollider2D !== false; ++attempt) {
    if (attempt > 0) console.log(`note: ${panel[attempt - 1].name} was not taken; now ${panel[attempt].name}`);
    await game.drag(panel[attempt], { x: chair.x, y: chair.y + 60 });
    await game.frames(60);
    seated = await game.object('Chair');
  }
  check('a child dragged by a finger from the panel sits on the chair (the seat is taken)',
        seated.components.BoxCollider2D === false);
  await game.shot(`${shots}/Playroom-seated.png`);

  const stored = async () => Number((await game.query({ store: 'Coins' })).value || 0);
  const before = await stored();
  let hearts = [];
  for (let i = 0; i < 30 && hearts.length === 0; ++i) {
    hearts = (await game.objects({ component: 'HeartClickedScript' })).filter((h) => h.active);
    if (!hearts.length) await game.frames(30);
  }
  if (!check('a heart shows in the Playroom', hearts.length > 0)) return;
  // Some places can lie under a prop that takes the tap first; the first heart a tap reaches counts.
  let count = before;
  let taken;
  for (const heart of hearts) {
    await game.tap(heart);
    await game.frames(10);
    count = await stored();
    if (count !== before) {
      taken = heart;
      break;
    }
    console.log(`note: the heart at ${heart.path} (${Math.round(heart.x)}, ${Math.round(heart.y)}) did not take the tap`);
  }
  check('a tapped heart counts once', count === before + 1, `${before} -> ${count}`);
  const left = taken ? (await game.objects({ component: 'HeartClickedScript' })).filter((h) => h.path === taken.path) : [0];
  check('the tapped heart goes', left.length === 0);
  return count;
}

// The page's part: hiding the tab stops the game and its sound; the canvas keeps 16:9 in any window.
async function pageChecks(game) {
  await game.setHidden(true);
  const stopped = (await game.query()).frame;
  await game.animationFrames(10);
  const state = await game.query();
  check('a hidden page pauses the game', state.paused && state.frame === stopped, `frame ${stopped} -> ${state.frame}`);
  check('a hidden page stops the sound', (await game.audioState()) === 'suspended');
  await game.setHidden(false);
  await game.frames(5);
  check('shown again, the game goes on', !(await game.query()).paused);
  check('shown again, the sound goes on', (await game.audioState()) === 'running');

  for (const size of [{ width: 720, height: 1280 }, { width: 1600, height: 700 }, { width: 1280, height: 720 }]) {
    await game.page.setViewportSize(size);
    await game.frames(5);
    const fit = await game.canvasFit();
    const ratio = fit.cssW / fit.cssH;
    const fills = Math.abs(fit.cssW - fit.winW) < 1.5 || Math.abs(fit.cssH - fit.winH) < 1.5;
    const sharp = Math.abs(fit.w - fit.cssW * fit.dpr) <= 2 && Math.abs(fit.h - fit.cssH * fit.dpr) <= 2;
    check(`in a ${size.width} x ${size.height} window the canvas is 16:9, fills it one way and draws at its size`,
          Math.abs(ratio - 16 / 9) < 0.01 && fills && sharp, JSON.stringify(fit));
  }
  await game.shot(`${shots}/2.Selection-resized.png`);
}
