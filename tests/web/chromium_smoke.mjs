// The browser build in headless Chromium, as a parent and child meet it: the page loads from
// 127.0.0.1 (served with the isolation headers threads need), the privacy consent is agreed
// to, Start leads to the map and chapter 2 opens, all by real mouse clicks through the
// DevTools protocol (over a pipe); the page is then reloaded and must still know the consent
// (the settings store kept in the browser). Screenshots of each step go to OUT_DIR.
//   node chromium_smoke.mjs WEB_DIR OUT_DIR
// Exits 77 (skipped) without a browser build or without chromium.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, writeFileSync, existsSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

const [webDir, outDir] = process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));
if (!existsSync(join(webDir, 'wandlight.js'))) {
  console.log(`skipped: no browser build in ${webDir} (scripts/build-web makes one)`);
  process.exit(77);
}
let chromium = 'chromium';
try { execFileSync('which', [chromium]); } catch {
  console.log('skipped: no chromium (apt-get install chromium)');
  process.exit(77);
}
mkdirSync(outDir, { recursive: true });

// Where the buttons are on a 1280 x 720 page (the game's layout at that size).
const AGREE = [486, 530], START = [693, 525], CHAPTER2 = [893, 220];
const children = [];
const fail = (why) => { console.log(`FAIL: ${why}`); children.forEach((c) => c.kill('SIGKILL')); process.exit(1); };
setTimeout(() => fail('took longer than 240 s'), 240000).unref();

// The server, on a free port.
const server = spawn(process.execPath, [join(here, '../../scripts/web/serve.mjs'), webDir, '0'],
                     { stdio: ['ignore', 'pipe', 'inherit'] });
children.push(server);
const address = await new Promise((resolve) => server.stdout.once('data', (d) => resolve(d.toString().trim())));

const profile = mkdtempSync(join(tmpdir(), 'wandlight-chromium-'));
const browser = spawn(chromium, [
  '--headless=new', '--no-sandbox', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
  '--window-size=1280,720', '--autoplay-policy=no-user-gesture-required', 'about:blank',
], { stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'] });
children.push(browser);

// The DevTools protocol: JSON messages ended by a NUL, to fd 3 and from fd 4.
let nextId = 1, buffer = '';
const pending = new Map(), listeners = [];
browser.stdio[4].on('data', (chunk) => {
  buffer += chunk.toString();
  let end;
  while ((end = buffer.indexOf('\0')) >= 0) {
    const message = JSON.parse(buffer.slice(0, end));
    buffer = buffer.slice(end + 1);
    if (message.id && pending.has(message.id)) {
      const { resolve, reject } = pending.get(message.id);
      pending.delete(message.id);
      message.error ? reject(new Error(JSON.stringify(message.error))) : resolve(message.result);
    } else if (message.method) {
      listeners.forEach((l) => l(message));
    }
  }
});
function send(method, params = {}, sessionId) {
  const id = nextId++;
  browser.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0');
  return new Promise((resolve, reject) => pending.set(id, { resolve, reject }));
}

const { targetInfos } = await send('Target.getTargets');
const page = targetInfos.find((t) => t.type === 'page');
const { sessionId } = await send('Target.attachToTarget', { targetId: page.targetId, flatten: true });
const call = (method, params) => send(method, params, sessionId);

const log = [];
listeners.push((m) => {
  if (m.sessionId !== sessionId) return;
  if (m.method === 'Runtime.consoleAPICalled')
    log.push(m.params.args.map((a) => a.value ?? a.description ?? '').join(' '));
  if (m.method === 'Runtime.exceptionThrown')
    log.push('exception: ' + JSON.stringify(m.params.exceptionDetails.exception?.description ?? m.params.exceptionDetails.text));
});
async function waitForLog(pattern, from, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const i = log.slice(from).findIndex((l) => pattern.test(l));
    if (i >= 0) return from + i + 1;
    await new Promise((r) => setTimeout(r, 100));
  }
  fail(`no log line ${pattern} within ${seconds} s; the page said:\n  ${log.slice(-30).join('\n  ')}`);
}
const pause = (s) => new Promise((r) => setTimeout(r, s * 1000));
async function click([x, y]) {
  await call('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
  await call('Input.dispatchMouseEvent', { type: 'mousePressed', x, y, button: 'left', clickCount: 1 });
  await pause(0.1);
  await call('Input.dispatchMouseEvent', { type: 'mouseReleased', x, y, button: 'left', clickCount: 1 });
}
// A finger's tap: the page gets touch events, which the game reads as a finger.
async function touch([x, y]) {
  await call('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
  await pause(0.1);
  await call('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}
async function shot(name) {
  const { data } = await call('Page.captureScreenshot', { format: 'png' });
  writeFileSync(join(outDir, `${name}.png`), Buffer.from(data, 'base64'));
}
const evaluate = async (expression) =>
  (await call('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true })).result.value;

await call('Page.enable');
await call('Runtime.enable');
// Two device pixels to a CSS pixel, as on a phone: the canvas draws at that ratio, and
// clicks (in CSS pixels) still land where they are meant.
await call('Emulation.setDeviceMetricsOverride', { width: 1280, height: 720, deviceScaleFactor: 2, mobile: false });
await call('Page.navigate', { url: address + 'index.html?args=--verbose' });

let at = await waitForLog(/Scene loaded: Start/, 0, 60);
if (!(await evaluate('self.crossOriginIsolated'))) fail('the page is not cross-origin isolated');
const canvas = await evaluate('[Module.canvas.width, Module.canvas.height]');
if (canvas[0] !== 2560 || canvas[1] !== 1440) fail(`the canvas draws ${canvas.join('x')} pixels, not 2560x1440`);
await pause(3);
await shot('1-start-consent');
await click(AGREE);
await pause(2);
await shot('2-start');
await click(START);
at = await waitForLog(/Scene loaded: Map/, at, 30);
await pause(3);
await shot('3-map');
await touch(CHAPTER2);
at = await waitForLog(/Scene loaded: Level2/, at, 30);
await pause(3);
await shot('4-chapter2');

// The store reaches the browser's storage after each write; a reload reads it back.
await pause(1);
const before = log.length;
await call('Page.reload');
await waitForLog(/Scene loaded: Start/, before, 60);
await pause(3);
await shot('5-start-after-reload');
const stored = await evaluate(`(() => {
  const dir = '/store/wandlight/';
  return Module.FS.readdir(dir).filter((f) => f.startsWith('settings.db'))
    .map((f) => new TextDecoder('latin1').decode(Module.FS.readFile(dir + f))).join('');
})()`);
if (!/LastLevel/.test(stored)) fail('after the reload the store does not hold LastLevel');

// A tab that is not shown pauses the game; shown again, it goes on.
const visibility = (hidden) => evaluate(`(() => {
  for (const [name, value] of [['hidden', ${hidden}], ['visibilityState', '${hidden ? 'hidden' : 'visible'}']])
    Object.defineProperty(document, name, { value, configurable: true });
  document.dispatchEvent(new Event('visibilitychange'));
})()`);
const shown = log.length;
await visibility(true);
at = await waitForLog(/Application: paused/, shown, 10);
await visibility(false);
await waitForLog(/Application: resumed/, at, 10);
const errors = log.filter((l) => /\[error\]|exception:/.test(l));
if (errors.length) fail(`the page logged errors:\n  ${errors.join('\n  ')}`);

const exited = new Promise((resolve) => browser.once('exit', resolve));
children.forEach((c) => c.kill('SIGKILL'));
await exited;
rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
console.log(`chromium: Start -> Map by clicks, chapter 2 by a touch, the store kept over a reload, paused while hidden; screenshots in ${outDir}`);
process.exit(0);
