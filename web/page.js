// The page around the game's canvas: the data folder kept in IndexedDB, the
// first tap (sound, full screen, landscape), the "turn your phone" cover, the
// pause when the page is hidden, the service worker, and a read-only view of
// the game for the page's tests (window.fightPage).
'use strict';

(function () {
  const DATA = '/persist';                       // the game's data folder (BrowserPage.h)
  const SAVE = DATA + '/SaveData/SaveGame.qv';   // the save file in it
  const startCover = document.getElementById('start');
  const startNote = document.getElementById('start-note');
  const turnCover = document.getElementById('turn');
  const endedCover = document.getElementById('ended');
  const canvas = document.getElementById('canvas');

  // What the tests and benchmarks read; the game never reads it.
  const state = {
    started: false,        // the first tap was taken
    running: false,        // main has set the frames going
    firstFrameAt: null,    // ms since navigation when the first frame was drawn
    syncs: 0,              // copies of the data folder that reached IndexedDB
    persistedSave: null,   // the save file's text as of the last copy that reached IndexedDB
    syncError: null,
    audio: [],             // the states of the game's audio contexts
  };

  // The game's OpenAL makes its audio contexts while it starts; browsers keep
  // them silent until a gesture, so the first tap resumes every one of them.
  const contexts = [];
  const NativeAudioContext = window.AudioContext || window.webkitAudioContext;
  if (NativeAudioContext) {
    const Recorded = class extends NativeAudioContext {
      constructor(...args) { super(...args); contexts.push(this); }
    };
    window.AudioContext = Recorded;
    if (window.webkitAudioContext) window.webkitAudioContext = Recorded;
  }

  // --- the data folder in IndexedDB -----------------------------------------
  // Files are written to memory first (temporary, then renamed, as on disk);
  // each completed change copies the folder to IndexedDB in one transaction,
  // so a killed browser keeps the last copy whole. Copies do not overlap: one
  // asked for during another runs when it ends.
  let mounted = false, syncing = false, syncAgain = false;
  function readSave() {
    try { return FS.readFile(SAVE, { encoding: 'utf8' }); } catch (e) { return null; }
  }
  function flush() {
    if (!mounted) return;  // the folder is still being read from IndexedDB
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    const save = readSave();
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) state.syncError = String(err);
      else { state.syncs++; state.persistedSave = save; }
      if (syncAgain) { syncAgain = false; flush(); }
    });
  }

  // --- focus: hidden, portrait ----------------------------------------------
  const portrait = window.matchMedia('(orientation: portrait)');
  let focused = true;
  function setFocus(f) {
    if (f === focused) return;
    focused = f;
    if (state.running) Module.ccall('fight_page_focus', null, ['number'], [f ? 1 : 0]);
  }
  function review() {
    const turned = portrait.matches;
    turnCover.classList.toggle('hidden', !turned);
    setFocus(!turned && document.visibilityState === 'visible');
  }
  portrait.addEventListener('change', review);
  window.addEventListener('resize', review);
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') flush();
    review();
  });
  // A closing or frozen page keeps what it has.
  window.addEventListener('pagehide', flush);
  document.addEventListener('freeze', flush);

  // --- nothing but the game answers a finger ----------------------------------
  const stop = (e) => e.preventDefault();
  for (const type of ['contextmenu', 'selectstart', 'dragstart', 'gesturestart', 'gesturechange', 'dblclick'])
    document.addEventListener(type, stop, { passive: false });
  // Pinch zoom and pull to refresh are touch moves the page would take.
  document.addEventListener('touchmove', stop, { passive: false });

  // --- the first tap ----------------------------------------------------------
  function start(e) {
    if (!state.running || state.started) return;
    e.preventDefault();
    state.started = true;
    startCover.classList.add('hidden');
    for (const c of contexts) if (c.state !== 'running') c.resume().catch(() => {});
    const root = document.documentElement;
    if (root.requestFullscreen && !document.fullscreenElement) {
      root.requestFullscreen({ navigationUI: 'hide' })
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
        .catch(() => {});  // refused or not offered: the page plays as it is
    }
    canvas.focus();
  }
  // A finger's lift and a click's release are what browsers count as a
  // gesture (a touch's start is not), so those start the sound.
  startCover.addEventListener('touchend', start, { passive: false });
  startCover.addEventListener('mouseup', start);
  window.addEventListener('keydown', (e) => { if (!state.started) start(e); });

  // --- the game ---------------------------------------------------------------
  // A link may ask for a level, a seed or the bot (?level=3&seed=7&autoplay=0.8),
  // for demos, tests and benchmarks. Nothing else from the address reaches the
  // game's command line: no folders, no files.
  function argumentsFromAddress() {
    const query = new URLSearchParams(window.location.search);
    const args = [];
    const whole = (v) => /^[0-9]{1,9}$/.test(v);
    if (query.has('level') && whole(query.get('level'))) args.push('--level', query.get('level'));
    if (query.has('seed') && whole(query.get('seed'))) args.push('--seed', query.get('seed'));
    if (query.has('autoplay')) {
      const skill = query.get('autoplay');
      if (skill === '') args.push('--autoplay');
      else if (/^(0(\.[0-9]+)?|1(\.0+)?)$/.test(skill)) args.push('--autoplay=' + skill);
    }
    return args;
  }

  window.Module = {
    canvas,
    arguments: argumentsFromAddress(),
    preRun: [() => {
      FS.mkdir(DATA);
      FS.mount(IDBFS, {}, DATA);
      addRunDependency('fight-data');
      FS.syncfs(true, (err) => {
        if (err) state.syncError = String(err);  // a fresh start then, as for a new player
        state.persistedSave = readSave();
        mounted = true;  // from here on, the game's first save (a new player's) goes back there too
        removeRunDependency('fight-data');
      });
    }],
    onRuntimeInitialized: () => {},
    postRun: [() => {
      state.running = true;
      startCover.classList.add('ready');
      startNote.textContent = 'Tap to start';
      review();
    }],
    fightFilesChanged: flush,
    fightFirstFrame: () => { state.firstFrameAt = performance.now(); },
    fightEnded: () => { flush(); endedCover.classList.remove('hidden'); },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: (text) => { if (!state.running && text) startNote.textContent = text.replace(/\(.*\)/, '').trim() || 'Loading…'; },
  };

  window.fightPage = {
    state,
    summary: () => JSON.parse(Module.ccall('fight_test_summary', 'string', [], [])),
    touches: () => JSON.parse(Module.ccall('fight_test_touches', 'string', [], [])),
    frameMs: () => Module.ccall('fight_test_frame_ms', 'number', [], []),
    audioStates: () => contexts.map((c) => c.state),
    // The sound as a phone keeps it before the first gesture (a page driven
    // by the DevTools protocol counts as touched already).
    suspendAudioForTests: () => Promise.all(contexts.map((c) => c.suspend())),
    flush,
  };

  // Installable and offline: the service worker keeps this build's files.
  if ('serviceWorker' in navigator && window.isSecureContext)
    window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
})();
