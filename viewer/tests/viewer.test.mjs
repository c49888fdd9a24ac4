// Browser tests of `furrow view`: the page in headless Chromium (Debian's, found on PATH or named
// by FURROW_CHROMIUM), driven by playwright-core. Run from the repository root by ctest, with
// FURROW naming the furrow program.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync, execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import http from 'node:http';
import { chromium } from 'playwright-core';

const furrow = process.env.FURROW || 'build/release/app/furrow';

function findChromium() {
  if (process.env.FURROW_CHROMIUM) return process.env.FURROW_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    const found = spawnSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' });
    if (found.status === 0 && found.stdout.trim()) return found.stdout.trim();
  }
  throw new Error('no chromium on PATH (tools/deps.sh installs Debian\'s chromium; or set FURROW_CHROMIUM)');
}

function launch() {
  const args = ['--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic',
                '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: findChromium(), args });
}

// Starts `furrow view` on a free port; resolves with the process and its address.
function startView(args) {
  return new Promise((resolve, reject) => {
    const child = spawn(furrow, ['view', '--port', '0', ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    let err = '';
    child.stderr.on('data', (d) => { err += d; });
    child.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/furrow view: (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (m) resolve({ child, url: m[1], stderr: () => err });
    });
    child.on('exit', (code) => reject(new Error(`furrow view ended (${code}) before serving: ${err}`)));
  });
}

function exited(child) {
  return new Promise((resolve) => {
    if (child.exitCode !== null) resolve(child.exitCode);
    else child.on('exit', (code) => resolve(code));
  });
}

function rawRequest(url, path, method = 'GET', body = undefined) {
  const { hostname, port } = new URL(url);
  return new Promise((resolve, reject) => {
    const request = http.request({ hostname, port, path, method }, (response) => {
      let body = '';
      response.on('data', (d) => { body += d; });
      response.on('end', () => resolve({ status: response.statusCode, body }));
    });
    request.on('error', reject);
    request.end(body);
  });
}

const state = (page) => page.evaluate(() => window.furrowView);
// Waits for the page's state to pass `predicate`; a time-out names what was awaited and the page's
// last transcript lines.
async function waitFor(page, predicate, arg, timeout = 60000) {
  try {
    await page.waitForFunction(predicate, arg, { timeout, polling: 50 });
  } catch (error) {
    const tail = await page.evaluate(() => `frame ${window.furrowView?.frame?.n}\n` + document.getElementById('transcript').textContent.split('\n').slice(-12).join('\n'));
    throw new Error(`${error.message}\nwaiting for: ${predicate}\n(${JSON.stringify(arg)})\nlast transcript lines:\n${tail}`);
  }
}

// The page point over a game screen point (game pixels, origin bottom left).
async function pagePoint(page, x, y) {
  return page.evaluate(([gx, gy]) => {
    const box = document.getElementById('ui').getBoundingClientRect();
    const s = window.furrowView.frame.screen;
    return { x: box.left + gx * box.width / s[0], y: box.top + (s[1] - gy) * box.height / s[1] };
  }, [x, y]);
}

async function widget(page, path) {
  await waitFor(page, (p) => window.furrowView?.frame?.ui.some((g) => g.p === p && g.b === 1), path);
  return page.evaluate((p) => window.furrowView.frame.ui.find((g) => g.p === p), path);
}

async function clickWidget(page, path) {
  const g = await widget(page, path);
  const at = await pagePoint(page, g.r[0] + g.r[2] / 2, g.r[1] + g.r[3] / 2);
  await page.mouse.click(at.x, at.y);
}

// The colours of a PNG (base64) at fractions of its width and height from its top left.
async function pngColours(page, png, fractions) {
  return page.evaluate(async ([png, at]) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + png;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return at.map(([fx, fy]) => Array.from(context.getImageData(
      Math.min(image.width - 1, Math.floor(fx * image.width)),
      Math.min(image.height - 1, Math.floor(fy * image.height)), 1, 1).data).slice(0, 3));
  }, [png, fractions]);
}

// The colours of a screenshot of the game's view (world and UI) at game screen points (game pixels,
// origin bottom left). FURROW_VIEW_SHOTS=DIR keeps each picture taken there, named `name`.
async function colours(page, name, points) {
  const shot = await page.locator('#frame').screenshot();
  if (process.env.FURROW_VIEW_SHOTS) await page.screenshot({ path: join(process.env.FURROW_VIEW_SHOTS, name + '.png') });
  const [width, height] = await page.evaluate(() => window.furrowView.frame.screen);
  return pngColours(page, shot.toString('base64'), points.map(([x, y]) => [x / width, (height - y) / height]));
}

// The colour of a PNG file at a fraction of its width and height from its top left.
async function pngColour(page, file, fx, fy) {
  return (await pngColours(page, readFileSync(file).toString('base64'), [[fx, fy]]))[0];
}

function near(actual, expected, what, tolerance = 12) {
  assert.ok(actual.every((v, i) => Math.abs(v - expected[i]) <= tolerance), `${what}: ${actual} is not ${expected}`);
}

const centre = (r) => [r[0] + r[2] / 2, r[1] + r[3] / 2];

async function openPage(url) {
  const page = await browser.newPage({ viewport: { width: 1400, height: 760 } });
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(url);
  return { page, errors };
}

// Runs `body` with `furrow view ARGS` serving and, unless `page: false`, the page open on it; the page
// must have logged no console error by the end. With `quit`, the page's Quit button then ends the
// viewer, which must exit 0 (a recording is written by then). The viewer is stopped whatever happens.
async function withView(args, body, { page: wantPage = true, quit = false } = {}) {
  const view = await startView(args);
  try {
    if (!wantPage) return await body({ view });
    const { page, errors } = await openPage(view.url);
    const result = await body({ view, page });
    assert.deepEqual(errors, []);
    if (quit) {
      await page.click('#quit');
      assert.equal(await exited(view.child), 0);
    }
    await page.close();
    return result;
  } finally {
    view.child.kill('SIGTERM');
    await exited(view.child);
  }
}

// The trace `furrow run` plays a recorded script to, from a fresh store.
function replay(record) {
  return execFileSync(furrow, ['run', '--script', record, '--fresh'], { encoding: 'utf8', maxBuffer: 1 << 28 });
}

async function control(page, body) {
  await page.evaluate((b) => fetch('/api/control', { method: 'POST', body: JSON.stringify(b) }), body);
}

let browser;
let work;
before(async () => {
  browser = await launch();
  work = mkdtempSync(join(tmpdir(), 'furrow-view-'));
});
after(async () => {
  await browser?.close();
  rmSync(work, { recursive: true, force: true });
});

test('a recorded play from the menu into level 1 shows the game, moves the plough and replays to the same trace',
  async () => {
    const record = join(work, 'play.scenario');
    const traceFile = join(work, 'view.trace');
    await withView(['--fresh', '--speed', '4', '--record', record, '--trace', traceFile], async ({ page }) => {
      // The main menu's buttons, where the menu scene puts them (rects worked out from MainMenu.json).
      await waitFor(page, () => window.furrowView?.frame?.scene === 'MainMenu' && !window.furrowView.frame.covered);
      const expected = {
        'Canvas/MainMenu/PlayButton': [510, 400, 260, 80],
        'Canvas/MainMenu/HelpButton': [510, 300, 260, 80],
        'Canvas/MainMenu/MoreFunButton': [510, 200, 260, 80],
        'Canvas/MainMenu/ExitButton': [510, 100, 260, 80],
      };
      for (const [path, rect] of Object.entries(expected)) {
        assert.deepEqual((await widget(page, path)).r, rect, path);
      }

      // The smart banner spans the bottom of the screen, 50 pixels high on a screen of 720, over the
      // menu; the promotion icon shows the picture its feed named (the shipped PNG) in its rect.
      await waitFor(page, () => window.furrowView.frame.ads.some((a) => a.k === 'banner') &&
        window.furrowView.frame.ui.some((g) => g.n === 'PromoIcon' && g.pic?.i && g.c[3] === 1));
      await control(page, { pause: true });
      await waitFor(page, () => window.furrowView.paused);
      const banner = (await state(page)).frame.ads.find((a) => a.k === 'banner');
      assert.deepEqual(banner.r, [0, 0, 1280, 50]);
      const icon = (await state(page)).frame.ui.find((g) => g.n === 'PromoIcon');
      assert.equal(icon.pic.n, 'http://promo.furrow.invalid/img/icon-seed-saga.png');
      await page.waitForTimeout(300); // the picture arrives
      const [bannerLeft, bannerRight, iconMiddle, aboveBanner] = await colours(page, 'menu', [
        [300, 12], [1000, 12], centre(icon.r), [640, 70]]);
      near(bannerLeft, [255, 255, 255], 'banner');
      near(bannerRight, [255, 255, 255], 'banner');
      near(iconMiddle, await pngColour(page, 'data/feeds/img/icon-seed-saga.png', 0.5, 0.5), 'promotion icon');
      assert.ok(!aboveBanner.every((v) => v > 245), `the menu above the banner is not the banner: ${aboveBanner}`);
      await control(page, { pause: false });

      // A click on Play opens the level selection in the game.
      await clickWidget(page, 'Canvas/MainMenu/PlayButton');
      await waitFor(page, () => window.furrowView.frame.ui.some((g) => g.p.startsWith('Canvas/LevelSelection/')));
      await clickWidget(page, 'Canvas/LevelSelection/LevelScroll/Content/Level1');

      // The level's briefing appears.
      await waitFor(page, () => window.furrowView.frame.scene === 'Level' && window.furrowView.frame.ui.some(
        (g) => g.p === 'Canvas/pnMissionBriefing/ContinueButton/MissionText' && g.t === 'Plow the area with the Plower'));
      await waitFor(page, () => !window.furrowView.frame.covered);
      await clickWidget(page, 'Canvas/pnMissionBriefing/ContinueButton');
      await waitFor(page, () => window.furrowView.frame.ui.some((g) => g.n === 'Gas') &&
        !window.furrowView.frame.ui.some((g) => g.p.startsWith('Canvas/pnMissionBriefing')));

      // A screenshot shows the scene: grass below the plough, the sky above the horizon, the plough.
      const plough = () => page.evaluate(() => window.furrowView.frame.meshes.find((m) => m.n === 'BullPlowing').x);
      const start = await plough();
      await page.mouse.move(5, 5);
      const shot = await page.locator('#world').screenshot();
      // FURROW_VIEW_SHOT=FILE keeps a picture of the whole page at this moment (the README's).
      if (process.env.FURROW_VIEW_SHOT) await page.screenshot({ path: process.env.FURROW_VIEW_SHOT });
      const pixels = await page.evaluate(async (png) => {
        const image = new Image();
        image.src = 'data:image/png;base64,' + png;
        await image.decode();
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        const at = (fx, fy) => Array.from(context.getImageData(Math.floor(fx * image.width), Math.floor(fy * image.height), 1, 1).data);
        return { grass: at(0.12, 0.45), sky: at(0.5, 0.04) };
      }, shot.toString('base64'));
      const [gr, gg, gb] = pixels.grass;
      assert.ok(gg > gr && gg > gb, `grass is green: ${pixels.grass}`);
      const [sr, sg, sb] = pixels.sky;
      assert.ok(sb > sr && sb > 150, `sky is light blue: ${pixels.sky}`);

      // Holding Gas (the Up key holds the on-screen pedal, as the legend says) drives the plough up
      // the field.
      assert.match(await page.locator('#keys').textContent(), /^↑ W\tGas \(holds Vertical \+1\)$/m);
      await page.keyboard.down('ArrowUp');
      await waitFor(page, (z) => {
        const m = window.furrowView.frame.meshes.find((x) => x.n === 'BullPlowing');
        return m.x[14] < z - 2; // the page's z is the game's, negated
      }, start[14], 30000);
      await page.keyboard.up('ArrowUp');
    }, { quit: true });

    // The recording replays under `furrow run` to the same trace.
    const script = readFileSync(record, 'utf8');
    assert.match(script, /^scene Start$/m);
    assert.match(script, /^press \d+ \d+$/m);
    assert.match(script, /^press \d+ \d+ finger 5$/m);
    const replayed = replay(record);
    const viewed = readFileSync(traceFile, 'utf8');
    assert.ok(viewed.includes('Plow the area with the Plower') || viewed.includes('pnMissionBriefing'));
    assert.equal(replayed, viewed);
  });

test('keys hold every control on screen: the legend lists them, the stick steers and the pedal drives', async () => {
  await withView(['sandbox/touch_driving', '--fresh'], async ({ page }) => {
    await waitFor(page, () => window.furrowView?.frame?.controls.length === 4);
    const legend = await page.locator('#keys').textContent();
    assert.match(legend, /^↑ W\tGas \(holds Vertical \+1\)$/m);
    assert.match(legend, /^↓ S\tReverse \(holds Vertical -1\)$/m);
    assert.match(legend, /^1\tHandbrake \(holds Handbrake\)$/m);
    assert.match(legend, /^J L\tStick \(stick\)$/m); // a stick of one axis: left and right
    const car = () => page.evaluate(() => window.furrowView.frame.meshes.find((m) => m.n === 'Car').x);
    const heading = (x) => Math.atan2(x[8], x[10]);
    const start = await car();

    // The stick's key presses it and drags it to the right: the car turns while the pedal drives it.
    await page.keyboard.down('KeyL');
    await page.keyboard.down('ArrowUp');
    await waitFor(page, ([x, z]) => {
      const m = window.furrowView.frame.meshes.find((c) => c.n === 'Car').x;
      return Math.hypot(m[12] - x, m[14] - z) > 3;
    }, [start[12], start[14]], 30000);
    await page.keyboard.up('ArrowUp');
    await page.keyboard.up('KeyL');
    const moved = await car();
    assert.ok(Math.abs(heading(moved) - heading(start)) > 0.1, `the car turned: ${heading(start)} -> ${heading(moved)}`);
    // The touches were a finger's each, as a script's steps would write them.
    await waitFor(page, () => /touch +release \(finger 5\)/.test(document.getElementById('transcript').textContent) &&
      /touch +release \(finger 6\)/.test(document.getElementById('transcript').textContent));
    const lines = await page.locator('#transcript').textContent();
    assert.match(lines, /touch +press \(finger 5\) at 160 160/);
    assert.match(lines, /touch +drag \(finger 5\) at 260 160/);
    assert.match(lines, /touch +press \(finger 6\) at 1160 140/);
  });
});

test('the promotion panel shows its game\'s picture and text over the menu', async () => {
  await withView(['sandbox/cross_promotion_rotation', '--fresh'], async ({ page }) => {
    const panel = 'OrvexSdk/OrvexCrossPromo(Clone)/Panel/_promo512';
    // The first tap comes before the feed has arrived and shows nothing; the second shows game 1.
    await clickWidget(page, 'Canvas/NextAd');
    await page.waitForFunction(() => window.furrowView.frame.time > 0.8);
    await clickWidget(page, 'Canvas/NextAd');
    await waitFor(page, (p) => window.furrowView.frame.ui.some((g) => g.p === p && g.pic?.i), panel);
    await control(page, { pause: true });
    await page.waitForTimeout(300); // the picture arrives
    const { frame } = await state(page);
    const picture = frame.ui.find((g) => g.p === panel);
    assert.equal(picture.pic.n, 'http://promo.furrow.invalid/img/tractor-town.png');
    assert.ok(frame.ui.some((g) => g.t === 'Tractor Town: build a farm village'));
    // The picture is drawn over the whole of its rect: its quarters are the PNG's quarters.
    const [x, y, w, h] = picture.r;
    const points = [[0.25, 0.25], [0.75, 0.25], [0.25, 0.75], [0.75, 0.75]];
    const shown = await colours(page, 'promotion-panel', points.map(([fx, fy]) => [x + fx * w, y + (1 - fy) * h]));
    for (let i = 0; i < points.length; ++i) {
      near(shown[i], await pngColour(page, 'data/feeds/img/tractor-town.png', ...points[i]), `panel picture at ${points[i]}`);
    }
  });
});

test('an interstitial covers the screen until its close button is touched; a native express view shows its creative in its rect', async () => {
  await withView(['sandbox/sdk_test_screen', '--fresh'], async ({ page }) => {
    // "Show ad 1" shows the interstitial once it has loaded: over everything, taking every touch.
    await page.waitForFunction(() => window.furrowView?.frame?.time > 1.2);
    await clickWidget(page, 'Canvas/Click');
    await waitFor(page, () => window.furrowView.frame.covered && window.furrowView.frame.ads.some((a) => a.k === 'interstitial'));
    await control(page, { pause: true });
    await waitFor(page, () => window.furrowView.paused);
    const [coveredMiddle, coveredCorner] = await colours(page, 'interstitial', [[200, 200], [1100, 600]]);
    near(coveredMiddle, [0x23, 0x31, 0x3f], 'interstitial');
    near(coveredCorner, [0x23, 0x31, 0x3f], 'interstitial');
    await control(page, { pause: false });
    // Its close button shows after the SDK's delay, in the top-right corner; a click there closes it.
    await waitFor(page, () => window.furrowView.frame.ads.some((a) => a.k === 'interstitial' && a.x));
    const [closeButton] = await colours(page, 'interstitial-close', [[1280 - 50 + 14, 720 - 50 + 14]]);
    near(closeButton, [255, 255, 255], 'close button', 40);
    const closeAt = await pagePoint(page, 1280 - 50, 720 - 50);
    await page.mouse.click(closeAt.x, closeAt.y);
    await waitFor(page, () => !window.furrowView.frame.covered &&
      /close button touched at/.test(document.getElementById('transcript').textContent));
    await clickWidget(page, 'Canvas/Done/Ok');

    await clickWidget(page, 'Canvas/ShowNative');
    await waitFor(page, () => window.furrowView.frame.ads.some((a) => a.k === 'native express'));
    await control(page, { pause: true });
    const ad = (await state(page)).frame.ads.find((a) => a.k === 'native express');
    assert.deepEqual([ad.r[2], ad.r[3]], [360, 320]);
    assert.equal(ad.h, 'Harvest more with the Meadow Tractor');
    await page.waitForTimeout(200);
    const [x, y, w, h] = ad.r;
    // Its white panel, its call-to-action button (bottom right) and the picture's placeholder.
    const [panelColour, button, image] = await colours(page, 'native-express', [
      [x + 40, y + 15], [x + w - 20, y + 20], [x + w / 2, y + h - 100]]);
    near(panelColour, [255, 255, 255], 'native panel');
    near(button, [0x2e, 0x8b, 0x57], 'call to action');
    assert.ok(image.every((v) => v > 120 && v < 240), `the picture's placeholder is grey: ${image}`);
  });
});

test('native ads in widgets show their texts and, for pictures the ad network names by size alone, a placeholder in their place', async () => {
  await withView(['sandbox/native_ads_in_widgets', '--fresh'], async ({ page }) => {
    const slot = 'Canvas/AppInstall/Layout/Image0';
    await waitFor(page, (p) => window.furrowView?.frame?.ui.some((g) => g.p === p && g.pic), slot);
    await control(page, { pause: true });
    const { frame } = await state(page);
    const image = frame.ui.find((g) => g.p === slot);
    assert.deepEqual(image.pic, { w: 1200, h: 627, n: 'https://ads.furrow.invalid/native/image0.png' });
    assert.ok(frame.ui.some((g) => g.k === 't' && g.t.startsWith('Harvest more with the')));
    const [x, y, w, h] = image.r;
    // The placeholder's grey (red, green and blue close together), where the scene's sky is blue.
    const [inside, sky] = await colours(page, 'native-widgets', [[x + w * 0.2, y + h * 0.8], [x + w / 2, 40]]);
    assert.ok(inside.every((v) => v > 150) && Math.abs(inside[1] - inside[0]) < 20, `placeholder grey: ${inside}`);
    assert.ok(sky[2] - sky[0] > 40, `the sky around it is blue: ${sky}`);
  });
});

test('a recording with a script holds the script and the person\'s play after it, and replays to the same trace', async () => {
  const script = join(work, 'drive.scenario');
  const record = join(work, 'drive-recorded.scenario');
  const traceFile = join(work, 'drive.trace');
  const text = '# The script drives first.\nscene data/scenes/sandbox/touch_driving.json\nframes 2\npress on Canvas/Gas\n' +
    'seconds 1\nexpect field Car CarController.throttleInput 1\nrelease on Canvas/Gas\nseconds 4';
  writeFileSync(script, text);
  await withView(['--script', script, '--record', record, '--trace', traceFile], async ({ page, view }) => {
    // While the script plays the page's touches are refused (the recording replays the script).
    await waitFor(page, () => window.furrowView?.inputHeld === true && window.furrowView.frame.controls.length === 4);
    const refused = await rawRequest(view.url, '/api/input', 'POST', JSON.stringify({ kind: 'press', finger: 3, x: 160, y: 160 }));
    assert.equal(refused.status, 409);
    assert.match(refused.body, /the recorded script plays/);
    await waitFor(page, () => window.furrowView.inputHeld === false);
    await page.keyboard.down('ArrowUp');
    await waitFor(page, () => /touch +press \(finger 5\)/.test(document.getElementById('transcript').textContent));
    await page.waitForTimeout(300);
    await page.keyboard.up('ArrowUp');
    await waitFor(page, () => /touch +release \(finger 5\)/.test(document.getElementById('transcript').textContent));
  }, { quit: true });
  const recorded = readFileSync(record, 'utf8');
  assert.ok(recorded.startsWith(text + '\n# Recorded by furrow view after the script above'), recorded);
  assert.match(recorded, /^press 1160 140 finger 5$/m);
  assert.doesNotMatch(recorded, /finger 3/);
  const replayed = replay(record);
  const viewed = readFileSync(traceFile, 'utf8');
  assert.match(viewed, /expect ok line 6: field Car CarController.throttleInput 1/);
  assert.equal(replayed, viewed);
});

test('the server answers its own files and refuses paths that climb out of them', async () => {
  await withView(['--fresh'], async ({ view }) => {
    const cases = [
      { path: '/', status: 200 },
      { path: '/viewer.js', status: 200 },
      { path: '/three/three.module.js', status: 200 },
      { path: '/../CMakeLists.txt', status: 400 },
      { path: '/three/../../../CMakeLists.txt', status: 400 },
      { path: '/%2e%2e/CMakeLists.txt', status: 400 },
      { path: '/%2E%2E/%2e%2e/etc/passwd', status: 400 },
      { path: '/three/..%2f..%2fpackage.json', status: 400 },
      { path: '/CMakeLists.txt', status: 404 },
      { path: '/api/state?from=x', status: 400 },
    ];
    for (const c of cases) {
      const response = await rawRequest(view.url, c.path);
      assert.equal(response.status, c.status, c.path);
      assert.ok(!response.body.includes('cmake_minimum_required') && !response.body.includes('root:'), c.path);
    }
  }, { page: false });
});
