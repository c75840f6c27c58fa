// Runs the browser build's checks that need no page (built as build/web-obj/nook_web_unit.js).
// Usage: node tests/web/unit.mjs [BUILD_DIR]
import { spawnSync } from 'node:child_process';
import { resolve } from 'node:path';

const dir = resolve(process.argv[2] || 'build/web-obj');
// emcc's loader would try fetch on a path under node 20.
const run = spawnSync(process.execPath, ['--no-experimental-fetch', `${dir}/nook_web_unit.js`], { stdio: 'inherit' });
process.exit(run.status === null ? 1 : run.status);
