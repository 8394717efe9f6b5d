// The web build in a real browser: the page served on 127.0.0.1, loaded in headless Chromium, a
// whole dish at the pan played through the page's own touch input (at the points
// tests/scripts/dish-pan-liked.txt taps), the coins checked in the store, the page reloaded and
// the coins still there; a monster bought, reloaded again and still owned; a screenshot of the
// menu checked for content. Also measures the load, the sizes and the frame times
// (build/web/test/metrics.json); nothing here asserts a time.
// Run by `tools/web test` (TUMBRELO_SITE names the built page folder).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const puppeteer = require('puppeteer-core');
const { decodePng, describeContent } = require('./png.js');

const site = process.env.TUMBRELO_SITE;
const out = process.env.TUMBRELO_WEB_OUT || fs.mkdtempSync(path.join(os.tmpdir(), 'tumbrelo-web-'));
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
// A phone's shape, in CSS pixels, at one device pixel per CSS pixel.
const viewport = { width: 405, height: 720, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.cfg': 'text/plain' };

// The site's files as they are, plus the host's settings for this run.
// A page that the grown-up's link opens, on the same server.
function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    if (name === 'host.cfg') return res.end(`rate = http://127.0.0.1:${server.address().port}/rated\n`);
    if (name === 'rated') return res.end('<!doctype html><title>rated</title>');
    const file = path.join(site, path.normalize(name));
    if (!file.startsWith(site) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.statusCode = 404;
      return res.end();
    }
    res.setHeader('Content-Type', types[path.extname(file)] || 'application/octet-stream');
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The page's read-only probes (apps/web/main.cpp).
const probe = {
  screen: (page) => page.evaluate(() => Module.ccall('tumbrelo_probe_screen', 'string', [], [])),
  stored: (page, key, def = -1) =>
    page.evaluate((k, d) => Module.ccall('tumbrelo_probe_stored_int', 'number', ['string', 'number'], [k, d]), key, def),
  // 1 or 0 for a stored yes/no, -1 when it was never written.
  owned: (page, key) => page.evaluate((k) => Module.ccall('tumbrelo_probe_stored_bool', 'number', ['string'], [k]), key),
  missing: (page) => page.evaluate(() => Module.ccall('tumbrelo_probe_missing_pictures', 'number', [], [])),
  // A picture's place, or a design point, in page (CSS) pixels.
  point: (page, picture, x = 0, y = 0) =>
    page.evaluate((p, dx, dy) => {
      const text = Module.ccall('tumbrelo_probe_frame_point', 'string', ['string', 'number', 'number'], [p, dx, dy]);
      if (!text) return null;
      const [fx, fy] = text.split(' ').map(Number);
      const r = Module.canvas.getBoundingClientRect();
      return { x: r.left + (fx * r.width) / Module.canvas.width, y: r.top + (fy * r.height) / Module.canvas.height };
    }, picture, x, y),
};

async function waitFor(what, check, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > until) throw new Error(`timed out waiting for ${typeof what === 'function' ? what() : what}`);
    await sleep(50);
  }
}

async function waitScreen(page, name, seconds = 20) {
  let last = '';
  await waitFor(() => `the screen ${name} (showing ${last})`,
    async () => (last = await probe.screen(page)) === name, seconds);
}

// Game time runs with the page's frames; a wait is at least this long in real time.
const wait = (seconds) => sleep(seconds * 1000);

// A tap on the topmost visible node showing the picture, as a finger on the page.
async function tapPicture(page, picture) {
  const at = await waitFor(`the picture ${picture}`, () => probe.point(page, picture), 5);
  await page.touchscreen.tap(at.x, at.y);
}

// A finger down at the first design point, along the others, up at the last, over `seconds`.
async function drag(page, points, seconds) {
  const at = [];
  for (const [x, y] of points) at.push(await probe.point(page, '', x, y));
  const steps = Math.max(2, Math.round(seconds * 30));
  await page.touchscreen.touchStart(at[0].x, at[0].y);
  for (let i = 1; i <= steps; i++) {
    const t = (i / steps) * (at.length - 1);
    const k = Math.min(at.length - 2, Math.floor(t));
    const f = t - k;
    await page.touchscreen.touchMove(at[k].x + (at[k + 1].x - at[k].x) * f, at[k].y + (at[k + 1].y - at[k].y) * f);
    await sleep((seconds * 1000) / steps);
  }
  await page.touchscreen.touchEnd();
}

async function storageIdle(page) {
  await waitFor('the storage copy', () => page.evaluate(() => Module.tumbrelo.storageIdle()), 10);
}

async function openPage(page, url) {
  const started = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  await waitFor('the first frame', () => page.evaluate(() => window.Module && Module.tumbrelo.state.firstFrameMs), 60);
  const firstFrameMs = await page.evaluate(() => Module.tumbrelo.state.firstFrameMs);
  await waitScreen(page, 'SceneMenu', 30);
  await waitFor('the rest of the content', () => page.evaluate(() => Module.tumbrelo.state.restLoaded), 60);
  return { firstFrameMs, menuMs: Date.now() - started };
}

function stats(times) {
  const sorted = [...times].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return { frames: sorted.length, medianMs: +at(0.5).toFixed(2), p95Ms: +at(0.95).toFixed(2), maxMs: +at(1).toFixed(2) };
}

function gzipSize(file) {
  return zlib.gzipSync(fs.readFileSync(path.join(site, file)), { level: 9 }).length;
}

test('a dish played in the browser keeps its coins across reloads', { timeout: 240000 }, async () => {
  assert.ok(site && fs.existsSync(path.join(site, 'tumbrelo.wasm')), 'no built page: run tools/web build');
  fs.mkdirSync(out, { recursive: true });
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tumbrelo-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile, // the same profile across reloads: IndexedDB is kept
    args: ['--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--no-first-run', '--no-default-browser-check'],
  });
  const metrics = {};
  const log = [];
  try {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    page.on('console', (m) => log.push(m.text()));
    page.on('pageerror', (e) => log.push('page error: ' + e.message));

    metrics.firstLoad = await openPage(page, url);
    assert.strictEqual(await probe.stored(page, '_jumlahKoin', 150), 150, 'a fresh profile starts with 150 coins');
    const frame = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    assert.deepStrictEqual(frame, [405, 720], 'the game fills the page');
    const menuTimes = [];
    await page.evaluate(() => Module.tumbrelo.takeFrameTimes());

    // tests/scripts/dish-pan-liked.txt, through the page's touches.
    await wait(2);
    menuTimes.push(...(await page.evaluate(() => Module.tumbrelo.takeFrameTimes())));
    const shot = await page.screenshot({ path: path.join(out, 'menu.png') });
    await tapPicture(page, 'gfx/SceneMenu/ButtonPlay1.png');
    await waitScreen(page, 'ScenePilihKarakter', 5);
    // Sound starts with the first touch.
    assert.strictEqual(await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext.state), 'running');
    await wait(1);
    await tapPicture(page, 'gfx/ScenePilihKarakter/Clubpon.png');
    await waitScreen(page, 'SceneMasakTeflon', 6);
    await wait(1);
    await tapPicture(page, 'gfx/ButtonBahan1.png');
    await waitScreen(page, 'ScenePilihBahan', 5);
    await wait(1);
    await tapPicture(page, 'gfx/ScenePilihBahan/Bahan4.png');
    await waitScreen(page, 'SceneMasakTeflon', 6);
    await page.evaluate(() => Module.tumbrelo.takeFrameTimes());
    await wait(6);
    const panTimes = await page.evaluate(() => Module.tumbrelo.takeFrameTimes());
    await tapPicture(page, 'gfx/ButtonNext1.png');
    await waitScreen(page, 'SceneTuangTeflon', 5);
    await wait(1.3);
    await drag(page, [[475, 628], [400, 520], [300, 430]], 0.4);
    await wait(1.2);
    await tapPicture(page, 'gfx/ButtonNext1.png');
    await waitScreen(page, 'SceneMakan', 5);
    await wait(1);
    await drag(page, [[334, 442], [330, 600], [330, 703]], 0.3);
    await page.evaluate(() => Module.tumbrelo.takeFrameTimes());
    await waitFor('the coins paid for the dish', async () => (await probe.stored(page, '_jumlahKoin')) === 160, 15);
    await wait(1); // the coins rain: the busiest moment of the dish
    const eatingTimes = await page.evaluate(() => Module.tumbrelo.takeFrameTimes());
    assert.strictEqual(await probe.stored(page, '_jumlahKoin'), 160, 'Clubpon paid 10 coins for the octopus');
    assert.strictEqual(await probe.missing(page), 0, 'every picture the dish showed was loaded');
    metrics.frames = { menu: stats(menuTimes), pan: stats(panTimes), eating: stats(eatingTimes) };

    // The coins are in the browser's storage: a reload finds them.
    await storageIdle(page);
    metrics.reload = await openPage(page, url);
    assert.strictEqual(await probe.stored(page, '_jumlahKoin'), 160, 'the coins outlived the reload');

    // A purchase, then a reload: Gigon for 150 of the 160 coins.
    await wait(2);
    await tapPicture(page, 'gfx/SceneMenu/ButtonPlay1.png');
    await waitScreen(page, 'ScenePilihKarakter', 5);
    await wait(1);
    await tapPicture(page, 'gfx/ScenePilihKarakter/Gigon.png');
    await wait(0.8);
    await tapPicture(page, 'gfx/SceneKonfirmasiPembelian/ButtonYes1.png');
    await waitFor('the purchase', async () => (await probe.stored(page, '_jumlahKoin')) === 10, 5);
    await storageIdle(page);
    await openPage(page, url);
    assert.strictEqual(await probe.stored(page, '_jumlahKoin'), 10, 'the purchase was paid and kept');
    assert.strictEqual(await probe.owned(page, 'Monster-2'), 1, 'Gigon is still owned');

    // Escape and the browser's back gesture are the back key: the menu asks whether to leave.
    await wait(2);
    for (const back of [() => page.keyboard.press('Escape'), () => page.evaluate(() => history.back())]) {
      await back();
      await waitScreen(page, 'SceneExit', 5);
      await wait(1.5);
      await tapPicture(page, 'gfx/ButtonClose1.png');
      await waitScreen(page, 'SceneMenu', 5);
      await wait(2);
    }

    // The phone turned: the game shows whole, scaled down, and a tap still lands where it is aimed.
    await page.setViewport({ ...viewport, width: viewport.height, height: viewport.width });
    await waitFor('the canvas scaled to the page', () => page.evaluate(() => Module.canvas.getBoundingClientRect().height <= innerHeight), 5);
    await page.screenshot({ path: path.join(out, 'menu-turned.png') });

    // A link behind the grown-up question: cancelled, nothing opens; answered right, a new tab.
    await tapPicture(page, 'gfx/SceneMenu/ButtonSetting1.png');
    await waitScreen(page, 'SceneSetting', 5);
    await wait(1.5);
    const tabs = async () => (await browser.pages()).map((p) => p.url()).filter((u) => u.endsWith('/rated'));
    await tapPicture(page, 'gfx/SceneSetting/ButtonRate1.png');
    await page.waitForSelector('#grownup:not([hidden])', { timeout: 5000 });
    await page.click('#grownup-cancel');
    await wait(0.5);
    assert.deepStrictEqual(await tabs(), [], 'a cancelled question opens nothing');
    await tapPicture(page, 'gfx/SceneSetting/ButtonRate1.png');
    await page.waitForSelector('#grownup:not([hidden])', { timeout: 5000 });
    const question = await page.$eval('#grownup-text', (e) => e.textContent);
    const [, a, b] = /what is (\d+) \+ (\d+)\?/.exec(question);
    const buttons = await page.$$('#grownup-choices button');
    for (const button of buttons)
      if ((await button.evaluate((e) => e.textContent)) === String(+a + +b)) await button.click();
    await waitFor('the link in a new tab', async () => (await tabs()).length === 1, 5);
    assert.ok(await page.$eval('#grownup', (e) => e.hidden), 'the question went away');

    // The menu's picture: a drawn screen, not a blank or single-colour one.
    const content = describeContent(decodePng(shot));
    assert.ok(content.colours > 200, `the menu shows ${content.colours} colours`);
    assert.ok(content.largestShare < 0.6, `one colour covers ${(content.largestShare * 100).toFixed(0)}% of the menu`);

    metrics.sizes = {};
    for (const f of ['tumbrelo.wasm', 'tumbrelo.js', 'first.data', 'rest.data', 'index.html', 'tumbrelo-page.js'])
      metrics.sizes[f] = { bytes: fs.statSync(path.join(site, f)).size, gzip: gzipSize(f) };
    metrics.analytics = await page.evaluate(() => Module.tumbrelo.state.analytics);
  } finally {
    fs.writeFileSync(path.join(out, 'metrics.json'), JSON.stringify(metrics, null, 2) + '\n');
    fs.writeFileSync(path.join(out, 'console.log'), log.join('\n') + '\n');
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log('web metrics:', JSON.stringify(metrics));
});
