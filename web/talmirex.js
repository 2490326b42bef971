// The page's half of the platform layer, put in front of the program's own
// JavaScript by the build (--pre-js). Before the program starts it unpacks
// the game's data (the sound archive and the pictures, one gzip'd tar file)
// into the program's file system and brings the player's folder back from
// the browser's IndexedDB; while it runs it shows frames on the canvas,
// switches full screen, holds the pointer and keeps the player's folder in
// IndexedDB after every save. The calls from the program are in
// platform/browser.cpp. The page (index.html) sets Module's canvas, data
// file and notice hooks before this runs.
'use strict';

// Where the game's scores and settings live (the player's folder is
// /libsdl/talmirex/ there), kept in IndexedDB.
var TALMIREX_PLAYER_ROOT = '/libsdl';

var TalmirexPage = {
  context: null,        // the canvas's 2D context
  refreshWaiters: [],   // flips waiting for the next refresh
  refreshAsked: false,
  saving: false,        // a copy to IndexedDB is under way
  saveAgain: false,     // and another save came meanwhile
  saves: 0,             // copies to IndexedDB finished (the browser test waits for them)
  pointerWanted: false, // the game holds the pointer
  frames: 0,            // frames shown
  // For the browser test: per frame shown, when the game got its turn back
  // after the last flip, and when it showed this frame (performance.now()).
  resumedAt: 0,
  timings: [],

  showFrame: function(pixels) {
    var canvas = Module['canvas'];
    if (!this.context) this.context = canvas.getContext('2d', {alpha: false});
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, 640 * 480 * 4);
    this.context.putImageData(new ImageData(bytes, 640, 480), 0, 0);
    this.frames++;
    if (this.timings.length < 100000) this.timings.push([this.resumedAt, performance.now()]);
    if (this.frames === 1) {
      this.firstFrameAt = performance.now();
      if (Module['onFirstFrame']) Module['onFirstFrame']();
    }
  },

  // Resolves at the browser's next refresh, or after a tenth of a second
  // where the browser does not draw the page (a hidden tab).
  nextRefresh: function() {
    var page = this;
    return new Promise(function(resolve) {
      page.refreshWaiters.push(resolve);
      if (page.refreshAsked) return;
      page.refreshAsked = true;
      var done = false;
      var release = function() {
        if (done) return;
        done = true;
        page.refreshAsked = false;
        var waiters = page.refreshWaiters;
        page.refreshWaiters = [];
        page.resumedAt = performance.now();
        waiters.forEach(function(w) { w(); });
      };
      requestAnimationFrame(release);
      setTimeout(release, 100);
    });
  },

  frameElement: function() { return Module['fullscreenElement'] || Module['canvas']; },

  isFullscreen: function() { return !!document.fullscreenElement; },

  // Works while the player's last key or click is fresh (Alt+Enter, the
  // page's button); a refusal leaves the page as it is.
  setFullscreen: function(on) {
    var request = on ? this.frameElement().requestFullscreen() : document.exitFullscreen();
    if (request && request.catch) request.catch(function() {});
  },

  holdPointer: function(on) {
    this.pointerWanted = on;
    var canvas = Module['canvas'];
    if (on) {
      if (document.pointerLockElement === canvas) return;
      var request = canvas.requestPointerLock && canvas.requestPointerLock();
      if (request && request.catch) request.catch(function() {});
    } else if (document.pointerLockElement === canvas) {
      document.exitPointerLock();
    }
  },

  messageBox: function(caption, text) {
    if (Module['onMessageBox']) Module['onMessageBox'](caption, text);
  },

  ended: function() {
    this.holdPointer(false);
    if (Module['onEnded']) Module['onEnded']();
  },

  // Copies the player's folder to IndexedDB; saves that come while a copy
  // is under way are copied after it.
  saveSoon: function() {
    var page = this;
    if (page.saving) {
      page.saveAgain = true;
      return;
    }
    page.saving = true;
    FS.syncfs(false, function(error) {
      page.saving = false;
      if (error) console.warn('talmirex: cannot keep the scores in this browser:', error);
      else page.saves++;
      if (page.saveAgain) {
        page.saveAgain = false;
        page.saveSoon();
      }
    });
  },
};

// A resume of the audio (SDL resumes it at every click and key until it
// runs) may still be pending when the game ends and closes it: that refusal
// is no error of the page.
if (typeof AudioContext === 'function') {
  var talmirexResume = AudioContext.prototype.resume;
  AudioContext.prototype.resume = function() {
    var resuming = talmirexResume.apply(this, arguments);
    if (resuming && resuming.catch) resuming.catch(function() {});
    return resuming;
  };
}

// Reads a gzip'd tar file (ustar, files and folders only) into the file system.
function talmirexUnpack(bytes) {
  var text = function(at, length) {
    var s = '';
    for (var i = at; i < at + length && bytes[i]; i++) s += String.fromCharCode(bytes[i]);
    return s;
  };
  var at = 0;
  while (at + 512 <= bytes.length && bytes[at]) {
    var name = text(at, 100);
    var prefix = text(at + 345, 155);
    if (prefix) name = prefix + '/' + name;
    var size = parseInt(text(at + 124, 12).trim() || '0', 8);
    var type = String.fromCharCode(bytes[at + 156] || 48);
    var path = '/' + name.replace(/^\.\//, '').replace(/\/$/, '');
    if (type === '5') {
      FS.mkdirTree(path);
    } else if (type === '0' || type === '\0') {
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')) || '/');
      FS.writeFile(path, bytes.subarray(at + 512, at + 512 + size));
    }
    at += 512 + Math.ceil(size / 512) * 512;
  }
}

Module['preRun'] = (Module['preRun'] || []).concat([function() {
  // The player's folder, as the last visit left it: the game finds it
  // through XDG_DATA_HOME, as on Linux.
  ENV['XDG_DATA_HOME'] = TALMIREX_PLAYER_ROOT;
  FS.mkdir(TALMIREX_PLAYER_ROOT);
  FS.mount(IDBFS, {}, TALMIREX_PLAYER_ROOT);
  addRunDependency('talmirex-player-folder');
  FS.syncfs(true, function(error) {
    if (error) console.warn('talmirex: cannot read the scores kept in this browser:', error);
    removeRunDependency('talmirex-player-folder');
  });
  // Every save ends by renaming the new file over the old one. The copy
  // starts once the save is over: the score table's save still holds its
  // lock file beside the table when it renames, and a copy that found the
  // lock file and then missed it (it is gone a moment later) would fail.
  var rename = FS.rename;
  FS.rename = function(from, to) {
    var result = rename.apply(FS, arguments);
    if (String(to).indexOf(TALMIREX_PLAYER_ROOT + '/') === 0) setTimeout(function() { TalmirexPage.saveSoon(); }, 0);
    return result;
  };

  // The game's data: fetched by the page as soon as it loads.
  addRunDependency('talmirex-data');
  Module['dataPackage'].then(function(bytes) {
    TalmirexPage.dataAt = performance.now();
    talmirexUnpack(bytes);
    removeRunDependency('talmirex-data');
  }, function(error) {
    if (Module['onMessageBox']) Module['onMessageBox']('TALMIREX', 'The game\'s data could not be loaded: ' + error);
  });
}]);

// The game's lines on stderr go to the console as warnings: they are for
// the player, not errors of the page.
Module['print'] = Module['print'] || function(text) { console.log(text); };
Module['printErr'] = Module['printErr'] || function(text) { console.warn(text); };
