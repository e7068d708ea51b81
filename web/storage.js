// Lasting saves for the browser build: the data folder (/data, where the settings store
// lives) is IndexedDB through Emscripten's IDBFS. It is read in before the game starts,
// copied back after every committed write (the game calls Module.quilloSyncStorage) and when
// the page is hidden or closed. A browser that refuses storage leaves the folder in memory
// and the reason in Module.quilloStorageRefused, which the game reports once.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  var folder = "/data";
  FS.mkdir(folder);
  function refuse(why) {
    Module["quilloStorageRefused"] = String(why && why.message ? why.message : why);
    if (Module["quilloShowNotice"]) Module["quilloShowNotice"]("Progress will not be saved in this browser.");
  }
  var available;
  try {
    available = typeof indexedDB !== "undefined" && !!indexedDB;
  } catch (e) {
    // Some browsers throw on the mere look when their settings refuse sites storage.
    refuse(e);
    return;
  }
  if (!available) {
    refuse("no IndexedDB");
    return;
  }
  try {
    FS.mount(IDBFS, {}, folder);
  } catch (e) {
    refuse(e);
    return;
  }
  addRunDependency("quillo-saves");
  FS.syncfs(true, function (error) {
    if (error) {
      refuse(error);
      try { FS.unmount(folder); } catch (e) { /* it stays in memory either way */ }
    }
    removeRunDependency("quillo-saves");
  });
});

(function () {
  var running = false, again = false, reported = false;
  function sync() {
    if (Module["quilloStorageRefused"]) return;
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (error) {
      running = false;
      Module["quilloSyncs"] = (Module["quilloSyncs"] || 0) + 1;
      if (error && !reported) {
        reported = true;
        console.error("quillo: saving to the browser's storage failed: " + error);
      }
      if (again) { again = false; sync(); }
    });
  }
  Module["quilloSyncStorage"] = sync;
  // True once every write made so far is in IndexedDB (the browser test waits on it).
  Module["quilloSaved"] = function () { return !running && !again; };
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") sync();
  });
  window.addEventListener("pagehide", sync);
})();
