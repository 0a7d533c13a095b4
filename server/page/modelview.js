// SPDX-License-Identifier: GPL-2.0-or-later
// The 3D view: the glTF model of the configuration, lit, framed, orbited and zoomed with
// three.js (Debian's libjs-three, served by the program under /three/).
import * as THREE from "/three/build/three.module.js";
import { GLTFLoader } from "/three/examples/jsm/loaders/GLTFLoader.js";
import { OrbitControls } from "/three/examples/jsm/controls/OrbitControls.js";

export async function startView(canvas, caption) {
  // preserveDrawingBuffer keeps the last frame readable, for a screenshot or a pixel check.
  const renderer = new THREE.WebGLRenderer({ canvas, antialias: true, preserveDrawingBuffer: true });
  renderer.setPixelRatio(window.devicePixelRatio || 1);
  renderer.setSize(canvas.clientWidth, canvas.clientHeight, false);
  renderer.setClearColor(0xeef1f4);
  const scene = new THREE.Scene();
  scene.add(new THREE.HemisphereLight(0xffffff, 0x445566, 0.9));
  const sun = new THREE.DirectionalLight(0xffffff, 0.8);
  sun.position.set(1, 2, 3);
  scene.add(sun);
  const camera = new THREE.PerspectiveCamera(35, canvas.clientWidth / canvas.clientHeight, 0.001, 100);
  const controls = new OrbitControls(camera, canvas);
  controls.addEventListener("change", () => renderer.render(scene, camera));
  // From the keyboard, the canvas focused: the arrows pan (OrbitControls), Shift and the arrows
  // orbit, + and - zoom.
  canvas.addEventListener("keydown", (event) => {
    const offset = camera.position.clone().sub(controls.target);
    const spherical = new THREE.Spherical().setFromVector3(offset);
    const step = Math.PI / 24;
    if (event.shiftKey && event.key.startsWith("Arrow")) {
      if (event.key === "ArrowLeft") spherical.theta -= step;
      if (event.key === "ArrowRight") spherical.theta += step;
      if (event.key === "ArrowUp") spherical.phi = Math.max(0.05, spherical.phi - step);
      if (event.key === "ArrowDown") spherical.phi = Math.min(Math.PI - 0.05, spherical.phi + step);
      event.stopImmediatePropagation();
    } else if (event.key === "+" || event.key === "=") {
      spherical.radius /= 1.2;
    } else if (event.key === "-") {
      spherical.radius *= 1.2;
    } else {
      return;
    }
    event.preventDefault();
    camera.position.copy(controls.target).add(offset.setFromSpherical(spherical));
    controls.update();
  }, true);
  const loader = new GLTFLoader();
  let shown = null;
  let framedFor = "";
  renderer.render(scene, camera);  // the empty view's background, until a model comes

  function frame(object, size) {
    const box = new THREE.Box3().setFromObject(object);
    const centre = box.getCenter(new THREE.Vector3());
    const radius = box.getSize(new THREE.Vector3()).length() / 2 || 0.1;
    controls.target.copy(centre);
    // Framed again only when the size changes, so that the user's view stays.
    if (framedFor !== size) {
      // Far enough that the sphere round the model fills the view with a margin.
      const distance = (1.4 * radius) / Math.sin((camera.fov * Math.PI) / 360);
      const direction = new THREE.Vector3(1.6, 1.0, 2.2).normalize();
      camera.position.copy(centre).addScaledVector(direction, distance);
      camera.near = radius / 100;
      camera.far = radius * 100;
      camera.updateProjectionMatrix();
      framedFor = size;
    }
    controls.update();
  }

  return {
    async show(url, signal) {
      const response = await fetch(url, { signal });
      if (!response.ok) {
        caption.textContent = response.status === 404 ? "No 3D model in this build" : "No 3D model: " + (await response.json()).error;
        return;
      }
      const bytes = await response.arrayBuffer();
      loader.parse(bytes, "", (gltf) => {
        if (signal.aborted) return;
        if (shown) scene.remove(shown);
        shown = gltf.scene;
        shown.updateMatrixWorld(true);  // the nuts' placements, before the box is measured
        // Bare metal looks black without a scene to reflect: the steel is shown as a satin
        // surface that the lights alone can show.
        shown.traverse((node) => {
          if (node.material && node.material.metalness !== undefined) {
            node.material.metalness = Math.min(node.material.metalness, 0.3);
            node.material.roughness = Math.max(node.material.roughness, 0.5);
          }
        });
        scene.add(shown);
        frame(shown, new URL(url, location.href).searchParams.get("size"));
        renderer.render(scene, camera);
        canvas.dataset.model = new URL(url, location.href).search;
      }, (error) => {
        caption.textContent = "The 3D model cannot be read: " + error.message;
      });
    },
  };
}
