// The page's half of the platform layer, put in front of the program's own
// JavaScript by the build (--pre-js). Before the program starts it puts the
// game's data (the sound archive and the pictures, unpacked by the page's
// loader, web/loader.js) into the program's file system and brings the
// player's folder back from the browser's IndexedDB; while it runs it shows
// frames on the canvas, switches full screen, holds the pointer, keeps the
// player's folder in IndexedDB after every save and hands the page's own
// buttons and name field to the game as keys. The calls from the program
// are in platform/page_browser.cpp, the calls into it in
// platform/page_keys_browser.cpp. The page (index.html) sets Module's canvas, data and notice hooks before this
// runs.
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

  // When each step of the start was reached (performance.now(), for the
  // browser test's account of where the time to the first frame goes).
  marks: {},
  mark: function(step) {
    if (!(step in this.marks)) this.marks[step] = performance.now();
  },

  showFrame: function(pixels) {
    var canvas = Module['canvas'];
    if (!this.context) this.context = canvas.getContext('2d', {alpha: false});
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, 640 * 480 * 4);
    this.context.putImageData(new ImageData(bytes, 640, 480), 0, 0);
    this.frames++;
    if (this.timings.length < 100000) this.timings.push([this.resumedAt, performance.now()]);
    if (this.frames === 1) {
      this.firstFrameAt = performance.now();
      this.mark('first frame');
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
    // A finger needs no holding (and a browser may stop taking touches
    // while the pointer is locked).
    if (on && Module['usesTouch'] && Module['usesTouch']()) return;
    var canvas = Module['canvas'];
    if (on) {
      if (document.pointerLockElement === canvas) return;
      var request = canvas.requestPointerLock && canvas.requestPointerLock();
      if (request && request.catch) request.catch(function() {});
    } else if (document.pointerLockElement === canvas) {
      document.exitPointerLock();
    }
  },

  // The game asks for a name (on a phone the page brings up its keyboard),
  // and stops asking.
  textInputWanted: function(on) {
    if (Module['onTextInputWanted']) Module['onTextInputWanted'](on);
  },

  // A key of the page's own (a button, the name field) for the game: down
  // and up, as a keyboard gives it. Keys are the game's key codes for the
  // keys a keyboard has: 8 Backspace, 13 Enter, 27 Escape, letters in lower case.
  pressKey: function(code) {
    if (Module['_BrowserPageKey'] && runtimeInitialized) Module['_BrowserPageKey'](code);
  },

  // A typed character (a Unicode code point) for the game, as a keyboard's
  // text gives it.
  typeCharacter: function(codePoint) {
    if (Module['_BrowserPageCharacter'] && runtimeInitialized) Module['_BrowserPageCharacter'](codePoint);
  },

  messageBox: function(caption, text) {
    if (Module['onGameMessage']) Module['onGameMessage'](caption, text);
  },

  ended: function() {
    this.holdPointer(false);
    if (Module['onEnded']) Module['onEnded']();
  },

  // Copies the player's folder to IndexedDB once the game's save is over (a
  // save renames its new file into place and then lets its lock file go,
  // all in one turn of the game: the copy starts in the page's next turn,
  // with the folder as the save left it). Saves that come while a copy is
  // under way are copied after it; a copy that fails is tried again.
  saveSoon: function() {
    var page = this;
    if (page.saving) {
      page.saveAgain = true;
      return;
    }
    page.saving = true;
    setTimeout(function() { page.copyFolder(3); }, 0);
  },

  copyFolder: function(triesLeft) {
    var page = this;
    FS.syncfs(false, function(error) {
      if (error && triesLeft > 1) {
        setTimeout(function() { page.copyFolder(triesLeft - 1); }, 200);
        return;
      }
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

// Writes unpacked files ([{path, bytes}], web/loader.js) into the file system.
function talmirexWriteFiles(files) {
  files.forEach(function(file) {
    FS.mkdirTree(file.path.substring(0, file.path.lastIndexOf('/')) || '/');
    FS.writeFile(file.path, file.bytes, {canOwn: true});
  });
}

TalmirexPage.mark('program\'s script runs');
Module['onRuntimeInitialized'] = function() { TalmirexPage.mark('main starts'); };

Module['preRun'] = (Module['preRun'] || []).concat([function() {
  TalmirexPage.mark('files go in');
  // The page's body (the canvas, its hooks) is there before the game starts.
  if (document.readyState === 'loading') {
    addRunDependency('talmirex-page');
    document.addEventListener('DOMContentLoaded', function() { removeRunDependency('talmirex-page'); });
  }
  // The player's folder, as the last visit left it: the game finds it
  // through XDG_DATA_HOME, as on Linux.
  ENV['XDG_DATA_HOME'] = TALMIREX_PLAYER_ROOT;
  FS.mkdir(TALMIREX_PLAYER_ROOT);
  FS.mount(IDBFS, {}, TALMIREX_PLAYER_ROOT);
  addRunDependency('talmirex-player-folder');
  FS.syncfs(true, function(error) {
    TalmirexPage.mark('player\'s folder read');
    if (error) console.warn('talmirex: cannot read the scores kept in this browser:', error);
    removeRunDependency('talmirex-player-folder');
  });
  // Every save ends by renaming the new file over the old one; the copy
  // starts once the save is over (saveSoon), when its lock file is gone.
  var rename = FS.rename;
  FS.rename = function(from, to) {
    var result = rename.apply(FS, arguments);
    if (String(to).indexOf(TALMIREX_PLAYER_ROOT + '/') === 0) TalmirexPage.saveSoon();
    return result;
  };

  // The game's data: fetched and unpacked by the page as soon as it loads.
  addRunDependency('talmirex-data');
  Module['dataPackage'].then(function(files) {
    TalmirexPage.mark('data unpacked');
    TalmirexPage.dataAt = TalmirexPage.marks['data unpacked'];
    talmirexWriteFiles(files);
    removeRunDependency('talmirex-data');
  });
}]);

// The game's lines on stderr go to the console as warnings: they are for
// the player, not errors of the page.
Module['print'] = Module['print'] || function(text) { console.log(text); };
Module['printErr'] = Module['printErr'] || function(text) { console.warn(text); };
