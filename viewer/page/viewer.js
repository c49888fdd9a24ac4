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
    mesh.material.transparent = m.c[3] < 1;
    mesh.material.opacity = m.c[3];
    mesh.userData = { name: m.n, tag: m.g, path: m.p };
  }
  for (const [key, mesh] of meshes) {
    if (!seen.has(key)) {
      scene.remove(mesh);
      mesh.material.dispose();
      meshes.delete(key);
    }
  }
  if (state.camera) {
    const m = new THREE.Matrix4().fromArray(state.camera.x);
    m.decompose(camera.position, camera.quaternion, new THREE.Vector3());
    camera.fov = state.camera.fov;
    camera.near = state.camera.near;
    camera.far = state.camera.far;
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

function drawUi(state) {
  ui.clearRect(0, 0, uiCanvas.width, uiCanvas.height);
  const s = uiCanvas.width / screen[0];
  for (const g of state.ui) {
    // Layers of a negative order are backdrops behind the world, which the camera's sky covers.
    if (g.o < 0 && state.camera) continue;
    const [x, y, w, h] = toCanvas(g.r);
    if (g.k === 'i') {
      ui.fillStyle = colourOf(g.c);
      ui.fillRect(x, y, w * g.f, h);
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

// A full-screen ad takes every touch until it closes, as on a phone.
function drawCover(state) {
  if (!state.covered) return;
  ui.fillStyle = 'rgba(10,10,20,0.8)';
  ui.fillRect(0, 0, uiCanvas.width, uiCanvas.height);
  ui.fillStyle = '#fff';
  ui.font = '20px sans-serif';
  ui.textAlign = 'center';
  ui.fillText('Full-screen ad: it takes every touch until it closes', uiCanvas.width / 2, uiCanvas.height / 2);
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
  drawCover(f);
  status.textContent = `${f.scene}  frame ${f.n}  ${f.time.toFixed(2)} s  ${state.speed}×${paused ? '  paused' : ''}`;
  window.furrowView = { frame: f, transcriptLength, paused, speed: state.speed };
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

// Keys hold the on-screen controls of that name, each by a finger of its own.
const keyControls = { ArrowUp: 'Gas', KeyW: 'Gas', ArrowDown: 'Brake', KeyS: 'Brake',
                      ArrowLeft: 'Left', KeyA: 'Left', ArrowRight: 'Right', KeyD: 'Right' };
const controlFingers = { Gas: 5, Brake: 6, Left: 7, Right: 8 };
const heldKeys = new Map(); // control -> point
function controlCentre(name) {
  if (!frame) return null;
  for (let i = frame.ui.length - 1; i >= 0; --i) {
    const g = frame.ui[i];
    if (g.k === 'i' && g.n === name) return [Math.round(g.r[0] + g.r[2] / 2), Math.round(g.r[1] + g.r[3] / 2)];
  }
  return null;
}
window.addEventListener('keydown', (event) => {
  const control = keyControls[event.code];
  if (!control || event.repeat || heldKeys.has(control)) return;
  const point = controlCentre(control);
  if (!point) return;
  event.preventDefault();
  heldKeys.set(control, point);
  touch('press', controlFingers[control], point);
});
window.addEventListener('keyup', (event) => {
  const control = keyControls[event.code];
  if (!control || !heldKeys.has(control)) return;
  event.preventDefault();
  touch('release', controlFingers[control], heldKeys.get(control));
  heldKeys.delete(control);
});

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
