// Plays a run of the web page in headless Firefox, driven through WebDriver BiDi (which
// Firefox speaks itself): trusted pointer and key actions, as from a pupil's hands.
//   node firefox_run.mjs FIREFOX PROFILE URL PLAN
// PLAN is JSON: a list of steps, each { click: [x, y] } (a canvas pixel), { type: "Lea" }
// or { key: "Enter" }; the program is waited for after each. Prints one JSON line: whether
// the run ended, the results log as the page keeps it (hexadecimal), the page's messages
// and every error the console showed.
import { spawn } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import http from 'node:http';

const [firefox, profile, url, planText] = process.argv.slice(2);
const plan = JSON.parse(planText);
const errors = [];

function startFirefox() {
  const child = spawn(firefox, ['--headless', '--no-remote', '--profile', profile, '--remote-debugging-port=0',
                                '--width=1280', '--height=1024', 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'] });
  return new Promise((resolve, reject) => {
    let seen = '';
    const timer = setTimeout(() => reject(new Error('Firefox did not open its BiDi port')), 60000);
    child.stderr.on('data', (chunk) => {
      seen += chunk;
      const found = /WebDriver BiDi listening on (ws:\/\/\S+)/.exec(seen);
      if (found) {
        clearTimeout(timer);
        resolve({ child, address: found[1] });
      }
    });
    child.on('exit', () => reject(new Error('Firefox ended: ' + seen.slice(-500))));
  });
}

// A WebSocket client of its own, text frames only, as BiDi needs: Debian's node has none.
function openSocket(address, onText) {
  return new Promise((resolve, reject) => {
    const request = http.get(address.replace(/^ws:/, 'http:'), {
      headers: { Connection: 'Upgrade', Upgrade: 'websocket', 'Sec-WebSocket-Version': '13',
                 'Sec-WebSocket-Key': randomBytes(16).toString('base64') } });
    request.on('error', reject);
    request.on('response', () => reject(new Error('no WebSocket at ' + address)));
    request.on('upgrade', (response, socket) => {
      let buffer = Buffer.alloc(0);
      socket.on('data', (chunk) => {
        buffer = Buffer.concat([buffer, chunk]);
        for (;;) {
          if (buffer.length < 2) return;
          let length = buffer[1] & 127, at = 2;
          if (length === 126) { if (buffer.length < 4) return; length = buffer.readUInt16BE(2); at = 4; }
          if (length === 127) { if (buffer.length < 10) return; length = Number(buffer.readBigUInt64BE(2)); at = 10; }
          if (buffer.length < at + length) return;
          if ((buffer[0] & 15) === 1) onText(buffer.subarray(at, at + length).toString('utf8'));
          buffer = buffer.subarray(at + length);
        }
      });
      resolve((text) => {
        const payload = Buffer.from(text, 'utf8'), mask = randomBytes(4);
        const head = payload.length < 126 ? Buffer.from([0x81, 0x80 | payload.length])
          : payload.length < 65536 ? Buffer.from([0x81, 0x80 | 126, payload.length >> 8, payload.length & 255])
          : Buffer.concat([Buffer.from([0x81, 0x80 | 127]), (() => { const b = Buffer.alloc(8); b.writeBigUInt64BE(BigInt(payload.length)); return b; })()]);
        for (let i = 0; i < payload.length; i++) payload[i] ^= mask[i & 3];
        socket.write(Buffer.concat([head, mask, payload]));
      });
    });
  });
}

async function connect(address) {
  const waiting = new Map();
  let nextId = 1;
  const write = await openSocket(address + '/session', (text) => {
    const data = JSON.parse(text);
    if (data.id !== undefined && waiting.has(data.id)) {
      const { resolve, reject } = waiting.get(data.id);
      waiting.delete(data.id);
      if (data.type === 'error') reject(new Error(data.error + ': ' + data.message));
      else resolve(data.result);
    } else if (data.method === 'log.entryAdded' && data.params.level === 'error') {
      errors.push(data.params.text);
    }
  });
  return (method, params) => new Promise((resolve, reject) => {
    const id = nextId++;
    waiting.set(id, { resolve, reject });
    write(JSON.stringify({ id, method, params }));
  });
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function main() {
  const { child, address } = await startFirefox();
  try {
    const send = await connect(address);
    await send('session.new', { capabilities: {} });
    await send('session.subscribe', { events: ['log.entryAdded'] });
    const context = (await send('browsingContext.getTree', {})).contexts[0].context;
    const evaluate = async (expression) => {
      const r = await send('script.evaluate', { expression, target: { context }, awaitPromise: true });
      return r.type === 'success' ? r.result.value : undefined;
    };
    const waitIdle = async () => {
      for (let waited = 0; waited < 30000; waited += 20) {
        const s = await evaluate('JSON.stringify(typeof TavPage === "object" ? TavPage.state() : {})');
        const state = s ? JSON.parse(s) : {};
        if (state.ended || (state.started && state.waiting && state.queued === 0)) return;
        await pause(20);
      }
      throw new Error('the program never waited for the pupil: ' + await evaluate('document.getElementById("message").textContent'));
    };
    const click = async ([x, y]) => {
      const box = JSON.parse(await evaluate('JSON.stringify(document.getElementById("ecran").getBoundingClientRect())'));
      const px = Math.round(box.left + (x + 0.5) * box.width / 640), py = Math.round(box.top + (y + 0.5) * box.height / 480);
      await send('input.performActions', { context, actions: [{ type: 'pointer', id: 'souris', parameters: { pointerType: 'mouse' },
        actions: [{ type: 'pointerMove', x: px, y: py }, { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }] }] });
    };
    const keys = async (values) => {
      const actions = [];
      for (const value of values) actions.push({ type: 'keyDown', value }, { type: 'keyUp', value });
      await send('input.performActions', { context, actions: [{ type: 'key', id: 'clavier', actions }] });
    };
    await send('browsingContext.navigate', { context, url, wait: 'complete' });
    await waitIdle();
    for (const step of plan) {
      if (step.click) await click(step.click);
      if (step.type) for (const c of step.type) { await keys([c]); await waitIdle(); }
      if (step.key === 'Enter') await keys(['\uE007']);
      await waitIdle();
    }
    await pause(500);  // an error thrown at the end has time to reach the console
    const ended = await evaluate('TavPage.state().ended');
    const log = await evaluate('Module.tavStorage.logBytes().then(b => Array.from(b, c => (c + 256).toString(16).slice(1)).join(""))');
    const message = await evaluate('document.getElementById("message").textContent');
    console.log(JSON.stringify({ ended, log, message, errors }));
    await send('browser.close', {}).catch(() => {});
  } finally {
    setTimeout(() => child.kill('SIGKILL'), 5000).unref();
  }
}

main().then(() => process.exit(0), (error) => {
  console.log(JSON.stringify({ failed: String(error), errors }));
  process.exit(1);
});
