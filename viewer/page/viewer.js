// The page of `furrow view`: polls the frame state, draws the world with three.js from the game's
// main camera and the UI canvases over it, and sends a person's touches back as a finger's.
import * as THREE from '/three/three.module.js';

const worldCanvas = document.getElementById('world');
const uiCanvas = document.getElementById('ui');
const ui = uiCanvas.getContext('2d');
const hover = document.getElementById('hover');
const transcript = document.getElementById('transcript');
const status = document.getElementById('status');

const renderer = new THREE.WebGLRenderer({ canvas: worldCanvas, antialias: true, preserveDrawingBuffer: true });
const scene = new THREE.Scene();
scene.background = new THREE.Color(0x9fc9e8);
scene.add(new THREE.HemisphereLight(0xffffff, 0x667755, 2.2));
const sun = new THREE.DirectionalLight(0xffffff, 1.6);
sun.position.set(-30, 60, -20);
scene.add(sun);
const camera = new THREE.PerspectiveCamera(60, 16 / 9, 0.3, 1000);

const capsule = new THREE.CapsuleGeometry(0.5, 1, 6, 16);
capsule.scale(1, 0.5, 1);
const geometries = {
  Cube: new THREE.BoxGeometry(1, 1, 1),
  Sphere: new THREE.SphereGeometry(0.5, 24, 16),
  Cylinder: new THREE.CylinderGeometry(0.5, 0.5, 1, 24),
  Capsule: capsule,
  Plane: new THREE.PlaneGeometry(1, 1).rotateX(-Math.PI / 2),
  Quad: new THREE.PlaneGeometry(1, 1),
};

// Pictures by the snapshot's description: pixels fetched once by their id, or, for a picture the
// game knows by its size alone (a simulated ad network's), a placeholder of that size and name.
const pictures = new Map(); // key -> { canvas, ready, texture }
const kMaxPictures = 128;
function pictureKey(pic) {
  return pic.i ? 'id:' + pic.i : `size:${pic.n}:${pic.w}x${pic.h}`;
}
function drawPlaceholder(canvas, pic) {
  const scale = Math.min(1, 256 / Math.max(pic.w, pic.h, 1));
  canvas.width = Math.max(8, Math.round(pic.w * scale));
  canvas.height = Math.max(8, Math.round(pic.h * scale));
  const c = canvas.getContext('2d');
  c.fillStyle = '#cfd6de';
  c.fillRect(0, 0, canvas.width, canvas.height);
  c.strokeStyle = '#aab4c0';
  c.lineWidth = 2;
  for (let d = -canvas.height; d < canvas.width; d += 16) {
    c.beginPath(); c.moveTo(d, canvas.height); c.lineTo(d + canvas.height, 0); c.stroke();
  }
  c.strokeStyle = '#7d8896';
  c.strokeRect(1, 1, canvas.width - 2, canvas.height - 2);
  const name = String(pic.n || '').split('/').pop();
  c.fillStyle = '#3a4450';
  c.textAlign = 'center';
  c.textBaseline = 'middle';
  c.font = `${Math.max(8, Math.min(14, canvas.height / 4))}px sans-serif`;
  c.fillText(name, canvas.width / 2, canvas.height / 2 - 8, canvas.width - 6);
  c.fillText(`${pic.w}×${pic.h}`, canvas.width / 2, canvas.height / 2 + 8, canvas.width - 6);
}
function pictureOf(pic) {
  if (!pic) return null;
  const key = pictureKey(pic);
  let entry = pictures.get(key);
  if (entry) return entry.ready ? entry : null;
  if (pictures.size >= kMaxPictures) {
    const [oldKey, old] = pictures.entries().next().value;
    old.texture?.dispose();
    pictures.delete(oldKey);
  }
  entry = { canvas: document.createElement('canvas'), ready: false, texture: null };
  pictures.set(key, entry);
  if (!pic.i) {
    drawPlaceholder(entry.canvas, pic);
    entry.ready = true;
    return entry;
  }
  // A picture that left the server's shelf before it came is asked for again the next time a
  // snapshot names it (the server then holds it again); meanwhile the colour alone is drawn.
  const forget = () => { if (pictures.get(key) === entry) pictures.delete(key); };
  fetch('/api/picture?id=' + encodeURIComponent(pic.i)).then(async (response) => {
    if (!response.ok) { forget(); return; }
    const w = Number(response.headers.get('X-Picture-Width'));
    const h = Number(response.headers.get('X-Picture-Height'));
    const bytes = new Uint8ClampedArray(await response.arrayBuffer());
    if (!(w > 0 && h > 0) || bytes.length !== w * h * 4) { forget(); return; }
    entry.canvas.width = w;
    entry.canvas.height = h;
    entry.canvas.getContext('2d').putImageData(new ImageData(bytes, w, h), 0, 0);
    entry.ready = true;
  }).catch(forget);
  return null;
}
function textureOf(entry) {
  if (!entry.texture) {
    entry.texture = new THREE.CanvasTexture(entry.canvas);
    entry.texture.colorSpace = THREE.SRGBColorSpace;
    entry.texture.wrapS = entry.texture.wrapT = THREE.RepeatWrapping;
  }
  return entry.texture;
}

const meshes = new Map(); // key -> THREE.Mesh
let frame = null;
let transcriptLength = 0;
let screen = [1280, 720];
let paused = false;

// The view keeps the game's screen proportions inside the stage.
function layout() {
  const stage = document.getElementById('stage');
  const scale = Math.min(stage.clientWidth / screen[0], stage.clientHeight / screen[1]);
  const width = Math.max(1, Math.floor(screen[0] * scale));
  const height = Math.max(1, Math.floor(screen[1] * scale));
  const box = document.getElementById('frame');
  box.style.width = width + 'px';
  box.style.height = height + 'px';
  if (uiCanvas.width !== width || uiCanvas.height !== height) {
    renderer.setSize(width, height, true);
    uiCanvas.width = width;
    uiCanvas.height = height;
  }
}
window.addEventListener('resize', layout);

function colourOf(c) {
  return `rgba(${Math.round(c[0] * 255)},${Math.round(c[1] * 255)},${Math.round(c[2] * 255)},${c[3]})`;
}

function drawWorld(state) {
  const seen = new Set();
  const counts = new Map();
  for (const m of state.meshes) {
    const n = (counts.get(m.p) || 0) + 1;
    counts.set(m.p, n);
    const key = m.p + '#' + n + '#' + m.m;
    seen.add(key);
    let mesh = meshes.get(key);
    if (!mesh) {
      const geometry = geometries[m.m];
      if (!geometry) continue;
      mesh = new THREE.Mesh(geometry, new THREE.MeshLambertMaterial({ side: THREE.DoubleSide }));
      mesh.matrixAutoUpdate = false;
      scene.add(mesh);
      meshes.set(key, mesh);
    }
    mesh.matrix.fromArray(m.x);
    mesh.matrixWorldNeedsUpdate = true;
    mesh.material.color.setRGB(m.c[0], m.c[1], m.c[2], THREE.SRGBColorSpace);
    // A material's picture, placed by its offset and scale (a texture of its own per mesh then).
    const shown = m.t ? pictureOf(m.t) : null;
    let map = shown ? textureOf(shown) : null;
    if (map && m.uv) {
      const uvKey = m.uv.join(',');
      if (mesh.userData.uvKey !== uvKey || mesh.userData.uvSource !== map) {
        mesh.userData.uvTexture?.dispose();
        const own = map.clone();
        own.offset.set(m.uv[0], m.uv[1]);
        own.repeat.set(m.uv[2], m.uv[3]);
        own.needsUpdate = true;
        Object.assign(mesh.userData, { uvKey, uvSource: map, uvTexture: own });
      }
      map = mesh.userData.uvTexture;
    }
    if (mesh.material.map !== map) {
      mesh.material.map = map;
      mesh.material.needsUpdate = true;
    }
    mesh.material.transparent = m.c[3] < 1;
    mesh.material.opacity = m.c[3];
    Object.assign(mesh.userData, { name: m.n, tag: m.g, path: m.p });
  }
  for (const [key, mesh] of meshes) {
    if (!seen.has(key)) {
      scene.remove(mesh);
      mesh.material.dispose();
      mesh.userData.uvTexture?.dispose();
      meshes.delete(key);
    }
  }
  if (state.camera) {
    const m = new THREE.Matrix4().fromArray(state.camera.x);
    m.decompose(camera.position, camera.quaternion, new THREE.Vector3());
    camera.fov = state.camera.fov;
    camera.near = state.camera.near;
    camera.far = state.camera.far;
  } else if (meshes.size > 0) {
    // A scene without a main camera (a sandbox) is seen from above and in front of all it shows.
    const bounds = new THREE.Box3();
    for (const mesh of meshes.values()) {
      mesh.updateMatrixWorld(true);
      bounds.expandByObject(mesh);
    }
    const middle = bounds.getCenter(new THREE.Vector3());
    const reach = Math.max(2, bounds.getSize(new THREE.Vector3()).length());
    camera.position.copy(middle).add(new THREE.Vector3(0.35, 0.6, 1).multiplyScalar(reach));
    camera.near = reach / 100;
    camera.far = reach * 10;
    camera.lookAt(middle);
  }
  camera.aspect = screen[0] / screen[1];
  camera.updateProjectionMatrix();
  camera.updateMatrixWorld(true);
  renderer.render(scene, camera);
}

// Screen rects come in the game's pixels, origin bottom left.
function toCanvas(rect) {
  const s = uiCanvas.width / screen[0];
  return [rect[0] * s, uiCanvas.height - (rect[1] + rect[3]) * s, rect[2] * s, rect[3] * s];
}

// The picture multiplied by a colour, as the game tints a picture by its graphic's colour (kept
// for the last few colours asked).
function tinted(entry, c) {
  if (c[0] >= 1 && c[1] >= 1 && c[2] >= 1) return entry.canvas;
  const key = c.slice(0, 3).join(',');
  entry.tints ??= new Map();
  let canvas = entry.tints.get(key);
  if (!canvas) {
    canvas = document.createElement('canvas');
    canvas.width = entry.canvas.width;
    canvas.height = entry.canvas.height;
    const t = canvas.getContext('2d');
    t.drawImage(entry.canvas, 0, 0);
    t.globalCompositeOperation = 'multiply';
    t.fillStyle = colourOf([c[0], c[1], c[2], 1]);
    t.fillRect(0, 0, canvas.width, canvas.height);
    t.globalCompositeOperation = 'destination-in';
    t.drawImage(entry.canvas, 0, 0);
    if (entry.tints.size >= 8) entry.tints.delete(entry.tints.keys().next().value);
    entry.tints.set(key, canvas);
  }
  return canvas;
}

// Draws the part `uv` (fractions from the bottom left: x, y, width, height) of a picture into a
// canvas rect, `fill` of it from the left, tinted by `colour`; with `keepAspect`, fitted inside
// the rect.
function drawPicture(entry, uv, x, y, w, h, fill, keepAspect, colour) {
  const source = tinted(entry, colour);
  const cw = entry.canvas.width;
  const ch = entry.canvas.height;
  const [u, v, uw, vh] = uv || [0, 0, 1, 1];
  let sw = Math.max(1e-3, uw * cw);
  const sh = Math.max(1e-3, vh * ch);
  const sx = u * cw;
  const sy = (1 - v - vh) * ch;
  if (keepAspect) {
    const scale = Math.min(w / sw, h / sh);
    x += (w - sw * scale) / 2;
    y += (h - sh * scale) / 2;
    w = sw * scale;
    h = sh * scale;
  }
  sw *= fill;
  ui.save();
  ui.globalAlpha = colour[3];
  ui.imageSmoothingEnabled = cw * 2 > w; // a small icon scaled up keeps its pixels sharp
  ui.drawImage(source, sx, sy, sw, sh, x, y, w * fill, h);
  ui.restore();
}

function drawUi(state) {
  ui.clearRect(0, 0, uiCanvas.width, uiCanvas.height);
  const s = uiCanvas.width / screen[0];
  for (const g of state.ui) {
    // Layers of a negative order are backdrops behind the world, which the camera's sky covers.
    if (g.o < 0 && state.camera) continue;
    const [x, y, w, h] = toCanvas(g.r);
    const shown = g.pic ? pictureOf(g.pic) : null;
    if (g.k === 'r') {
      // A raw image shows its texture, or its colour while it has none.
      if (shown) drawPicture(shown, g.uv, x, y, w, h, 1, false, g.c);
      else if (!g.pic) { ui.fillStyle = colourOf(g.c); ui.fillRect(x, y, w, h); }
    } else if (g.k === 'i') {
      if (shown) drawPicture(shown, g.uv, x, y, w, h, g.f, g.a === 1, g.c);
      else { ui.fillStyle = colourOf(g.c); ui.fillRect(x, y, w * g.f, h); }
      if (g.b !== undefined) {
        ui.lineWidth = 2;
        ui.strokeStyle = g.b ? 'rgba(20,30,40,0.9)' : 'rgba(20,30,40,0.35)';
        ui.strokeRect(x + 1, y + 1, w - 2, h - 2);
      }
    } else if (g.t) {
      ui.font = `${Math.max(9, Math.min(h * 0.45, 28 * s))}px sans-serif`;
      ui.textAlign = 'center';
      ui.textBaseline = 'middle';
      ui.lineWidth = 3;
      ui.strokeStyle = 'rgba(0,0,0,0.7)';
      ui.fillStyle = colourOf([g.c[0], g.c[1], g.c[2], g.c[3]]);
      const lines = String(g.t).split('\n');
      lines.forEach((line, i) => {
        const ly = y + h / 2 + (i - (lines.length - 1) / 2) * h * 0.45;
        ui.strokeText(line, x + w / 2, ly, w);
        ui.fillText(line, x + w / 2, ly, w);
      });
    }
  }
}

// The ads on screen, over the game's UI as the SDK's views are over the app's: a view in its rect,
// a full-screen ad over everything (it takes every touch until it closes, as on a phone).
function adBadge(x, y, s) {
  ui.fillStyle = '#f2b705';
  ui.fillRect(x, y, 26 * s, 16 * s);
  ui.fillStyle = '#1d2126';
  ui.font = `bold ${Math.max(8, 11 * s)}px sans-serif`;
  ui.textAlign = 'center';
  ui.textBaseline = 'middle';
  ui.fillText('Ad', x + 13 * s, y + 8 * s);
}
function text(line, x, y, size, colour, align = 'left', maxWidth = undefined, bold = false) {
  ui.fillStyle = colour;
  ui.font = `${bold ? 'bold ' : ''}${Math.max(8, size)}px sans-serif`;
  ui.textAlign = align;
  ui.textBaseline = 'middle';
  ui.fillText(line, x, y, maxWidth);
}
function wrapped(words, x, y, width, size, colour, maxLines) {
  ui.font = `${Math.max(8, size)}px sans-serif`;
  const lines = [];
  let line = '';
  for (const word of String(words).split(/\s+/)) {
    const next = line ? line + ' ' + word : word;
    if (ui.measureText(next).width > width && line) { lines.push(line); line = word; } else line = next;
  }
  if (line) lines.push(line);
  lines.slice(0, maxLines).forEach((l, i) => text(l, x, y + i * size * 1.3, size, colour, 'left', width));
}
function drawBanner(ad, s) {
  const [x, y, w, h] = toCanvas(ad.r);
  ui.fillStyle = '#ffffff';
  ui.fillRect(x, y, w, h);
  ui.strokeStyle = '#9aa3ad';
  ui.lineWidth = 1;
  ui.strokeRect(x + 0.5, y + 0.5, w - 1, h - 1);
  adBadge(x + 4 * s, y + 4 * s, s);
  text('Banner ad', x + w / 2, y + h * 0.38, Math.min(h * 0.34, 16 * s), '#1d2126', 'center', w - 70 * s, true);
  text(ad.u, x + w / 2, y + h * 0.74, Math.min(h * 0.22, 11 * s), '#5b6570', 'center', w - 70 * s);
}
function drawNative(ad, s) {
  const [x, y, w, h] = toCanvas(ad.r);
  const pad = 8 * s;
  ui.fillStyle = '#ffffff';
  ui.fillRect(x, y, w, h);
  ui.strokeStyle = '#9aa3ad';
  ui.strokeRect(x + 0.5, y + 0.5, w - 1, h - 1);
  const iconSide = Math.min(56 * s, h / 4);
  const icon = pictureOf(ad.i);
  if (icon) ui.drawImage(icon.canvas, x + pad, y + pad, iconSide, iconSide);
  text(ad.h, x + 2 * pad + iconSide, y + pad + iconSide * 0.3, 14 * s, '#1d2126', 'left', w - 3 * pad - iconSide, true);
  text(`${ad.v}  ${'★'.repeat(Math.round(ad.st))}`, x + 2 * pad + iconSide, y + pad + iconSide * 0.75, 11 * s, '#5b6570', 'left', w - 3 * pad - iconSide);
  const image = pictureOf(ad.m);
  const imageTop = y + 2 * pad + iconSide;
  const buttonH = 30 * s;
  const bodyH = 3 * 11 * s * 1.3;
  const imageH = Math.max(0, h - (imageTop - y) - bodyH - buttonH - 3 * pad);
  if (image && imageH > 0) drawPicture(image, null, x + pad, imageTop, w - 2 * pad, imageH, 1, true, [1, 1, 1, 1]);
  wrapped(ad.b, x + pad, imageTop + imageH + pad + 6 * s, w - 2 * pad, 11 * s, '#2c333b', 3);
  ui.fillStyle = '#2e8b57';
  const bw = Math.min(w / 2, 120 * s);
  ui.fillRect(x + w - pad - bw, y + h - pad - buttonH, bw, buttonH);
  text(ad.a, x + w - pad - bw / 2, y + h - pad - buttonH / 2, 13 * s, '#ffffff', 'center', bw - 4, true);
  adBadge(x + w - 30 * s, y + 4 * s, s);
}
function drawFullScreen(ad, s) {
  const W = uiCanvas.width;
  const H = uiCanvas.height;
  const video = ad.k !== 'interstitial';
  ui.fillStyle = video ? '#000000' : '#23313f';
  ui.fillRect(0, 0, W, H);
  adBadge(10 * s, 10 * s, s);
  if (video) {
    ui.fillStyle = '#ffffff';
    ui.beginPath();
    ui.moveTo(W / 2 - 30 * s, H / 2 - 40 * s);
    ui.lineTo(W / 2 + 40 * s, H / 2);
    ui.lineTo(W / 2 - 30 * s, H / 2 + 40 * s);
    ui.fill();
  }
  text(ad.k === 'interstitial' ? 'Interstitial ad' : ad.k === 'video' ? 'Video ad' : 'Rewarded video ad',
       W / 2, video ? H / 2 + 80 * s : H / 2 - 20 * s, 34 * s, '#ffffff', 'center', W - 40, true);
  text(ad.u, W / 2, video ? H / 2 + 120 * s : H / 2 + 24 * s, 16 * s, '#c8d2dc', 'center', W - 40);
  if (ad.k === 'interstitial' && ad.x) {
    // The close button, in the top-right corner where a touch closes the ad.
    const side = ad.s * s;
    ui.fillStyle = 'rgba(255,255,255,0.15)';
    ui.fillRect(W - side, 0, side, side);
    ui.strokeStyle = '#ffffff';
    ui.lineWidth = 4 * s;
    ui.beginPath();
    ui.moveTo(W - side * 0.7, side * 0.3); ui.lineTo(W - side * 0.3, side * 0.7);
    ui.moveTo(W - side * 0.3, side * 0.3); ui.lineTo(W - side * 0.7, side * 0.7);
    ui.stroke();
  } else if (ad.k === 'interstitial') {
    text('the close button shows in a moment', W / 2, H / 2 + 60 * s, 13 * s, '#c8d2dc', 'center');
  }
}
function drawAds(state) {
  const s = uiCanvas.width / screen[0];
  for (const ad of state.ads) if (ad.r) (ad.k === 'native express' ? drawNative : drawBanner)(ad, s);
  for (const ad of state.ads) if (!ad.r) drawFullScreen(ad, s);
}

function show(state) {
  const f = state.frame;
  paused = state.paused;
  document.getElementById('pause').textContent = paused ? 'Resume' : 'Pause';
  document.getElementById('step').disabled = !paused;
  for (const line of state.transcript) {
    transcript.textContent += line + '\n';
  }
  if (state.transcript.length > 0) transcript.scrollTop = transcript.scrollHeight;
  transcriptLength = state.transcriptLength;
  if (!f) return;
  frame = f;
  screen = f.screen;
  layout();
  drawWorld(f);
  drawUi(f);
  drawAds(f);
  showKeys(f);
  status.textContent = `${f.scene}  frame ${f.n}  ${f.time.toFixed(2)} s  ${state.speed}×${paused ? '  paused' : ''}` +
    (state.inputHeld ? '  the recorded script plays: touches count once it ends' : '');
  window.furrowView = { frame: f, transcriptLength, paused, speed: state.speed, inputHeld: state.inputHeld };
}

async function poll() {
  try {
    const response = await fetch('/api/state?from=' + transcriptLength);
    if (response.ok) show(await response.json());
    requestAnimationFrame(poll);
  } catch (e) {
    status.textContent = 'the game has ended';
  }
}

async function post(path, body) {
  const response = await fetch(path, { method: 'POST', body: JSON.stringify(body) });
  return response.ok;
}

// Input: pointers are fingers, numbered in the order they went down.
const fingers = new Map(); // pointerId -> finger
function fingerFor(pointerId) {
  if (fingers.has(pointerId)) return fingers.get(pointerId);
  const used = new Set(fingers.values());
  for (let f = 0; f < 5; ++f) {
    if (!used.has(f)) { fingers.set(pointerId, f); return f; }
  }
  return null;
}
function gamePoint(event) {
  const box = uiCanvas.getBoundingClientRect();
  const x = (event.clientX - box.left) * screen[0] / box.width;
  const y = screen[1] - (event.clientY - box.top) * screen[1] / box.height;
  return [Math.round(Math.min(Math.max(x, 0), screen[0])), Math.round(Math.min(Math.max(y, 0), screen[1]))];
}
// Touches are sent one after another: two requests in flight at once may arrive out of order, and
// a release that overtakes its press would leave the finger down.
let touches = Promise.resolve();
function touch(kind, finger, point) {
  touches = touches.then(() => post('/api/input', { kind, finger, x: point[0], y: point[1] })).catch(() => false);
  return touches;
}
const lastDrag = new Map();
uiCanvas.addEventListener('pointerdown', (event) => {
  const finger = fingerFor(event.pointerId);
  if (finger === null) return;
  uiCanvas.setPointerCapture(event.pointerId);
  touch('press', finger, gamePoint(event));
});
uiCanvas.addEventListener('pointermove', (event) => {
  showHover(event);
  if (!fingers.has(event.pointerId)) return;
  const point = gamePoint(event);
  const last = lastDrag.get(event.pointerId);
  const now = performance.now();
  // One drag a frame or so: each touch the page sends takes a frame of the game.
  if (last && now - last.at < 50) return;
  if (last && last.point[0] === point[0] && last.point[1] === point[1]) return;
  lastDrag.set(event.pointerId, { at: now, point });
  touch('drag', fingers.get(event.pointerId), point);
});
function lift(event) {
  if (!fingers.has(event.pointerId)) return;
  const finger = fingers.get(event.pointerId);
  fingers.delete(event.pointerId);
  lastDrag.delete(event.pointerId);
  touch('release', finger, gamePoint(event));
}
uiCanvas.addEventListener('pointerup', lift);
uiCanvas.addEventListener('pointercancel', lift);
uiCanvas.addEventListener('pointerleave', () => { hover.style.display = 'none'; });

// Keys hold the on-screen controls as fingers do, through the same touches: every control a touch
// can press or hold gets keys while it is on screen (pedals and arrows the arrow keys and WASD,
// sticks IJKL and TFGH for their four directions, anything else a digit or a letter), listed in
// the legend. Each held control takes a finger of its own, 5 to 9.
const kAxisKeys = { 'Vertical +1': ['ArrowUp', 'KeyW'], 'Vertical -1': ['ArrowDown', 'KeyS'],
                    'Horizontal -1': ['ArrowLeft', 'KeyA'], 'Horizontal +1': ['ArrowRight', 'KeyD'] };
const kStickKeys = [['KeyI', 'KeyJ', 'KeyK', 'KeyL'], ['KeyT', 'KeyF', 'KeyG', 'KeyH']];
const kStickDirections = [[0, 1], [-1, 0], [0, -1], [1, 0]]; // up, left, down, right
const kOtherKeys = ['Digit1', 'Digit2', 'Digit3', 'Digit4', 'Digit5', 'Digit6', 'Digit7', 'Digit8', 'Digit9',
                    'Digit0', 'KeyQ', 'KeyE', 'KeyR', 'KeyY', 'KeyU', 'KeyO', 'KeyZ', 'KeyX', 'KeyC', 'KeyV',
                    'KeyB', 'KeyN', 'KeyM'];
const kKeyFingers = [5, 6, 7, 8, 9];
const bindings = new Map(); // control path -> [{ code, direction? }]
const keyBindings = new Map(); // code -> { path, direction? }
const holds = new Map(); // control path -> { finger, point, codes: Set, centre, range }
let legendText = '';

function keyName(code) {
  return { ArrowUp: '↑', ArrowDown: '↓', ArrowLeft: '←', ArrowRight: '→' }[code] || code.replace(/^(Key|Digit)/, '');
}
function centreOf(control) {
  return [Math.round(control.r[0] + control.r[2] / 2), Math.round(control.r[1] + control.r[3] / 2)];
}
// Keeps each control's keys while it stays on screen; a control that appears takes free keys.
function bindKeys(controls) {
  const present = new Set(controls.map((c) => c.p));
  for (const [path, keys] of bindings) {
    if (!present.has(path) && !holds.has(path)) {
      bindings.delete(path);
      for (const k of keys) keyBindings.delete(k.code);
    }
  }
  const free = (code) => !keyBindings.has(code);
  for (const control of controls) {
    if (bindings.has(control.p)) continue;
    let keys = [];
    if (control.k === 'stick') {
      const set = kStickKeys.find((codes) => codes.every(free));
      if (set) {
        keys = set.map((code, i) => ({ code, direction: kStickDirections[i] }))
          .filter((k) => (k.direction[0] !== 0 ? control.h : control.v));
      }
    } else if (control.k === 'axis' && kAxisKeys[control.d] && kAxisKeys[control.d].every(free)) {
      keys = kAxisKeys[control.d].map((code) => ({ code }));
    } else {
      const code = kOtherKeys.find(free);
      if (code) keys = [{ code }];
    }
    bindings.set(control.p, keys);
    for (const k of keys) keyBindings.set(k.code, { path: control.p, direction: k.direction });
  }
}
function showKeys(state) {
  bindKeys(state.controls || []);
  const rows = [];
  for (const control of state.controls || []) {
    const keys = bindings.get(control.p) || [];
    if (keys.length === 0) continue;
    const what = control.k === 'axis' ? `holds ${control.d}` : control.k === 'button' ? `holds ${control.d}`
      : control.k === 'stick' ? 'stick' : control.k === 'hold' ? 'hold' : control.k === 'toggle' ? 'toggle' : 'press';
    const name = control.l && control.l !== control.n ? `${control.n} “${control.l}”` : control.n;
    rows.push(`${keys.map((k) => keyName(k.code)).join(' ')}\t${name} (${what})${control.x ? ' – not interactable' : ''}`);
  }
  const next = rows.join('\n');
  if (next !== legendText) {
    legendText = next;
    document.getElementById('keys').textContent = next || 'no control on screen takes a touch now';
  }
}
function freeFinger() {
  const used = new Set([...holds.values()].map((h) => h.finger));
  return kKeyFingers.find((f) => !used.has(f)) ?? null;
}
// Where a stick's finger goes for the directions held: that far from its centre, within the screen.
function stickPoint(hold) {
  let dx = 0;
  let dy = 0;
  for (const code of hold.codes) {
    const d = keyBindings.get(code)?.direction;
    if (d) { dx += d[0]; dy += d[1]; }
  }
  const length = Math.hypot(dx, dy) || 1;
  const x = hold.centre[0] + (dx / length) * hold.range;
  const y = hold.centre[1] + (dy / length) * hold.range;
  return [Math.round(Math.min(Math.max(x, 0), screen[0])), Math.round(Math.min(Math.max(y, 0), screen[1]))];
}
window.addEventListener('keydown', (event) => {
  const bound = keyBindings.get(event.code);
  if (!bound || !frame) return;
  event.preventDefault();
  if (event.repeat) return;
  const control = (frame.controls || []).find((c) => c.p === bound.path);
  let hold = holds.get(bound.path);
  if (hold) {
    if (!bound.direction || hold.codes.has(event.code)) return;
    hold.codes.add(event.code);
    hold.point = stickPoint(hold);
    touch('drag', hold.finger, hold.point);
    return;
  }
  const finger = freeFinger();
  if (!control || finger === null) return;
  const centre = centreOf(control);
  hold = { finger, point: centre, codes: new Set([event.code]), centre, range: control.m || 0 };
  holds.set(bound.path, hold);
  touch('press', finger, centre);
  if (bound.direction) {
    hold.point = stickPoint(hold);
    touch('drag', finger, hold.point);
  }
});
function letGo(path, hold) {
  holds.delete(path);
  touch('release', hold.finger, hold.point);
}
window.addEventListener('keyup', (event) => {
  const bound = keyBindings.get(event.code);
  const hold = bound && holds.get(bound.path);
  if (!hold || !hold.codes.has(event.code)) return;
  event.preventDefault();
  hold.codes.delete(event.code);
  if (hold.codes.size === 0) {
    letGo(bound.path, hold);
  } else {
    hold.point = stickPoint(hold);
    touch('drag', hold.finger, hold.point);
  }
});
// A page that loses the keyboard lets every key go, so no control stays held.
window.addEventListener('blur', () => { for (const [path, hold] of holds) letGo(path, hold); });

// Names and tags on hover: the UI on top first, then the world under the pointer.
const raycaster = new THREE.Raycaster();
function showHover(event) {
  if (!frame) return;
  const point = gamePoint(event);
  let label = null;
  for (let i = frame.ui.length - 1; i >= 0 && !label; --i) {
    const g = frame.ui[i];
    if (point[0] >= g.r[0] && point[0] <= g.r[0] + g.r[2] && point[1] >= g.r[1] && point[1] <= g.r[1] + g.r[3]) {
      label = `${g.p}${g.g && g.g !== 'Untagged' ? '  [' + g.g + ']' : ''}`;
    }
  }
  if (!label) {
    const box = uiCanvas.getBoundingClientRect();
    const ndc = new THREE.Vector2(((event.clientX - box.left) / box.width) * 2 - 1,
                                  -((event.clientY - box.top) / box.height) * 2 + 1);
    raycaster.setFromCamera(ndc, camera);
    const hit = raycaster.intersectObjects([...meshes.values()], false)[0];
    if (hit) {
      const d = hit.object.userData;
      label = `${d.name}${d.tag && d.tag !== 'Untagged' ? '  [' + d.tag + ']' : ''}  ${d.path}`;
    }
  }
  if (!label) { hover.style.display = 'none'; return; }
  const box = uiCanvas.getBoundingClientRect();
  hover.textContent = label;
  hover.style.left = (event.clientX - box.left + 14) + 'px';
  hover.style.top = (event.clientY - box.top + 14) + 'px';
  hover.style.display = 'block';
}

document.getElementById('pause').addEventListener('click', () => post('/api/control', { pause: !paused }));
document.getElementById('step').addEventListener('click', () => post('/api/control', { step: true }));
document.getElementById('speed').addEventListener('change', (event) =>
  post('/api/control', { speed: Number(event.target.value) }));
document.getElementById('quit').addEventListener('click', () => post('/api/control', { quit: true }));

layout();
poll();
