// The web remote: the matrix live from /api/live, and the controls as requests to /api/.
'use strict';

const side = 16;
const canvas = document.getElementById('matrix');
const paint = canvas.getContext('2d');
const statusLine = document.getElementById('status');
const errorLine = document.getElementById('error');
let token = sessionStorage.getItem('glintboard-token') || '';
let socket = null;
let framesSeen = 0;

function draw(words) {
  const dot = canvas.width / side;
  paint.fillStyle = '#000';
  paint.fillRect(0, 0, canvas.width, canvas.height);
  for (let row = 0; row < side; row++) {
    const word = (words[2 * row] << 8) | words[2 * row + 1];
    for (let column = 0; column < side; column++) {
      const lit = (word >> (side - 1 - column)) & 1;
      paint.fillStyle = lit ? '#ff2828' : '#460c0c';
      paint.beginPath();
      paint.arc((column + 0.5) * dot, (row + 0.5) * dot, dot * 0.4, 0, 2 * Math.PI);
      paint.fill();
    }
  }
  framesSeen++;
  canvas.dataset.frames = String(framesSeen);
}

function show(state) {
  const what = state.running === 'stopped' ? 'stopped' : state.running;
  const file = state.file ? ' · ' + state.file : '';
  statusLine.textContent = what + file + ' · frame ' + state.frame + '/' + state.frames;
  document.getElementById('output').checked = state.output;
  if (state.brightness !== null && document.activeElement !== document.getElementById('brightness')) {
    document.getElementById('brightness').value = state.brightness;
  }
}

async function call(method, path, body, type) {
  const headers = {};
  if (token) headers.Authorization = 'Bearer ' + token;
  if (body !== undefined) headers['Content-Type'] = type || 'application/json';
  const reply = await fetch(path, {
    method, headers, body: type ? body : (body === undefined ? undefined : JSON.stringify(body)),
  });
  const answer = await reply.json().catch(() => ({}));
  if (reply.status === 401) {
    document.getElementById('tokenRow').hidden = false;
  }
  errorLine.textContent = reply.ok ? '' : (answer.error || reply.statusText);
  if (reply.ok && answer.running) show(answer);
  return answer;
}

function connect() {
  const url = (location.protocol === 'https:' ? 'wss://' : 'ws://') + location.host + '/api/live';
  socket = new WebSocket(url);
  socket.binaryType = 'arraybuffer';
  socket.onopen = () => { if (token) socket.send(JSON.stringify({ token })); };
  socket.onmessage = (event) => {
    if (typeof event.data === 'string') {
      const message = JSON.parse(event.data);
      if (message.state) show(message.state);
      if (message.error) errorLine.textContent = message.error;
    } else {
      draw(new Uint8Array(event.data));
    }
  };
  socket.onclose = () => { statusLine.textContent = 'disconnected, trying again…'; setTimeout(connect, 2000); };
}

async function fillPicker() {
  const library = await call('GET', '/api/library');
  const pick = document.getElementById('pick');
  pick.replaceChildren();
  for (const effect of library.effects || []) {
    pick.add(new Option('effect: ' + effect, JSON.stringify({ effect })));
  }
  for (const file of library.files || []) {
    pick.add(new Option(file.kind + ': ' + file.name, JSON.stringify({ file: file.name })));
  }
}

document.getElementById('play').onclick = () => call('POST', '/api/play', {});
document.getElementById('stop').onclick = () => call('POST', '/api/stop', {});
document.getElementById('playPick').onclick = () => {
  const value = document.getElementById('pick').value;
  if (value) call('POST', '/api/play', JSON.parse(value));
};
document.getElementById('output').onchange = (event) => call('PUT', '/api/output', { on: event.target.checked });
document.getElementById('brightness').onchange = (event) =>
  call('PUT', '/api/brightness', { brightness: Number(event.target.value) });
document.getElementById('textForm').onsubmit = (event) => {
  event.preventDefault();
  call('POST', '/api/text', { message: document.getElementById('text').value });
};
document.getElementById('upload').onchange = async (event) => {
  const file = event.target.files[0];
  if (file) await call('PUT', '/api/frame', await file.arrayBuffer(), file.type || 'image/gif');
};
document.getElementById('useToken').onclick = () => {
  token = document.getElementById('token').value;
  sessionStorage.setItem('glintboard-token', token);
  document.getElementById('tokenRow').hidden = true;
  if (socket) socket.close();
  fillPicker();
};

connect();
fillPicker();
