// SPDX-License-Identifier: GPL-2.0-or-later
// Writes .glb models with the real boltdraw and reads them back as a web viewer would: the
// Khronos glTF validator must report no errors, the nodes carry the assembly's names, and the
// bounds are the stud's and the nut's in metres with +Y up.
// node check_glb.mjs BOLTDRAW DATA_DIR VALIDATOR_DIR
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const [boltdraw, dataDir, validatorDir] = process.argv.slice(2);
const require = createRequire(join(validatorDir, 'package.json'));
const validator = require('gltf-validator');

// size, length, nuts, thread; d, s of the size (e = 2 s / sqrt 3)
const cases = [
  { size: 'M12', length: 60, nuts: 1, thread: 'plain', d: 12, s: 18 },
  { size: 'M20', length: 140, nuts: 2, thread: 'plain', d: 20, s: 30 },
  { size: 'M20', length: 140, nuts: 2, thread: 'modelled', d: 20, s: 30 },
  { size: 'M36', length: 200, nuts: 0, thread: 'modelled', d: 36, s: 55 },
  { size: 'M48', length: 300, nuts: 1, thread: 'plain', d: 48, s: 75 },
];

function multiply(a, b) {
  const out = new Array(16).fill(0);
  for (let c = 0; c < 4; ++c)
    for (let r = 0; r < 4; ++r)
      for (let k = 0; k < 4; ++k) out[c * 4 + r] += a[k * 4 + r] * b[c * 4 + k];
  return out;
}

// The node's own matrix, column-major, from its matrix or its translation, rotation and scale.
function localMatrix(node) {
  if (node.matrix) return node.matrix;
  const [tx, ty, tz] = node.translation ?? [0, 0, 0];
  const [x, y, z, w] = node.rotation ?? [0, 0, 0, 1];
  const [sx, sy, sz] = node.scale ?? [1, 1, 1];
  return [
    (1 - 2 * (y * y + z * z)) * sx, 2 * (x * y + z * w) * sx, 2 * (x * z - y * w) * sx, 0,
    2 * (x * y - z * w) * sy, (1 - 2 * (x * x + z * z)) * sy, 2 * (y * z + x * w) * sy, 0,
    2 * (x * z + y * w) * sz, 2 * (y * z - x * w) * sz, (1 - 2 * (x * x + y * y)) * sz, 0,
    tx, ty, tz, 1,
  ];
}

function readJson(bytes) {
  const length = bytes.readUInt32LE(12);
  return JSON.parse(bytes.subarray(20, 20 + length).toString('utf8'));
}

// Every node's name, and the world bounds of every mesh's positions.
function walk(gltf) {
  const names = [];
  const min = [Infinity, Infinity, Infinity];
  const max = [-Infinity, -Infinity, -Infinity];
  const visit = (index, parent) => {
    const node = gltf.nodes[index];
    if (node.name) names.push(node.name);
    const world = multiply(parent, localMatrix(node));
    if (node.mesh !== undefined) {
      for (const primitive of gltf.meshes[node.mesh].primitives) {
        const accessor = gltf.accessors[primitive.attributes.POSITION];
        for (let corner = 0; corner < 8; ++corner) {
          const p = [0, 1, 2].map((i) => ((corner >> i) & 1 ? accessor.max[i] : accessor.min[i]));
          for (let i = 0; i < 3; ++i) {
            const v = world[i] * p[0] + world[4 + i] * p[1] + world[8 + i] * p[2] + world[12 + i];
            min[i] = Math.min(min[i], v);
            max[i] = Math.max(max[i], v);
          }
        }
      }
    }
    for (const child of node.children ?? []) visit(child, world);
  };
  const identity = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1];
  for (const root of gltf.scenes[gltf.scene ?? 0].nodes) visit(root, identity);
  return { names, min, max };
}

function near(actual, expected, what, failures) {
  if (Math.abs(actual - expected) > 1e-5) failures.push(`${what} is ${actual}, not ${expected}`);
}

const scratch = mkdtempSync(join(tmpdir(), 'boltdraw-glb-'));
let failed = 0;
try {
  for (const c of cases) {
    const label = `${c.size} x ${c.length}, ${c.nuts} nuts, ${c.thread}`;
    const out = join(scratch, 'model.glb');
    execFileSync(boltdraw, ['--model', `${c.size}x${c.length}`, '--nuts', `${c.nuts}`,
                            '--thread', c.thread, out], { cwd: dataDir });
    const bytes = readFileSync(out);
    const report = await validator.validateBytes(new Uint8Array(bytes));
    const failures = [];
    for (const m of report.issues.messages.filter((m) => m.severity === 0))
      failures.push(`validator: ${m.code} ${m.message} at ${m.pointer}`);
    const { names, min, max } = walk(readJson(bytes));
    const expected = [`Stud bolt DIN 2509 ${c.size} \u00D7 ${c.length}`, 'stud'];
    if (c.nuts > 0) expected[0] += ` with ${c.nuts} \u00D7 ISO 4032 ${c.size}`;
    for (let i = 1; i <= c.nuts; ++i) expected.push(`nut ${i}`);
    for (const name of expected)
      if (!names.includes(name)) failures.push(`no node "${name}" among ${JSON.stringify(names)}`);
    // Metres, +Y up: the stud along Y from 0, the nut's flats across X, its corners across Z.
    const halfX = (c.nuts > 0 ? c.s : c.d) / 2000;
    const halfZ = (c.nuts > 0 ? c.s / Math.sqrt(3) : c.d / 2) / 1000;
    near(min[1], 0, 'the lowest Y', failures);
    near(max[1], c.length / 1000, 'the highest Y', failures);
    near(max[0] - min[0], 2 * halfX, 'the width across X', failures);
    near(max[2] - min[2], 2 * halfZ, 'the width across Z', failures);
    console.log(`${failures.length ? 'FAIL' : 'ok'} ${label}: ${report.issues.numErrors} errors, ` +
                `${report.issues.numWarnings} warnings, ${bytes.length} bytes`);
    for (const f of failures) console.log(`  ${f}`);
    if (failures.length) ++failed;
  }
} finally {
  rmSync(scratch, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
