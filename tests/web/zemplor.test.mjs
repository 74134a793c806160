// The program in headless Chromium, from a static server on this machine: what the page shows is
// compared pixel for pixel with the native screenshot tool driven by the same input, and entries
// saved in the page must survive a reload.
//
// ZEMPLOR_WEB_DIR   the web build's output (index.html, zemplor.js, zemplor.wasm); default build/web
// ZEMPLOR_SHOT      the native zemplor-shot; default <web dir>/host/zemplor-shot
// ZEMPLOR_CHROMIUM  the browser; default chromium (or chromium-browser) on PATH
// ZEMPLOR_WEB_OUT   where pictures of a failed comparison go; default a temporary directory
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const webDir = path.resolve(process.env.ZEMPLOR_WEB_DIR || path.join(here, '..', '..', 'build', 'web'));
const shotTool = process.env.ZEMPLOR_SHOT || path.join(webDir, 'host', 'zemplor-shot');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zemplor-web-'));
const outDir = process.env.ZEMPLOR_WEB_OUT || path.join(work, 'out');

// Where the page keeps its store, as the browser's IndexedDB holds it.
const storeDb = '/zemplor';
const storeKey = '/zemplor/draws.txt';

function findChromium() {
  if (process.env.ZEMPLOR_CHROMIUM)
    return process.env.ZEMPLOR_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = path.join(dir, name);
      if (fs.existsSync(p))
        return p;
    }
  }
  throw new Error('no chromium on PATH; set ZEMPLOR_CHROMIUM');
}

// --- input, as screen pixels of the 640 x 480 desktop ------------------------------------------

// The centre of a push button given as in the screen tables (client x, y, width, height), as the
// screenshot tool's `button` step presses it. Screens fill the desktop; their client area starts at
// (1, 39).
function buttonAt(x, y, w, h) { return [1 + x + Math.floor(w / 2), 39 + y + Math.floor(h / 2)]; }
// The middle of number v's cell on the Enter New Data grid (seven numbers a column).
function entryCell(v) { return [1 + 41 * Math.floor((v - 1) / 7) + 60, 39 + 39 * ((v - 1) % 7) + 158]; }

const FrequencyAnalyses = { id: 1000, at: buttonAt(10, 260, 229, 35) };
const PowerBallNumbers = { id: 1012, at: buttonAt(215, 395, 208, 40) };
const EnterOrChangeData = { id: 1006, at: buttonAt(339, 365, 229, 35) };
const OneDrawAhead = { id: 1022, at: buttonAt(160, 310, 150, 40) };
const EnterChangeData = { id: 1020, at: buttonAt(318, 310, 310, 60) };
const SaveNewData = { id: 1000, at: buttonAt(353, 67, 279, 80) };

// Steps for both sides: { button }, { click: [x, y], right }, { key }.
function nativeStep(s) {
  if (s.button)
    return `button ${s.button.id}`;
  if (s.click)
    return `${s.right ? 'screen-rclick' : 'screen-click'} ${s.click[0]} ${s.click[1]}`;
  return `key ${s.key}`;
}

const browserKeys = { Esc: 'Escape', Enter: 'Enter', Alt: 'Alt', Down: 'ArrowDown', Up: 'ArrowUp', Left: 'ArrowLeft',
  Right: 'ArrowRight', Tab: 'Tab', Space: ' ', F10: 'F10' };

async function pageStep(page, s) {
  if (s.key) {
    await page.keyboard.press(browserKeys[s.key] || s.key);
    return;
  }
  const [x, y] = s.button ? s.button.at : s.click;
  // Desktop pixel (x, y) is a square of the scaled canvas: aim at its middle.
  const box = await page.locator('#screen').boundingBox();
  const cssPerPixel = box.width / 640;
  await page.mouse.click(box.x + (x + 0.5) * cssPerPixel, box.y + (y + 0.5) * cssPerPixel,
    { button: s.right ? 'right' : 'left' });
}

// --- the native side ---------------------------------------------------------------------------

let shots = 0;
// Runs the screenshot tool over a store directory and returns the picture it took at the end.
// options: more of zemplor-shot's options, as ['--game', 'megamillions-2025'].
function nativeShot(steps, dataDir, options = []) {
  const file = path.join(work, `native-${++shots}.png`);
  execFileSync(shotTool, ['--clock', '36000', '--data-dir', dataDir, ...options, ...steps.map(nativeStep), 'shot', file],
    { stdio: ['ignore', 'ignore', 'inherit'] });
  return file;
}

function emptyDir() { return fs.mkdtempSync(path.join(work, 'store-')); }

// --- the page ----------------------------------------------------------------------------------

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png' };
let server;
let baseUrl;
let executablePath;

before(async () => {
  assert.ok(fs.existsSync(path.join(webDir, 'zemplor.wasm')), `no web build in ${webDir}`);
  assert.ok(fs.existsSync(shotTool), `no native zemplor-shot at ${shotTool}`);
  executablePath = findChromium();
  server = http.createServer((req, res) => {
    let name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    if (name === '/')
      name = '/index.html';
    const file = path.join(webDir, path.normalize(name));
    if (!file.startsWith(webDir + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' }).end(data);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  baseUrl = `http://127.0.0.1:${server.address().port}/`;
});

after(async () => {
  server?.close();
  if (!process.env.ZEMPLOR_WEB_OUT)
    fs.rmSync(work, { recursive: true, force: true });
});

// A browser with a profile of its own (so an empty storage), showing the page.
// before: a script run in the page before its own (to take something away from the browser).
// query: the address's query, as '?game=megamillions-2025'.
// tolerated: console errors the test itself brings about (a download the browser refuses).
// prepare: called with the page before it loads (to answer its requests otherwise).
async function openPage(t, viewport = { width: 1400, height: 1100 }, beforePage = null, query = '', tolerated = null,
  prepare = null) {
  const profile = fs.mkdtempSync(path.join(work, 'profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath,
    headless: true,
    viewport,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
  t.after(() => context.close());
  const page = context.pages()[0] || await context.newPage();
  if (beforePage)
    await page.addInitScript(beforePage);
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => {
    if (m.type() === 'error' && !/favicon/.test(m.text()) && !(tolerated && tolerated.test(m.text())))
      errors.push(m.text());
  });
  t.after(() => assert.deepEqual(errors, [], 'the page reported errors'));
  if (prepare)
    await prepare(page);
  await page.goto(baseUrl + query);
  await waitForProgram(page);
  return page;
}

// Another tab of the same browser, so with the same storage.
async function openTab(page) {
  const tab = await page.context().newPage();
  await tab.goto(baseUrl);
  await waitForProgram(tab);
  return tab;
}

// Whether two PNG files hold the same pixels, decoded by the browser: { differ, size }.
async function comparePngs(page, a, b) {
  const urls = [a, b].map((f) => 'data:image/png;base64,' + fs.readFileSync(f).toString('base64'));
  return page.evaluate(async (urls) => {
    const pixels = [];
    for (const url of urls) {
      const img = new Image();
      img.src = url;
      await img.decode();
      const ctx = new OffscreenCanvas(img.width, img.height).getContext('2d');
      ctx.drawImage(img, 0, 0);
      pixels.push({ size: [img.width, img.height], data: ctx.getImageData(0, 0, img.width, img.height).data });
    }
    const [x, y] = pixels;
    if (x.size.join() !== y.size.join())
      return { differ: -1, size: [x.size, y.size] };
    let differ = 0;
    for (let i = 0; i < x.data.length; ++i)
      differ += x.data[i] !== y.data[i] ? 1 : 0;
    return { differ, size: x.size };
  }, urls);
}

// The canvas against a native picture: { differ (-1: another size), first, shown }.
async function compareScreen(page, nativePng) {
  const want = 'data:image/png;base64,' + fs.readFileSync(nativePng).toString('base64');
  return page.evaluate(async (url) => {
    const canvas = document.querySelector('#screen');
    const img = new Image();
    img.src = url;
    await img.decode();
    const ref = new OffscreenCanvas(img.width, img.height).getContext('2d');
    ref.drawImage(img, 0, 0);
    const a = ref.getImageData(0, 0, img.width, img.height).data;
    if (canvas.width !== img.width || canvas.height !== img.height)
      return { size: [canvas.width, canvas.height], differ: -1, shown: canvas.toDataURL() };
    const b = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let differ = 0;
    let first = null;
    for (let i = 0; i < a.length; i += 4) {
      if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2] || b[i + 3] !== 255) {
        if (!first) {
          const p = i / 4;
          first = { x: p % img.width, y: Math.floor(p / img.width), want: [a[i], a[i + 1], a[i + 2]],
            got: [b[i], b[i + 1], b[i + 2], b[i + 3]] };
        }
        ++differ;
      }
    }
    return { differ, first, shown: differ ? canvas.toDataURL() : null };
  }, want);
}

// Waits until the canvas shows the native picture; on a mismatch saves both and fails with the
// first differing pixel.
async function expectScreen(page, nativePng, label) {
  let result;
  for (let tries = 0; tries < 100; ++tries) {
    result = await compareScreen(page, nativePng);
    if (result.differ === 0)
      return;
    await page.waitForTimeout(50);
  }
  fs.mkdirSync(outDir, { recursive: true });
  const slug = label.replace(/[^a-z0-9]+/gi, '-');
  fs.writeFileSync(path.join(outDir, `${slug}-page.png`), Buffer.from(result.shown.split(',')[1], 'base64'));
  fs.copyFileSync(nativePng, path.join(outDir, `${slug}-native.png`));
  assert.fail(`${label}: the page differs from zemplor-shot in ${result.differ} pixels; first ${JSON.stringify(result.first)}` +
    (result.size ? `; canvas ${result.size}` : '') + `; pictures in ${outDir}`);
}

// Waits until something (a message box) covers the native picture the canvas shows.
async function expectCovered(page, nativePng, label) {
  for (let tries = 0; tries < 100; ++tries) {
    if ((await compareScreen(page, nativePng)).differ !== 0)
      return;
    await page.waitForTimeout(50);
  }
  assert.fail(`${label}: nothing came over the screen`);
}

// Waits for the first frame: the program shows it as soon as it has started.
// The program has started: its first frame is on the canvas, and the list of games, which it fills
// once that frame is shown, has its options.
async function waitForProgram(page) {
  await page.waitForFunction(() => {
    const canvas = document.querySelector('#screen');
    const games = document.querySelector('#game');
    return canvas && canvas.getContext('2d').getImageData(0, 0, 1, 1).data[3] === 255 && games && games.options.length > 0;
  });
}

async function run(page, steps) {
  for (const s of steps)
    await pageStep(page, s);
}

// The page's stored files as the browser keeps them: { path: text }.
async function storedFiles(page) {
  return page.evaluate((db) => new Promise((resolve, reject) => {
    const open = indexedDB.open(db);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const conn = open.result;
      const files = {};
      if (!conn.objectStoreNames.contains('FILE_DATA')) {
        conn.close();
        resolve(files);
        return;
      }
      const cursor = conn.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').openCursor();
      cursor.onerror = () => reject(cursor.error);
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) {
          conn.close();
          resolve(files);
          return;
        }
        if (c.value.contents)
          files[c.key] = new TextDecoder().decode(c.value.contents);
        c.continue();
      };
    };
  }), storeDb);
}

// Puts a store file into the page's storage, as a save in an earlier visit would have left it.
async function seedStore(page, text) {
  await page.evaluate(({ db, key, text }) => new Promise((resolve, reject) => {
    const open = indexedDB.open(db);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const conn = open.result;
      const tx = conn.transaction('FILE_DATA', 'readwrite');
      tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 0o100644, contents: new TextEncoder().encode(text) }, key);
      tx.oncomplete = () => { conn.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  }), { db: storeDb, key: storeKey, text });
}

async function waitForStored(page, key, text) {
  let files;
  for (let tries = 0; tries < 100; ++tries) {
    files = await storedFiles(page);
    if (files[key] === text)
      return files;
    await page.waitForTimeout(50);
  }
  assert.equal(files[key], text, `the browser's storage never held ${key} as expected`);
}

// --- the tests ---------------------------------------------------------------------------------

test('the page shows the desktop as zemplor-shot renders it, scaled and clicked', async (t) => {
  const page = await openPage(t);
  const box = await page.locator('#screen').boundingBox();
  assert.equal(box.width, 1280, 'a 1400 x 1100 window fits the desktop twice');
  assert.equal(box.height, 960);
  assert.equal(await page.locator('footer').innerText(), "'Powerball' Zemplor");
  const store = emptyDir();
  await expectScreen(page, nativeShot([], store), 'start');
  const steps = [{ button: FrequencyAnalyses }, { button: PowerBallNumbers }];
  await run(page, steps);
  await expectScreen(page, nativeShot(steps, store), 'Frequency Analyses, PowerBall Numbers');
  // A smaller window takes the next whole factor down, and the desktop is still drawn.
  await page.setViewportSize({ width: 1000, height: 800 });
  await page.waitForFunction(() => document.querySelector('#screen').getBoundingClientRect().width === 640);
  await expectScreen(page, nativeShot(steps, store), 'after the window shrank');
});

test('keys and the right button reach the desktop at scale 1', async (t) => {
  const page = await openPage(t, { width: 800, height: 560 });
  const box = await page.locator('#screen').boundingBox();
  assert.equal(box.width, 640, 'a window smaller than twice the desktop shows it once');
  const store = emptyDir();
  await expectScreen(page, nativeShot([], store), 'start at scale 1');
  // Each stage goes on from the one before; the native side replays them all.
  const stages = [
    ['Alt, Enter: the first menu', [{ key: 'Alt' }, { key: 'Enter' }]],
    ['Esc, Esc, F10, Right, Down: the Help menu', [{ key: 'Esc' }, { key: 'Esc' }, { key: 'F10' }, { key: 'Right' },
      { key: 'Down' }]],
    // The right button picks the PowerBall number on the entry grid, with no browser menu over it.
    ['the entry grid, left and right button', [{ key: 'Esc' }, { key: 'Esc' }, { button: EnterOrChangeData },
      { button: OneDrawAhead }, { button: EnterChangeData }, { click: entryCell(9) }, { click: entryCell(17), right: true }]],
    ['Tab, Tab, Space: Exit without Saving', [{ key: 'Tab' }, { key: 'Tab' }, { key: 'Space' }]],
  ];
  const done = [];
  for (const [label, steps] of stages) {
    await run(page, steps);
    done.push(...steps);
    await expectScreen(page, nativeShot(done, store), label);
  }
});

// A new drawing after the last built-in one: five regular numbers with the left button, the
// PowerBall number with the right, then "Save New Data and Exit".
const newDrawing = [{ button: EnterOrChangeData }, { button: OneDrawAhead }, { button: EnterChangeData },
  ...[41, 5, 34, 12, 23].map((v) => ({ click: entryCell(v) })), { click: entryCell(7), right: true },
  { button: SaveNewData }];

test('an entry saved in the page is stored as on the desktop and is there after a reload', async (t) => {
  const page = await openPage(t);
  const store = emptyDir();
  await expectScreen(page, nativeShot([], store), 'start, empty store');
  await run(page, newDrawing);
  await expectScreen(page, nativeShot(newDrawing, store), 'saved');
  const nativeText = fs.readFileSync(path.join(store, 'draws.txt'), 'utf8');
  assert.match(nativeText, /^1997-01-04 5 12 23 34 41 7$/m);
  await waitForStored(page, storeKey, nativeText);

  await page.reload();
  await waitForProgram(page);
  // The select screen shows the latest drawing, the one saved.
  const look = [{ button: EnterOrChangeData }];
  await expectScreen(page, nativeShot([], store), 'start after reload');
  await run(page, look);
  await expectScreen(page, nativeShot(look, store), 'the saved drawing after reload');
});

test('a refused stored line is told about and kept when an entry is saved', async (t) => {
  const page = await openPage(t);
  await expectScreen(page, nativeShot([], emptyDir()), 'start before seeding');
  const seeded = '1997-01-04 5 12 23 34 41 7\n1997-01-08 1 2 3 4 99 9\nnot a drawing\n';
  await seedStore(page, seeded);
  await page.reload();
  await waitForProgram(page);

  const store = emptyDir();
  fs.writeFileSync(path.join(store, 'draws.txt'), seeded);
  // The message names the file, and the page's path is not the native one: compare once it is
  // closed, with Enter on its OK button.
  const dismissed = [{ key: 'Enter' }];
  await run(page, dismissed);
  await expectScreen(page, nativeShot(dismissed, store), 'start after the message');

  // Saving another drawing (January 8, 1997) keeps the refused lines, as on the desktop, once the
  // question that names the file (so differs from the native one) is answered with Enter: Yes.
  const steps = [{ button: EnterOrChangeData }, { button: OneDrawAhead }, { button: EnterChangeData },
    ...[1, 2, 3, 4, 45].map((v) => ({ click: entryCell(v) })), { click: entryCell(9), right: true },
    { button: SaveNewData }, { key: 'Enter' }];
  await run(page, steps);
  await expectScreen(page, nativeShot([...dismissed, ...steps], store), 'saved over a store with refused lines');
  const nativeText = fs.readFileSync(path.join(store, 'draws.txt'), 'utf8');
  assert.match(nativeText, /not a drawing/);
  assert.match(nativeText, /1 2 3 4 99 9/);
  const files = await waitForStored(page, storeKey, nativeText);
  const backups = Object.keys(files).filter((k) => k.startsWith(storeKey + '.bak-'));
  assert.equal(backups.length, 1, 'the irregular store is kept as a backup');
  assert.equal(files[backups[0]], seeded);
});

test('Ctrl+S hands the picture of the front window to the browser as a download', async (t) => {
  const page = await openPage(t);
  const steps = [{ button: FrequencyAnalyses }];
  await run(page, steps);
  await expectScreen(page, nativeShot(steps, emptyDir()), 'Frequency Analyses before Ctrl+S');
  const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Control+s')]);
  assert.match(download.suggestedFilename(), /^zemplor-frequency-analyzer-\d{4}-\d\d-\d\d-\d{6}\.png$/);
  const got = path.join(work, 'downloaded.png');
  await download.saveAs(got);

  const pictures = fs.mkdtempSync(path.join(work, 'pictures-'));
  execFileSync(shotTool, ['--clock', '36000', '--data-dir', emptyDir(), ...steps.map(nativeStep), 'key', 'Ctrl+S'],
    { stdio: ['ignore', 'ignore', 'inherit'], env: { ...process.env, XDG_PICTURES_DIR: pictures } });
  const saved = fs.readdirSync(pictures).filter((n) => n.endsWith('.png'));
  assert.equal(saved.length, 1, 'zemplor-shot saved one picture');
  const same = await comparePngs(page, got, path.join(pictures, saved[0]));
  assert.equal(same.differ, 0, `the downloaded picture differs from the native one (${JSON.stringify(same.size)})`);
});

test('after Exit Program the empty desktop shows, and a click starts the program again', async (t) => {
  const page = await openPage(t);
  const store = emptyDir();
  const exit = [{ button: { id: 1010, at: buttonAt(259, 260, 120, 70) } }];
  await run(page, exit);
  await expectScreen(page, nativeShot(exit, store), 'after Exit Program');
  const box = await page.locator('#screen').boundingBox();
  await Promise.all([page.waitForEvent('load'), page.mouse.click(box.x + 10, box.y + 10)]);
  await waitForProgram(page);
  await expectScreen(page, nativeShot([], store), 'started again');
});

test('without the browser\'s storage the program says so once and keeps entries for the page', async (t) => {
  const page = await openPage(t, undefined, () => { delete window.indexedDB; });
  const dismissed = [{ key: 'Enter' }];
  const store = emptyDir();
  await run(page, dismissed);
  await expectScreen(page, nativeShot([], store), 'start after the storage message');
  await run(page, newDrawing);
  await expectScreen(page, nativeShot(newDrawing, store), 'saved for the page only');
});

test('with two tabs open the last save wins and the store stays whole', async (t) => {
  const first = await openPage(t);
  const second = await openTab(first);
  // Both tabs enter the drawing of January 4, 1997, differently.
  const other = [{ button: EnterOrChangeData }, { button: OneDrawAhead }, { button: EnterChangeData },
    ...[2, 4, 6, 8, 10].map((v) => ({ click: entryCell(v) })), { click: entryCell(45), right: true },
    { button: SaveNewData }];
  const firstStore = emptyDir();
  const secondStore = emptyDir();
  await run(first, newDrawing);
  await expectScreen(first, nativeShot(newDrawing, firstStore), 'first tab saved');
  await waitForStored(first, storeKey, fs.readFileSync(path.join(firstStore, 'draws.txt'), 'utf8'));
  await run(second, other);
  await expectScreen(second, nativeShot(other, secondStore), 'second tab saved');
  const last = fs.readFileSync(path.join(secondStore, 'draws.txt'), 'utf8');
  assert.match(last, /^1997-01-04 2 4 6 8 10 45$/m);
  await waitForStored(second, storeKey, last);

  await first.reload();
  await waitForProgram(first);
  const look = [{ button: EnterOrChangeData }];
  await run(first, look);
  await expectScreen(first, nativeShot(look, secondStore), 'first tab after reload shows the last save');
});

test('a save the browser\'s storage refuses is told about, and the next save stores both', async (t) => {
  const page = await openPage(t);
  // The storage is full: every write into IndexedDB fails, as a quota error does.
  await page.evaluate(() => {
    window.zemplorPut = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function () { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
  });
  const store = emptyDir();
  await run(page, newDrawing);
  const dismissed = [{ key: 'Enter' }];
  const saved = nativeShot(newDrawing, store);
  await expectCovered(page, saved, 'the failed save in the storage');
  await run(page, dismissed);
  await expectScreen(page, saved, 'saved in the page after the message');
  assert.equal((await storedFiles(page))[storeKey], undefined, 'nothing was stored');

  await page.evaluate(() => { IDBObjectStore.prototype.put = window.zemplorPut; });
  // January 8, 1997, after the drawing the storage did not take.
  const next = [{ button: OneDrawAhead }, { button: EnterChangeData },
    ...[1, 2, 3, 4, 45].map((v) => ({ click: entryCell(v) })), { click: entryCell(9), right: true },
    { button: SaveNewData }];
  await run(page, next);
  await expectScreen(page, nativeShot([{ button: EnterOrChangeData }, ...next], store), 'the next save');
  const both = fs.readFileSync(path.join(store, 'draws.txt'), 'utf8');
  assert.equal(both.trim().split('\n').length, 2);
  await waitForStored(page, storeKey, both);
});

test('?game=ID opens that game, and the page\'s list of games opens another', async (t) => {
  const page = await openPage(t, undefined, null, '?game=megamillions-2025');
  const store = emptyDir();
  await expectScreen(page, nativeShot([], store, ['--game', 'megamillions-2025']), 'Mega Millions');
  assert.equal(await page.locator('footer').innerText(), "'Mega Millions 2025' Zemplor");
  assert.equal(await page.title(), "'Mega Millions 2025' Zemplor");
  assert.equal(await page.locator('#game').inputValue(), 'megamillions-2025');
  const ids = await page.locator('#game option').evaluateAll((options) => options.map((o) => o.value));
  assert.deepEqual(ids.slice(0, 1), ['powerball-1992']);
  assert.ok(ids.includes('powerball-2015') && ids.includes('megamillions-2017'), ids.join());

  await Promise.all([page.waitForURL(/\?game=powerball-2015$/), page.locator('#game').selectOption('powerball-2015')]);
  await waitForProgram(page);
  await expectScreen(page, nativeShot([], store, ['--game', 'powerball-2015']), 'Powerball since 2015');
  assert.equal(await page.locator('#game').inputValue(), 'powerball-2015');
});

test('a game there is none of is told about, and the default game opens', async (t) => {
  const page = await openPage(t, undefined, null, '?game=lotto-nowhere');
  assert.equal(await page.locator('footer').innerText(), "'Powerball' Zemplor");
  assert.equal(await page.locator('#game').inputValue(), 'powerball-1992');
  const store = emptyDir();
  await expectCovered(page, nativeShot([], store), 'the message over the default game');
  await run(page, [{ key: 'Enter' }]);
  await expectScreen(page, nativeShot([], store), 'the default game after the message');
});

test('Is It Chance? from the Tools menu shows in the page what zemplor-shot shows, a simulated p-value too', async (t) => {
  const page = await openPage(t);
  const store = emptyDir();
  // Tools, its first item; then Past 6 Weeks of the PowerBall numbers, whose p-value is simulated.
  const steps = [{ key: 'Alt' }, { key: 'Right' }, { key: 'Down' }, { key: 'Enter' },
    { key: 'Alt' }, { key: 'Down' }, { key: 'Down' }, { key: 'Down' }, { key: 'Down' }, { key: 'Down' }, { key: 'Enter' },
    { button: PowerBallNumbers }];
  await run(page, steps);
  await expectScreen(page, nativeShot(steps, store), 'Is It Chance?, PowerBall Numbers, Past 6 Weeks');
});

// --- Update Results... ---------------------------------------------------------------------------

// Powerball's published results as the lottery's open data gives them (newest first, the six
// numbers in one cell), made from the shipped history with three drawings after it.
const powerballSource = 'https://data.ny.gov/api/views/d6yy-54nr/rows.csv?accessType=DOWNLOAD';
const newDrawings = ['2026-08-08 3 14 27 41 65 9', '2026-08-10 1 2 3 4 69 26', '2026-08-12 10 20 30 40 50 13'];
function publishedPowerball(count = newDrawings.length) {
  const shipped = fs.readFileSync(path.join(here, '..', '..', 'data', 'games', 'powerball-2015.txt'), 'utf8')
    .split('\n').filter((l) => l.trim());
  const two = (n) => String(n).padStart(2, '0');
  const rows = [...shipped, ...newDrawings.slice(0, count)].reverse().map((line) => {
    const [date, ...numbers] = line.split(' ');
    const [y, m, d] = date.split('-');
    return `${m}/${d}/${y},${numbers.map((n) => two(n)).join(' ')},2`;
  });
  return 'Draw Date,Winning Numbers,Multiplier\r\n' + rows.join('\r\n') + '\r\n';
}
const powerballStoreKey = '/zemplor/games/powerball-2015/draws.txt';
const updateKeys = ['F10', 'Right', 'Enter', 'Down', 'Down', 'Enter'].map((key) => ({ key }));

// What the program tells, as the page writes it to its console.
function toldMessages(page) {
  const told = [];
  page.on('console', (m) => { if (m.text().startsWith('zemplor: ')) told.push(m.text().slice(9)); });
  return async (pattern) => {
    for (let tries = 0; tries < 200 && !told.some((t) => pattern.test(t)); ++tries)
      await page.waitForTimeout(50);
    const found = told.find((t) => pattern.test(t));
    assert.ok(found, `the program never told ${pattern}; it told: ${JSON.stringify(told)}`);
    return found;
  };
}

test('Update Results... fetches the game\'s source from the page and stores the new drawings', async (t) => {
  const page = await openPage(t, undefined, null, '?game=powerball-2015');
  const asked = [];
  await page.context().route('https://data.ny.gov/**', (route) => {
    asked.push(route.request().url());
    route.fulfill({ status: 200, headers: { 'Access-Control-Allow-Origin': '*', 'Content-Type': 'text/csv' }, body: publishedPowerball() });
  });
  const told = toldMessages(page);
  await run(page, updateKeys);
  assert.equal(await told(/new drawings/), '3 new drawings, 2026-08-08 to 2026-08-12.');
  assert.deepEqual(asked, [powerballSource]);
  await waitForStored(page, powerballStoreKey, newDrawings.join('\n') + '\n');
});

// The store of a game other than the default one sits in a folder of its own: a second change of
// it, which leaves the folders' names as they were, reaches the browser's storage too.
test('a second update of another game is stored as well as the first', async (t) => {
  const page = await openPage(t, undefined, null, '?game=powerball-2015');
  let published = 2;
  await page.context().route('https://data.ny.gov/**', (route) => {
    route.fulfill({ status: 200, headers: { 'Access-Control-Allow-Origin': '*', 'Content-Type': 'text/csv' }, body: publishedPowerball(published) });
  });
  const told = toldMessages(page);
  await run(page, updateKeys);
  assert.equal(await told(/^2 new drawings/), '2 new drawings, 2026-08-08 to 2026-08-10.');
  await waitForStored(page, powerballStoreKey, newDrawings.slice(0, 2).join('\n') + '\n');
  published = 3;
  await run(page, [{ key: 'Enter' }, ...updateKeys]);
  assert.equal(await told(/^1 new drawing/), '1 new drawing, 2026-08-12.');
  await waitForStored(page, powerballStoreKey, newDrawings.join('\n') + '\n');
});

test('where the browser refuses the download it says so, names the file, and the file input imports it', async (t) => {
  const page = await openPage(t, undefined, null, '?game=powerball-2015', /CORS|Failed to load resource|ERR_FAILED/);
  // The browser gives the page no answer, as it does for a server that does not allow the page's
  // origin: fetch() fails with the browser's words and nothing else.
  await page.context().route('https://data.ny.gov/**', (route) => route.abort('accessdenied'));
  const told = toldMessages(page);
  await run(page, updateKeys);
  const refused = await told(/refused/);
  assert.ok(refused.startsWith('The browser refused to fetch ' + powerballSource), refused);
  assert.match(refused, /choose it with "Results file"/);
  assert.match(refused, /nothing written\.$/);
  assert.equal((await storedFiles(page))[powerballStoreKey], undefined);
  await run(page, [{ key: 'Enter' }]);

  // The file downloaded by hand, chosen in the page: read by the same rules and stored.
  await page.locator('#results-file').setInputFiles({ name: 'rows.csv', mimeType: 'text/csv', buffer: Buffer.from(publishedPowerball()) });
  assert.equal(await told(/new drawings/), '3 new drawings, 2026-08-08 to 2026-08-12.');
  await waitForStored(page, powerballStoreKey, newDrawings.join('\n') + '\n');

  // A file that disagrees with the history is refused with both lines, and nothing more is stored.
  const wrong = publishedPowerball().replace(/^08\/05\/2026,[^\r]*/m, '08/05/2026,01 02 03 04 05 06,2');
  await run(page, [{ key: 'Enter' }]);
  await page.locator('#results-file').setInputFiles({ name: 'rows.csv', mimeType: 'text/csv', buffer: Buffer.from(wrong) });
  assert.equal(await told(/does not agree/), "The source's file does not agree with the history; nothing written.");
  assert.match(await told(/^2026-08-05: /),
    /^2026-08-05: the history has '2026-08-05 [0-9 ]+', the source's line \d+ has '08\/05\/2026,01 02 03 04 05 06,2'$/);
  assert.equal((await storedFiles(page))[powerballStoreKey], newDrawings.join('\n') + '\n');
});

test('a game whose drawings cannot be fetched is told about and opens with none', async (t) => {
  // The server has no file of the game's drawings (the browser reports the failed request).
  const page = await openPage(t, undefined, null, '?game=megamillions-2025', /404/,
    (p) => p.route('**/games/megamillions-2025.txt', (route) => route.fulfill({ status: 404, body: '' })));
  const native = nativeShot([], emptyDir(), ['--game', 'megamillions-2025']);
  await expectCovered(page, native, 'the message over Mega Millions');
  assert.equal(await page.locator('footer').innerText(), "'Mega Millions 2025' Zemplor");
  // Once the message is closed the program goes on with the game's main screen (which shows no
  // drawings, so it is the native one); the page's history is then empty.
  await run(page, [{ key: 'Enter' }]);
  await expectScreen(page, native, 'Mega Millions after the message');
  const look = [{ button: FrequencyAnalyses }];
  await run(page, look);
  await expectCovered(page, nativeShot(look, emptyDir(), ['--game', 'megamillions-2025']),
    'Frequency Analyses without the drawings');
});

test('a game\'s picture is fetched only when the page does not carry it, and shows as on the desktop', async (t) => {
  // Which files each visit brings, and the main screen it shows, against the native one.
  const cases = [
    { query: '', game: 'powerball-1992', pictures: [] },
    { query: '?game=powerball-2015', game: 'powerball-2015', pictures: [] },
    { query: '?game=megamillions-2025', game: 'megamillions-2025', pictures: ['/pictures/BITMAP_MEGA.png'] },
    // A game with the balls of no operator: the picture with its name written in.
    { query: '?game=lotto649-1982', game: 'lotto649-1982', pictures: ['/pictures/BITMAP_GAME.png'] },
  ];
  for (const c of cases) {
    const requested = [];
    const page = await openPage(t, undefined, null, c.query, null,
      (p) => p.on('request', (r) => requested.push(new URL(r.url()).pathname)));
    assert.deepEqual(requested.filter((p) => p.startsWith('/pictures/')), c.pictures, c.game);
    await expectScreen(page, nativeShot([], emptyDir(), ['--game', c.game]), c.game);
  }
  // A picture the server does not have leaves the main screen without one; the program goes on.
  const page = await openPage(t, undefined, null, '?game=lotto649-1982', /404/,
    (p) => p.route('**/pictures/BITMAP_GAME.png', (route) => route.fulfill({ status: 404, body: '' })));
  assert.equal(await page.locator('footer').innerText(), "'Lotto 6/49 1982' Zemplor");
});
