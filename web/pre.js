// Runs in the page (and in node) before the game starts: where the packed content is,
// the settings store's folder kept in the browser's storage, and sound that starts with
// the first touch.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.preRun = Module.preRun || [];

Module.preRun.push(function () {
  ENV.WANDLIGHT_CONTENT = '/wandlight/content';
  ENV.WANDLIGHT_ART = '/wandlight/art';
  ENV.WANDLIGHT_FONT = '/wandlight/font/wandlight.ttf';
  ENV.XDG_DATA_HOME = '/store';
  ENV.XDG_CACHE_HOME = '/cache';
  FS.mkdir('/store');
  if (ENVIRONMENT_IS_NODE) {
    // node runs (the tests): the machine's files under /host.
    FS.mkdir('/host');
    FS.mount(NODEFS, { root: '/' }, '/host');
    return;
  }
  FS.mount(IDBFS, {}, '/store');
  addRunDependency('wandlight-store');
  FS.syncfs(true, function (err) {
    if (err) {
      // A browser that refuses its storage (private windows, storage switched off): the
      // folder is read-only, so the game keeps this session's settings in memory.
      console.warn('wandlight: the browser refused its storage (' + err + '); settings last this session only');
      Module.wandlightStoreRefused = true;
      FS.chmod('/store', 0o555);
    }
    removeRunDependency('wandlight-store');
  });
});

// One copy to IndexedDB at a time; a write during a copy asks for one more after it.
Module.wandlightSyncStore = function () {
  if (ENVIRONMENT_IS_NODE || Module.wandlightStoreRefused) return;
  if (Module.wandlightSyncing) { Module.wandlightSyncAgain = true; return; }
  Module.wandlightSyncing = true;
  FS.syncfs(false, function (err) {
    Module.wandlightSyncing = false;
    if (err) console.warn('wandlight: settings not copied to the browser storage: ' + err);
    if (Module.onStoreSynced) Module.onStoreSynced(err);
    if (Module.wandlightSyncAgain) { Module.wandlightSyncAgain = false; Module.wandlightSyncStore(); }
  });
};

// A file of the game's (a saved photo) offered to the player as a download.
Module.wandlightDownload = function (path) {
  if (typeof document !== 'object') return;
  var blob = new Blob([FS.readFile(path)], { type: path.endsWith('.png') ? 'image/png' : 'application/octet-stream' });
  var link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = path.substring(path.lastIndexOf('/') + 1);
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
};

// Browsers start audio suspended until the page is touched: resumed on the first press,
// touch or key (SDL calls this with its audio context).
function autoResumeAudioContext(ctx) {
  if (!ctx || typeof document === 'undefined') return;
  var resume = function () {
    if (ctx.state !== 'suspended') return;
    ctx.resume().then(function () {
      if (ctx.state === 'running') {
        ['pointerdown', 'touchstart', 'keydown'].forEach(function (e) {
          document.removeEventListener(e, resume, true);
        });
      }
    });
  };
  ['pointerdown', 'touchstart', 'keydown'].forEach(function (e) {
    document.addEventListener(e, resume, true);
  });
}
