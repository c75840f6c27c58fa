// Headless Chromium (Debian's, found on PATH or named by NOOK_CHROMIUM) with touch, driving the
// browser build: fingers through the DevTools protocol, the game's state through its read-only query.
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';

import { chromium } from 'playwright-core';

import { serve } from './serve.mjs';

// The checks of one test file, each printed as it is made; end() prints the tally and exits.
export function checks(name) {
  const failures = [];
  const check = (what, ok, detail = '') => {
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
    if (!ok) failures.push(what);
    return ok;
  };
  const end = (passed = '') => {
    console.log(failures.length ? `${name}: ${failures.length} check(s) failed` : `${name}: all checks passed${passed}`);
    process.exit(failures.length ? 1 : 0);
  };
  return { check, end };
}

// Serves `site` on 127.0.0.1 and runs `body({ browser, url })` with a browser; an exception is a
// failed check; the browser and the server are stopped either way.
export async function withSite(site, check, body) {
  const { server, url } = await serve(site);
  const browser = await launchBrowser();
  try {
    await body({ browser, url });
  } catch (err) {
    check('the run went through', false, err.stack || String(err));
  } finally {
    await browser.close();
    server.close();
  }
}

export function findChromium() {
  if (process.env.NOOK_CHROMIUM) return process.env.NOOK_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      const path = execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
      if (path && existsSync(path)) return path;
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH (install Debian\'s chromium, or name it in NOOK_CHROMIUM)');
}

export function launchBrowser() {
  const root = process.getuid?.() === 0;
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    chromiumSandbox: !root,  // Chromium will not start as root with its sandbox
    args: [
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run', '--disable-quic',
      // Without these the browser calls home at start, which this test must not see or need.
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--autoplay-policy=user-gesture-required',
    ],
  });
}

// The game's canvas point (canvas units, origin at the centre, y up) in page pixels.
function toPage(rect, p) {
  return { x: rect.x + ((p.x + 960) / 1920) * rect.width, y: rect.y + ((540 - p.y) / 1080) * rect.height };
}

export function newContext(browser, viewport = { width: 1280, height: 720 }) {
  return browser.newContext({ hasTouch: true, isMobile: false, viewport });
}

// A page of the game in `context` (default: a context of its own, nothing kept from before).
export async function openGame(browser, url, { query = '', viewport, context } = {}) {
  context = context || await newContext(browser, viewport);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const game = { page, cdp, errors: [], warnings: [], foreign: [], console: [] };
  page.on('console', (m) => {
    game.console.push(`${m.type()}: ${m.text()}`);
    if (m.type() === 'error') game.errors.push(m.text());
    if (m.type() === 'warning') game.warnings.push(m.text());
  });
  page.on('pageerror', (e) => game.errors.push(`page error: ${e.message}`));
  page.on('request', (r) => {
    if (!r.url().startsWith(url)) game.foreign.push(r.url());
  });
  page.on('requestfailed', (r) => game.errors.push(`request failed: ${r.url()}`));
  await page.goto(url + query);

  const rect = () => page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });

  Object.assign(game, {
    async firstFrame(timeout = 60000) {
      await page.waitForFunction(() => window.nookFirstFrameMs, null, { timeout });
      return page.evaluate(() => window.nookFirstFrameMs);
    },
    query(request = {}) {
      return page.evaluate((r) => Module.nookQuery(r), request);
    },
    async objects(request) {
      return (await game.query(request)).objects || [];
    },
    async object(name) {
      const all = await game.objects({ name });
      const found = all.find((o) => o.active) || all[0];
      if (!found) throw new Error(`no object "${name}" in ${(await game.query()).scene}`);
      return found;
    },
    // Waits for `n` more game frames (frames, not time: the game runs at the page's pace).
    async frames(n) {
      const start = (await game.query()).frame;
      await page.waitForFunction((f) => Module.nookQuery({}).frame >= f, start + n, { timeout: 60000, polling: 16 });
    },
    async waitScene(scene, timeout = 20000) {
      try {
        await page.waitForFunction((s) => Module.nookQuery({}).scene === s, scene, { timeout, polling: 50 });
        return true;
      } catch {
        return false;
      }
    },
    // A finger down and up at a fraction of the page (the cover above the canvas takes it).
    async tapPage(fx, fy) {
      const v = page.viewportSize();
      await page.touchscreen.tap(v.width * fx, v.height * fy);
    },
    // A finger's tap on an object (or a canvas point), held for two frames.
    async tap(p) {
      const at = toPage(await rect(), p);
      await touch('touchStart', [{ x: at.x, y: at.y, id: 1 }]);
      await game.frames(2);
      await touch('touchEnd', []);
      await game.frames(2);
    },
    // A finger's drag through canvas points (from, [via...,] to), `steps` moves a leg, a frame each.
    async drag(...points) {
      const steps = typeof points[points.length - 1] === 'number' ? points.pop() : 30;
      const r = await rect();
      const at = points.map((p) => toPage(r, p));
      await touch('touchStart', [{ x: at[0].x, y: at[0].y, id: 1 }]);
      await game.frames(3);
      for (let leg = 1; leg < at.length; ++leg) {
        const a = at[leg - 1];
        const b = at[leg];
        for (let i = 1; i <= steps; ++i) {
          const t = i / steps;
          await touch('touchMove', [{ x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t, id: 1 }]);
          await game.frames(1);
        }
      }
      await touch('touchEnd', []);
      await game.frames(2);
    },
    // A mouse click on a canvas point (a desktop browser's pointer).
    async click(p) {
      const at = toPage(await rect(), p);
      await page.mouse.move(at.x, at.y);
      await page.mouse.down();
      await game.frames(2);
      await page.mouse.up();
      await game.frames(2);
    },
    // The page hidden or shown as a switch of tabs does it (the document says so, then tells).
    setHidden(hidden) {
      return page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', { value: h, configurable: true });
        Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
    },
    // Resolves after `n` of the page's animation frames.
    animationFrames(n) {
      return page.evaluate((count) => new Promise((done) => {
        const step = () => (--count <= 0 ? done() : requestAnimationFrame(step));
        requestAnimationFrame(step);
      }), n);
    },
    audioState() {
      return page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
    },
    canvasFit() {
      return page.evaluate(() => {
        const c = document.getElementById('canvas');
        const r = c.getBoundingClientRect();
        return { cssW: r.width, cssH: r.height, w: c.width, h: c.height, dpr: devicePixelRatio,
                 winW: innerWidth, winH: innerHeight };
      });
    },
    // Waits until the data folder is written to the browser's storage with nothing left to write.
    async kept(timeout = 10000) {
      await page.waitForFunction(() => {
        const k = Module.nookKept;
        return k && k.ok && !k.dirty && !k.busy && !k.timer;
      }, null, { timeout, polling: 50 });
    },
    shot(path) {
      return page.locator('#canvas').screenshot({ path });
    },
    // How varied the canvas is: distinct colours (of a coarse grid) and the spread of brightness.
    async pictureStats() {
      const png = (await page.locator('#canvas').screenshot()).toString('base64');
      return page.evaluate(async (b64) => {
        const blob = new Blob([Uint8Array.from(atob(b64), (ch) => ch.charCodeAt(0))], { type: 'image/png' });
        const bitmap = await createImageBitmap(blob);
        const c = new OffscreenCanvas(bitmap.width, bitmap.height);
        const g = c.getContext('2d');
        g.drawImage(bitmap, 0, 0);
        const d = g.getImageData(0, 0, c.width, c.height).data;
        const colours = new Set();
        let sum = 0, sum2 = 0, n = 0;
        for (let i = 0; i < d.length; i += 4 * 37) {
          colours.add((d[i] >> 3) << 10 | (d[i + 1] >> 3) << 5 | (d[i + 2] >> 3));
          const y = 0.3 * d[i] + 0.59 * d[i + 1] + 0.11 * d[i + 2];
          sum += y; sum2 += y * y; ++n;
        }
        return { colours: colours.size, spread: Math.sqrt(Math.max(0, sum2 / n - (sum / n) ** 2)) };
      }, png);
    },
  });
  return game;
}
