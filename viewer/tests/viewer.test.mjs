// Browser tests of `furrow view`: the page in headless Chromium (Debian's, found on PATH or named
// by FURROW_CHROMIUM), driven by playwright-core. Run from the repository root by ctest, with
// FURROW naming the furrow program.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync, execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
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

function rawGet(url, path) {
  const { hostname, port } = new URL(url);
  return new Promise((resolve, reject) => {
    const request = http.request({ hostname, port, path, method: 'GET' }, (response) => {
      let body = '';
      response.on('data', (d) => { body += d; });
      response.on('end', () => resolve({ status: response.statusCode, body }));
    });
    request.on('error', reject);
    request.end();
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
    const view = await startView(['--fresh', '--speed', '4', '--record', record, '--trace', traceFile]);
    const page = await browser.newPage({ viewport: { width: 1400, height: 760 } });
    const errors = [];
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    page.on('pageerror', (e) => errors.push(e.message));
    await page.goto(view.url);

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

    // A click on Play opens the level selection in the game.
    await clickWidget(page, 'Canvas/MainMenu/PlayButton');
    await waitFor(page, () => window.furrowView.frame.ui.some((g) => g.p.startsWith('Canvas/LevelSelection/')));
    await clickWidget(page, 'Canvas/LevelSelection/LevelScroll/Content/Level1');

    // The level's briefing appears; its start-of-level ad takes every touch until it closes.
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

    // Holding Gas (the Up key holds the on-screen pedal) drives the plough up the field.
    await page.keyboard.down('ArrowUp');
    await waitFor(page, (z) => {
      const m = window.furrowView.frame.meshes.find((x) => x.n === 'BullPlowing');
      return m.x[14] < z - 2; // the page's z is the game's, negated
    }, start[14], 30000);
    await page.keyboard.up('ArrowUp');

    assert.deepEqual(errors, []);
    await page.click('#quit');
    assert.equal(await exited(view.child), 0);
    await page.close();

    // The recording replays under `furrow run` to the same trace.
    const script = readFileSync(record, 'utf8');
    assert.match(script, /^scene Start$/m);
    assert.match(script, /^press \d+ \d+$/m);
    assert.match(script, /^press \d+ \d+ finger 5$/m);
    const replayed = execFileSync(furrow, ['run', '--script', record, '--fresh'], { encoding: 'utf8', maxBuffer: 1 << 28 });
    const viewed = readFileSync(traceFile, 'utf8');
    assert.ok(viewed.includes('Plow the area with the Plower') || viewed.includes('pnMissionBriefing'));
    assert.equal(replayed, viewed);
  });

test('the server answers its own files and refuses paths that climb out of them', async () => {
  const view = await startView(['--fresh']);
  try {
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
      const response = await rawGet(view.url, c.path);
      assert.equal(response.status, c.status, c.path);
      assert.ok(!response.body.includes('cmake_minimum_required') && !response.body.includes('root:'), c.path);
    }
  } finally {
    view.child.kill('SIGTERM');
    await exited(view.child);
  }
});
