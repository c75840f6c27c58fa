// The browser's HTTP client, as the game uses it (the remote configuration's fetch), against a second
// server on 127.0.0.1: an answer put in force, and the limits (size cap, total time, low speed, HTTP
// status, a redirect to another host) each refused with its reason. Usage: node tests/web/net.mjs [SITE_DIR]
import { createServer } from 'node:http';
import { resolve } from 'node:path';

import { checks, openGame, withSite } from './browser.mjs';

const site = resolve(process.argv[2] || 'build/web');
const { check, end } = checks('web net');

// The other end: a few answers, readable from the game's page.
const remote = createServer((req, res) => {
  const cors = { 'access-control-allow-origin': '*', 'cache-control': 'no-store' };
  const port = remote.address().port;
  switch (req.url) {
    case '/config.json':
      res.writeHead(200, { ...cors, 'content-type': 'application/json' }).end('{"webProbe": 7}');
      break;
    case '/big':
      res.writeHead(200, { ...cors, 'content-type': 'application/json' }).end(`{"pad": "${'x'.repeat(5000)}"}`);
      break;
    case '/slow': {  // starts, then never finishes
      res.writeHead(200, { ...cors, 'content-type': 'application/json' });
      res.write('{"webProbe": ');
      break;
    }
    case '/trickle': {  // ten bytes a second
      res.writeHead(200, { ...cors, 'content-type': 'application/json' });
      const timer = setInterval(() => res.write('          '), 1000);
      res.on('close', () => clearInterval(timer));
      break;
    }
    case '/away':
      res.writeHead(302, { ...cors, location: `http://localhost:${port}/config.json` }).end();
      break;
    default:
      res.writeHead(404, cors).end('not here');
  }
});
await new Promise((done) => remote.listen(0, '127.0.0.1', done));
const there = `http://127.0.0.1:${remote.address().port}`;

const CASES = [
  { what: 'an answer is put in force', path: '/config.json', expect: 7 },
  { what: 'an answer over the size cap is refused', path: '/big', set: ['net.maxBytes=1000'], says: /larger than 1000 bytes/ },
  { what: 'an answer past the time limit is refused', path: '/slow', set: ['net.timeout=1'], says: /longer than 1000 ms/ },
  { what: 'an answer below the low-speed limit is refused', path: '/trickle',
    set: ['net.lowSpeedLimit=100', 'net.lowSpeedTime=2', 'net.timeout=30'], says: /slower than 100 bytes a second/ },
  { what: 'an HTTP error is refused', path: '/missing', says: /HTTP status 404/ },
  { what: 'a redirect to another host is refused', path: '/away', says: /redirected to another host/ },
];

await withSite(site, check, async ({ browser, url }) => {
  for (const c of CASES) {
    const sets = [`remoteConfig.url=${there}${c.path}`, ...(c.set || [])];
    const query = '?scene=2.Selection&' + sets.map((s) => `set=${encodeURIComponent(s)}`).join('&');
    const game = await openGame(browser, url, { query });
    await game.firstFrame();
    if (c.expect !== undefined) {
      const value = await game.page.waitForFunction(() => Module.nookQuery({ remote: 'webProbe' }).remote, null,
                                                    { timeout: 20000 }).then((h) => h.jsonValue(), () => undefined);
      check(c.what, value === c.expect, `webProbe = ${value}`);
    } else {
      let said = '';
      for (let i = 0; i < 200 && !said; ++i) {
        said = game.console.find((line) => /remote config: fetch from/.test(line)) || '';
        if (!said) await game.page.waitForTimeout(100);
      }
      check(c.what, c.says.test(said) && (await game.query({ remote: 'webProbe' })).remote === undefined, said);
    }
    const stray = game.foreign.filter((u) => !u.startsWith(there) && !u.startsWith(there.replace('127.0.0.1', 'localhost')));
    check(`${c.path}: no request beyond the two servers`, stray.length === 0, stray.join(' '));
    await game.page.context().close();
  }
});
remote.close();
remote.closeAllConnections?.();
end();
