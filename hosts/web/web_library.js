// The page's half of the web host (web_machine.cpp): the one wait that hands the turn back to
// the browser, the pointer's listeners, the picture, WebAudio, and writing the saved games back
// to the browser's storage. Listeners and callbacks only queue or read: the game goes on only
// when its wait ends, and never while compiled code is on the stack.
mergeInto(LibraryManager.library, {
  $WebPage: {
    host: 0,
    // The end of the wait in progress when it also ends at the next input.
    wakeForInput: null,
    listeners: [],
    observer: null,
    audio: null,
    picture: null,
    saves: {flushing: false, again: false, waiting: [], error: null},
  },

  web_page_attach__deps: ['$WebPage', 'malloc', 'free'],
  web_page_attach: function(host) {
    WebPage.host = host;
    var canvas = Module['canvas'];
    function listen(target, type, handler, options) {
      target.addEventListener(type, handler, options);
      WebPage.listeners.push([target, type, handler, options]);
    }
    // Positions in CSS pixels of the canvas; the host maps them onto the game's half pixels.
    // The buttons are the mouse driver's bits already: 1 left, 2 right, 4 middle.
    function pointer(event, buttons) {
      if (!event.isPrimary) return;
      _web_host_pointer(host, event.offsetX, event.offsetY, canvas.clientWidth,
                        canvas.clientHeight, buttons);
    }
    // A finger is not a mouse (touch_gestures.h): the host decides what it clicks, and on the
    // board being played a swipe swaps tiles. A prompt that waits for a key takes a tap as one.
    var kTouchDown = 0, kTouchMove = 1, kTouchHeld = 2, kTouchUp = 3, kTouchCancel = 4,
        kTouchRelease = 5;
    // How long a finger rests before it holds the button down, and how long a tap holds it:
    // two ticks and a little, so that the game, which reads it at its next tick, sees it.
    var kHoldMs = 250;
    var kClickMs = 120;
    var finger = {id: null, holdTimer: 0, releaseTimer: 0, shape: -1};
    function touchAt(kind, x, y, shape) {
      var zoom = Module['touchZoom'] ? Module['touchZoom']() : 1;
      var due = _web_host_touch(host, kind, x, y, canvas.clientWidth, canvas.clientHeight, zoom,
                                shape);
      if (!due) {
        clearTimeout(finger.releaseTimer);
        finger.releaseTimer = 0;
      } else if (!finger.releaseTimer) {
        finger.releaseTimer = setTimeout(function() {
          finger.releaseTimer = 0;
          touchAt(kTouchRelease, 0, 0, -1);
        }, kClickMs);
      }
    }
    function touch(kind, event) {
      touchAt(kind, event.offsetX, event.offsetY, finger.shape);
    }
    function fingerLifted(kind, event) {
      clearTimeout(finger.holdTimer);
      finger.id = null;
      touch(kind, event);
    }
    function isFinger(event) { return event.pointerType === 'touch' || event.pointerType === 'pen'; }
    listen(canvas, 'pointerdown', function(event) {
      // Captured, the pointer goes on reporting to the canvas outside it until released.
      canvas.setPointerCapture(event.pointerId);
      event.preventDefault();
      if (document.activeElement !== canvas) canvas.focus({preventScroll: true});
      if (!isFinger(event)) {
        pointer(event, event.buttons);
        return;
      }
      if (!event.isPrimary || finger.id !== null) return;
      var state = Module['game'].state();
      if (/_disk_prompt$/.test(state.screen) || state.message) {
        Module['game'].press(' ');
        return;
      }
      finger.id = event.pointerId;
      finger.shape = state.screen === 'playing' ? state.shape : -1;
      touch(kTouchDown, event);
      finger.holdTimer = setTimeout(function() { touchAt(kTouchHeld, 0, 0, -1); }, kHoldMs);
    });
    listen(canvas, 'pointermove', function(event) {
      if (!isFinger(event)) {
        pointer(event, event.buttons);
      } else if (event.pointerId === finger.id) {
        touch(kTouchMove, event);
      }
    });
    listen(canvas, 'pointerup', function(event) {
      if (!isFinger(event)) {
        pointer(event, event.buttons);
      } else if (event.pointerId === finger.id) {
        fingerLifted(kTouchUp, event);
      }
    });
    listen(canvas, 'pointercancel', function(event) {
      if (!isFinger(event)) {
        pointer(event, 0);
      } else if (event.pointerId === finger.id) {
        fingerLifted(kTouchCancel, event);
      }
    });
    listen(canvas, 'contextmenu', function(event) { event.preventDefault(); });

    // Keys reach the game while nothing else of the page has the focus: Tab moves it through
    // the page's buttons, and a click on the canvas or the focus on it gives the keys back. A
    // key the game saw go down is seen going up wherever the focus went meanwhile.
    var keysDown = {};
    function key(event) {
      var down = event.type === 'keydown';
      var target = event.target;
      var toGame = target === canvas || target === document.body ||
                   target === document.documentElement || target === window;
      var id = event.code + '/' + event.key;
      if (!toGame && !(!down && keysDown[id])) return;
      if (down) {
        keysDown[id] = true;
      } else {
        delete keysDown[id];
      }
      var flags = (event.repeat ? 1 : 0) | (event.altKey ? 2 : 0) | (event.ctrlKey ? 4 : 0) |
                  (event.metaKey ? 8 : 0);
      if (sendKey(event.code, event.key, down, flags)) event.preventDefault();
    }
    function sendKey(code, key, down, flags) {
      return withName(code, function(codeAt) {
        return withName(key, function(keyAt) {
          return _web_host_key(host, codeAt, keyAt, down ? 1 : 0, flags) !== 0;
        });
      });
    }
    listen(window, 'keydown', key, true);
    listen(window, 'keyup', key, true);

    // Hidden, the page stands still: no tick, no sound.
    listen(document, 'visibilitychange', function() {
      _web_host_visibility(host, document.hidden ? 1 : 0);
      if (WebPage.audio) WebPage.audio.update();
    });
    if (document.hidden) _web_host_visibility(host, 1);
    // The host fits the picture to the space the page leaves it, whatever changed that space.
    if (window.ResizeObserver) {
      var observer = new ResizeObserver(function() { _web_host_layout_changed(host); });
      observer.observe(canvas.parentElement);
      WebPage.observer = observer;
    }

    var Context = window['AudioContext'] || window['webkitAudioContext'];
    if (Context) {
      var context = new Context();
      // The speaker model renders on this thread, as the window host's audio callback does.
      var processor = context.createScriptProcessor(2048, 1, 1);
      var samples = _malloc(2048 * 4);
      // allowed: the browser has let the sound start; resting: the speaker is silent, so
      // nothing renders until it sounds again.
      var audio = {context: context, processor: processor, samples: samples, allowed: false,
                   resting: false};
      processor.onaudioprocess = function(event) {
        var out = event.outputBuffer.getChannelData(0);
        var sounding = _web_host_render_audio(host, samples, out.length);
        out.set(HEAPF32.subarray(samples >> 2, (samples >> 2) + out.length));
        if (!sounding && !audio.resting) {
          audio.resting = true;
          audio.update();
        }
      };
      processor.connect(context.destination);
      audio.update = function() {
        if (!audio.allowed || context.state === 'closed') return;
        var run = !audio.resting && !document.hidden;
        // A change still pending when the game ends fails as the context closes; nothing is lost.
        if (run && context.state === 'suspended') context.resume().catch(function() {});
        if (!run && context.state === 'running') context.suspend().catch(function() {});
      };
      audio.state = function() {
        if (!audio.allowed) return context.state;
        return context.state === 'closed' ? 'closed' : 'running';
      };
      var changed = function() {
        if (context.state === 'running' && !audio.allowed) {
          audio.allowed = true;
          _web_host_audio_started(host, context.sampleRate);
          audio.update();
        }
        if (Module['onAudioState']) Module['onAudioState'](audio.state());
      };
      context.onstatechange = changed;
      // Browsers hold audio back until the player first clicks or presses a key.
      var unlock = function() {
        if (!audio.allowed && context.state === 'suspended') {
          context.resume().catch(function() {});
        }
      };
      listen(window, 'pointerdown', unlock, true);
      listen(window, 'keydown', unlock, true);
      WebPage.audio = audio;
      changed();
    } else if (Module['onAudioState']) {
      Module['onAudioState']('none');
    }

    function withLength(call) {
      var length = _malloc(4);
      var at = call(length);
      var bytes = at ? HEAPU8.slice(at, at + HEAP32[length >> 2]) : null;
      _free(length);
      return bytes;
    }
    function withName(name, call) {
      var size = lengthBytesUTF8(name) + 1;
      var at = _malloc(size);
      stringToUTF8(name, at, size);
      var result = call(at);
      _free(at);
      return result;
    }
    // The page's interface, for tests and automation.
    Module['game'] = {
      state: function() { return JSON.parse(UTF8ToString(_web_host_state_json(host))); },
      // The middle of a cell of board `shape` and its neighbours, in game pixels
      // (web_machine.h); null for no such cell.
      cellTargets: function(shape, cell) {
        return JSON.parse(UTF8ToString(_web_host_cell_targets(host, shape, cell)));
      },
      record: function() {
        return withLength(function(length) { return _web_host_record(host, length); });
      },
      // "suspended" while the browser holds the sound back, "running" once it lets it play
      // (resting or not).
      audioState: function() { return WebPage.audio ? WebPage.audio.state() : 'none'; },
      // Whether the speaker rests, so that nothing renders.
      audioResting: function() { return WebPage.audio ? WebPage.audio.resting : true; },
      // A key pressed and released as a phone's on-screen keyboard sends it, without a code:
      // a letter, a digit, ' ', or a named key ("Enter", "Backspace").
      press: function(key) {
        sendKey('', key, true, 0);
        sendKey('', key, false, 0);
      },
      saves: {
        list: function() {
          return UTF8ToString(_web_host_list_saves(host)).split('\n').filter(Boolean);
        },
        get: function(name) {
          return withName(name, function(at) {
            return withLength(function(length) { return _web_host_get_save(host, at, length); });
          });
        },
        put: function(name, bytes) {
          var data = _malloc(Math.max(bytes.length, 1));
          HEAPU8.set(bytes, data);
          var ok = withName(name, function(at) {
            return _web_host_put_save(host, at, data, bytes.length);
          });
          _free(data);
          return ok !== 0;
        },
        // Resolves once every save closed so far is in the browser's storage, with the error
        // of the last write back (null when it went well).
        flushed: function() {
          return new Promise(function(resolve) {
            if (WebPage.saves.flushing) {
              WebPage.saves.waiting.push(resolve);
            } else {
              resolve(WebPage.saves.error);
            }
          });
        },
      },
    };
  },

  web_page_detach__deps: ['$WebPage', 'free'],
  web_page_detach: function() {
    WebPage.listeners.forEach(function(entry) {
      entry[0].removeEventListener(entry[1], entry[2], entry[3]);
    });
    WebPage.listeners = [];
    if (WebPage.observer) {
      WebPage.observer.disconnect();
      WebPage.observer = null;
    }
    if (WebPage.audio) {
      WebPage.audio.processor.disconnect();
      WebPage.audio.processor.onaudioprocess = null;
      WebPage.audio.context.close();
      _free(WebPage.audio.samples);
      WebPage.audio = null;
    }
    WebPage.host = 0;
    delete Module['game'];
  },

  web_wait__deps: ['$WebPage'],
  web_wait: function(milliseconds, untilInput) {
    return Asyncify.handleSleep(function(wakeUp) {
      var done = false;
      var timer = setTimeout(finish, milliseconds);
      function finish() {
        if (done) return;
        done = true;
        clearTimeout(timer);
        WebPage.wakeForInput = null;
        wakeUp();
      }
      WebPage.wakeForInput = untilInput ? finish : null;
    });
  },

  web_wake__deps: ['$WebPage'],
  web_wake: function() {
    var finish = WebPage.wakeForInput;
    if (!finish) return;
    WebPage.wakeForInput = null;
    // Called from inside a handler that compiled code runs: the game resumes once it is done.
    queueMicrotask(finish);
  },

  web_show_frame__deps: ['$WebPage'],
  web_show_frame: function(rgba) {
    var width = 320;
    var height = 200;
    if (!WebPage.picture) {
      var picture = document.createElement('canvas');
      picture.width = width;
      picture.height = height;
      var context = picture.getContext('2d');
      WebPage.picture = {canvas: picture, context: context,
                         image: context.createImageData(width, height)};
    }
    var page = WebPage.picture;
    page.image.data.set(HEAPU8.subarray(rgba, rgba + width * height * 4));
    page.context.putImageData(page.image, 0, 0);
    var canvas = Module['canvas'];
    var screen = canvas.getContext('2d');
    // Whole factors, nearest neighbour: the canvas is a whole multiple of the picture.
    screen.imageSmoothingEnabled = false;
    screen.drawImage(page.canvas, 0, 0, canvas.width, canvas.height);
    if (Module['onFrame']) Module['onFrame']();
  },

  web_flush_saves__deps: ['$WebPage', '$FS'],
  web_flush_saves: function() {
    var saves = WebPage.saves;
    if (saves.flushing) {
      saves.again = true;
      return;
    }
    saves.flushing = true;
    FS.syncfs(false, function(error) {
      saves.flushing = false;
      saves.error = error ? String(error) : null;
      if (error) err('the saved games could not be written to the browser storage: ' + error);
      if (saves.again) {
        saves.again = false;
        _web_flush_saves();
        return;
      }
      var waiting = saves.waiting;
      saves.waiting = [];
      waiting.forEach(function(resolve) { resolve(saves.error); });
    });
  },

  web_audio_wanted__deps: ['$WebPage'],
  web_audio_wanted: function() {
    var audio = WebPage.audio;
    if (!audio || !audio.resting) return;
    audio.resting = false;
    audio.update();
  },

  web_game_ended: function(status) {
    if (Module['onGameEnded']) Module['onGameEnded'](status);
  },

  web_report_error: function(message) {
    if (Module['onFatalError']) Module['onFatalError'](UTF8ToString(message));
  },

  // The saves folder is written back to the browser's storage after a save closes
  // (web_flush_saves), never inside a file call: a flush that waited there would hand the turn
  // to the browser outside idle() and pause(). The in-memory files need no flush of their own.
  fd_sync: function(fd) {
    return 0;
  },
});
