// Writes the site's service worker (DIR/sw.js, from platform/web/page/sw.js) with this build's files
// and their SHA-256, and a version made of them: a changed file is a new version, cached whole.
// Usage: node platform/web/stamp.mjs DIR
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const dir = process.argv[2];
if (!dir) {
  console.error('usage: node platform/web/stamp.mjs DIR');
  process.exit(2);
}
const FILES = ['index.html', 'nookville.js', 'nookville.wasm', 'nookville.data', 'nookville.webmanifest',
  'icon.png', 'icons/128.png', 'icons/256.png', 'icons/512.png', 'icons/icon.svg'];
const files = {};
for (const f of FILES) files[f] = createHash('sha256').update(readFileSync(join(dir, f))).digest('hex');
const template = readFileSync(join(dirname(fileURLToPath(import.meta.url)), 'page', 'sw.js'), 'utf8');
// The worker's own code is part of the version too.
const version = createHash('sha256').update(JSON.stringify(files)).update(template).digest('hex').slice(0, 16);
writeFileSync(join(dir, 'sw.js'), template.replace('@VERSION@', version).replace('@FILES@', JSON.stringify(files, null, 2)));
console.log(`web: ${dir}/sw.js is version ${version}`);
