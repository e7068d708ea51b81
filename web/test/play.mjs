// Plays the browser build in headless Chromium as a player would: on a phone (1080x2400,
// touch) from the intro through the menus into Level1, wins it with a swipe, reloads the page
// and finds the record and Level2 unlocked; on a desktop window to the main menu, on by mouse
// clicks into Level1, and wins it with a mouse drag; in Chinese, chosen in the settings panel;
// in a browser that refuses storage. Also times Level4's frames in wasm and the page's start-up.
//   node play.mjs BUILD_DIR [IMAGES_DIR]
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import puppeteer from "puppeteer-core";

const buildDir = path.resolve(process.argv[2] || "build-web");
const imagesDir = process.argv[3] ? path.resolve(process.argv[3]) : null;
const results = [];
const figures = {};

function check(name, ok, detail = "") {
  results.push({ name, ok });
  console.log(`${ok ? "PASS" : "FAIL"} ${name}${detail ? ": " + detail : ""}`);
}

// --- a static server on the loopback, as a web host would serve the page ------------------
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream" };
function serve(dir) {
  const server = http.createServer((req, res) => {
    const name = path.basename(decodeURIComponent(new URL(req.url, "http://x").pathname)) || "quillo.html";
    const file = path.join(dir, name);
    if (!fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
    const body = fs.readFileSync(file);
    const gzip = /\bgzip\b/.test(req.headers["accept-encoding"] || "");
    res.writeHead(200, { "Content-Type": types[path.extname(name)] || "application/octet-stream",
                         "Cache-Control": "no-store", ...(gzip ? { "Content-Encoding": "gzip" } : {}) });
    res.end(gzip ? zlib.gzipSync(body, { level: 6 }) : body);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// --- the system's Chromium, never a downloaded one ----------------------------------------
function findChromium() {
  for (const name of ["chromium", "chromium-browser"]) {
    try { return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim(); } catch { /* next */ }
  }
  return null;
}
async function launch(chromium, profile) {
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--autoplay-policy=user-gesture-required",
                `--user-data-dir=${profile}`];
  if (process.geteuid && process.geteuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: chromium, args, headless: true, userDataDir: profile,
                            protocolTimeout: 120000 });
}

// --- talking to the game ---------------------------------------------------------------------
const call = (page, fn, type, types = [], args = []) =>
  page.evaluate((fn, type, types, args) => (window.Module && Module.quilloRunning)
    ? Module.ccall(fn, type, types, args) : null, fn, type, types, args);
const scene = (page) => call(page, "quillo_scene", "string");
const setting = (page, key) => call(page, "quillo_setting", "string", ["string"], [key]);
async function worldToCss(page, x, y) {
  return { x: await call(page, "quillo_world_to_css_x", "number", ["number", "number"], [x, y]),
           y: await call(page, "quillo_world_to_css_y", "number", ["number", "number"], [x, y]) };
}
// The interface's own units: 720 x 1280 fitted into the canvas (a phone taller than that gets
// a taller virtual height), origin at its centre, y up.
async function uiToCss(page, x, y) {
  const { w, h } = await page.evaluate(() => ({ w: innerWidth, h: innerHeight }));
  const s = Math.min(h / 1280, w / 720);
  return { x: w / 2 + s * x, y: h / 2 - s * y };
}
async function waitFor(what, test, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > until) throw new Error(`timed out after ${seconds} s waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}
const waitScene = (page, name, seconds = 20) =>
  waitFor(`scene ${name}`, async () => (await scene(page)) === name, seconds);
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// Fingers through the DevTools protocol, as the phone's touch screen sends them.
// One protocol session per page: the browser keeps the fingers down per session.
const sessions = new WeakMap();
async function touch(page, type, points) {
  if (!sessions.has(page)) sessions.set(page, await page.createCDPSession());
  await sessions.get(page).send("Input.dispatchTouchEvent",
                                { type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: i })) });
}
async function tap(page, at, mouse) {
  if (mouse) { await page.mouse.click(at.x, at.y, { delay: 50 }); return; }
  await touch(page, "touchStart", [at]);
  await pause(50);
  await touch(page, "touchEnd", []);
}
async function swipe(page, from, to, steps, mouse) {
  if (mouse) await page.mouse.move(from.x, from.y), await page.mouse.down();
  else await touch(page, "touchStart", [from]);
  for (let i = 1; i <= steps; ++i) {
    await pause(50);
    const at = { x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps };
    if (mouse) await page.mouse.move(at.x, at.y); else await touch(page, "touchMove", [at]);
  }
  await pause(50);
  if (mouse) await page.mouse.up(); else await touch(page, "touchEnd", []);
}

const kPlay = [0, 130], kWorld1 = [0, 40], kLevelItem1 = [-255, 206];
const kSettings = [-252, -540], kSetChinese = [190, -204];  // the main menu's button, the panel's CHI

async function openPage(browser, viewport, log) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push("page error: " + e.message));
  return page;
}

// From the intro (or the main menu) to Level1's first frame, by taps where a player taps.
// Resolves with the time the main menu was reached.
async function toLevel1(page, mouse, fromMainMenu = false) {
  let atMainMenu = Date.now();
  if (!fromMainMenu) {
    await waitScene(page, "Intro", 60);
    await pause(400);
    await tap(page, await uiToCss(page, 0, 0), mouse);  // a tap skips the intro
    await waitScene(page, "mainMenu");
    atMainMenu = Date.now();
  }
  await pause(1200);
  await tap(page, await uiToCss(page, ...kPlay), mouse);
  await waitScene(page, "worldSelection");
  await pause(1200);
  await tap(page, await uiToCss(page, ...kWorld1), mouse);
  await waitScene(page, "QuilloLevels");
  await pause(1200);
  await tap(page, await uiToCss(page, ...kLevelItem1), mouse);
  await waitScene(page, "Level1");
  return atMainMenu;
}

// Swipes (or drags with the mouse) the chain down, as the tutorial shows, and waits for the
// record and the unlock in the store.
async function winLevel1(page, mouse) {
  await swipe(page, await worldToCss(page, 0, 2.2), await worldToCss(page, 0, 1.2), 8, mouse);
  const won = await waitFor("Level1's record", async () => {
    const next = await setting(page, "Quillo_2");
    return next && next.startsWith("P1:0;") ? next : null;
  }, 40).catch(() => null);
  return { won, record: await setting(page, "Quillo_1") };
}

async function shoot(page, name) {
  if (imagesDir) await page.screenshot({ path: path.join(imagesDir, name) });
}

async function phone(browser, base) {
  const log = [];
  const page = await openPage(browser, { width: 360, height: 800, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, log);
  const t0 = Date.now();
  await page.goto(base, { waitUntil: "load" });
  await waitScene(page, "Intro", 60);
  figures.phoneSecondsToIntro = (Date.now() - t0) / 1000;
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check("phone: the canvas has the phone's pixels", canvas[0] === 1080 && canvas[1] === 2400, canvas.join("x"));
  await shoot(page, "web-phone-intro.png");

  // The player taps the intro 0.4 s after its first frame.
  figures.phoneSecondsToMainMenuTapped = (await toLevel1(page, false) - t0) / 1000;
  await pause(1500);  // the shutter opens, the tutorial starts
  await shoot(page, "web-phone-level1.png");
  const { won, record } = await winLevel1(page, false);
  check("phone: a swipe wins Level1 and unlocks Level2", !!won && /;P2:\d+;/.test(record || ""), `${record} / ${won}`);
  await pause(2500);
  await shoot(page, "web-phone-won.png");
  await waitFor("the saves to reach IndexedDB", () => page.evaluate(() => Module.quilloSaved() && Module.quilloSyncs > 0), 10)
    .catch(() => null);

  await page.reload({ waitUntil: "load" });
  await waitScene(page, "Intro", 60);
  const recordAfter = await setting(page, "Quillo_1"), nextAfter = await setting(page, "Quillo_2");
  check("phone: the record and the unlock survive a reload", recordAfter === record && nextAfter === won,
        `${recordAfter} / ${nextAfter}`);
  await page.close();

  // A new tab of the same browser: the saves are the browser's, not the tab's.
  const again = await openPage(browser, { width: 360, height: 800, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, log);
  await again.goto(base, { waitUntil: "load" });
  await waitScene(again, "Intro", 60);
  await tap(again, await uiToCss(again, 0, 0), false);
  await waitScene(again, "mainMenu");
  await pause(1200);
  await tap(again, await uiToCss(again, ...kPlay), false);
  await waitScene(again, "worldSelection");
  await pause(1200);
  await tap(again, await uiToCss(again, ...kWorld1), false);
  await waitScene(again, "QuilloLevels");
  await pause(1500);
  check("phone: a new tab finds Level2 unlocked", (await setting(again, "Quillo_2")) === won);
  await shoot(again, "web-phone-levels.png");
  await again.close();
  const errors = log.filter((l) => /error/i.test(l) && !/favicon/.test(l));
  check("phone: no errors on the console", errors.length === 0, errors.slice(0, 3).join(" | "));
}

async function desktop(browser, base) {
  const log = [];
  const context = await browser.createBrowserContext();  // storage of its own
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  page.on("console", (m) => log.push(m.text()));
  const t0 = Date.now();
  await page.goto(base, { waitUntil: "load" });
  await waitScene(page, "Intro", 60);
  figures.desktopSecondsToIntro = (Date.now() - t0) / 1000;
  await waitScene(page, "mainMenu", 20);  // untouched, the intro hands over by itself
  figures.desktopSecondsToMainMenu = (Date.now() - t0) / 1000;
  await pause(1200);
  await shoot(page, "web-desktop-menu.png");
  const reached = await toLevel1(page, true, true).then(() => true, () => false);
  check("desktop: mouse clicks lead from the main menu to Level1", reached);
  if (reached) {
    await pause(1500);
    const { won, record } = await winLevel1(page, true);
    check("desktop: a mouse drag wins Level1 and unlocks Level2", !!won && /;P2:\d+;/.test(record || ""),
          `${record} / ${won}`);
    await pause(2500);
    await shoot(page, "web-desktop-won.png");
  }
  figures.desktopFramesPerSecond = await page.evaluate(() => new Promise((done) => {
    let n = 0; const t0 = performance.now();
    const tick = () => (performance.now() - t0 < 1000 ? (++n, requestAnimationFrame(tick)) : done(n));
    requestAnimationFrame(tick);
  }));

  // Five runs of the same 600 frames: the first ones run before the browser has finished
  // optimising the wasm code, and the machine's load moves single figures a lot.
  figures.wasmLevel4MicrosecondsPerFrame = [];
  for (let i = 0; i < 5; ++i)
    figures.wasmLevel4MicrosecondsPerFrame.push(
      await call(page, "quillo_time_frames", "number", ["string", "number"], ["Level4", 600]));
  check("desktop: Level4's frames can be timed", figures.wasmLevel4MicrosecondsPerFrame.every((t) => t > 0),
        figures.wasmLevel4MicrosecondsPerFrame.map((t) => t.toFixed(0)).join(", ") + " µs");
  await context.close();
}

// A player who reads Chinese: the settings panel's language button, then the panel in the
// page's cut CJK font, and the choice kept across a reload.
async function chinese(browser, base) {
  const log = [];
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 360, height: 800, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push("page error: " + e.message));
  await page.goto(base, { waitUntil: "load" });
  await waitScene(page, "Intro", 60);
  await pause(400);
  await tap(page, await uiToCss(page, 0, 0), false);
  await waitScene(page, "mainMenu");
  await pause(1200);
  await tap(page, await uiToCss(page, ...kSettings), false);
  await pause(1200);
  await tap(page, await uiToCss(page, ...kSetChinese), false);
  const chosen = await waitFor("the language in the store", async () => (await setting(page, "Language")) === "CHI", 10)
    .catch(() => false);
  check("Chinese: the settings panel's button stores the language", chosen, await setting(page, "Language"));
  await pause(800);
  await shoot(page, "web-phone-chinese.png");
  await waitFor("the saves to reach IndexedDB", () => page.evaluate(() => Module.quilloSaved() && Module.quilloSyncs > 0), 10)
    .catch(() => null);
  await page.reload({ waitUntil: "load" });
  await waitScene(page, "Intro", 60);
  check("Chinese: the language survives a reload", (await setting(page, "Language")) === "CHI");
  const errors = log.filter((l) => /error|no font/i.test(l) && !/favicon/.test(l));
  check("Chinese: every text has its font (no errors on the console)", errors.length === 0, errors.slice(0, 3).join(" | "));
  await context.close();
}

async function refusedStorage(browser, base) {
  const log = [];
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 360, height: 800, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  page.on("console", (m) => log.push(m.text()));
  // As in a browser whose settings refuse sites any storage.
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, "indexedDB", { get() { throw new DOMException("refused", "SecurityError"); } });
  });
  await page.goto(base, { waitUntil: "load" });
  const reached = await waitScene(page, "mainMenu", 60).then(() => true, () => false);
  const said = log.filter((l) => l.includes("keeps no saved games")).length;
  const notice = await page.evaluate(() => document.getElementById("notice").textContent);
  check("refused storage: the game plays on with one message", reached && said === 1 && /not be saved/.test(notice),
        `menu ${reached}, ${said} message(s), notice "${notice}"`);
  await context.close();
}

function downloadSizes() {
  for (const f of ["quillo.html", "quillo.js", "quillo.wasm", "quillo.data"]) {
    const body = fs.readFileSync(path.join(buildDir, f));
    figures[f] = { bytes: body.length, gzip: zlib.gzipSync(body, { level: 6 }).length,
                   brotli: zlib.brotliCompressSync(body).length };
  }
}

const chromium = findChromium();
if (!chromium) {
  console.log("SKIP: no chromium on PATH (scripts/web --test installs Debian's)");
  process.exit(0);
}
const server = await serve(buildDir);
const base = `http://127.0.0.1:${server.address().port}/quillo.html`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "quillo-chromium-"));
const browser = await launch(chromium, profile);
try {
  for (const part of [phone, desktop, chinese, refusedStorage]) {
    try { await part(browser, base); } catch (e) { check(part.name, false, e.message); }
  }
  downloadSizes();
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log("figures: " + JSON.stringify(figures));
const failed = results.filter((r) => !r.ok).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
