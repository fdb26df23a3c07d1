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
    // Tiles smaller than this on the screen, in CSS pixels, can be zoomed: a double tap on the
    // board zooms in around the finger (and out again), two fingers pinch and pan. A tap on
    // such a board waits as long as a double tap may take before it clicks.
    var kSmallTileCss = 28;
    var kDoubleTapMs = 300;
    var kDoubleTapCss = 30;
    var kTapSlopCss = 10;
    var kMostZoom = 6;
    var finger = {id: null, holdTimer: 0, releaseTimer: 0, shape: -1, x: 0, y: 0, moved: 0,
                  ignored: {}};
    // The tap held back for a double tap, and the fingers of a pinch.
    var waitingTap = null;
    var pinch = null;
    var fingers = {};
    var zoom = {scale: 1, x: 0, y: 0};
    var tilePixels = {};

    function touchAt(kind, x, y, shape) {
      var due = _web_host_touch(host, kind, x, y, canvas.clientWidth, canvas.clientHeight,
                                zoom.scale, shape);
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
    function isFinger(event) { return event.pointerType === 'touch' || event.pointerType === 'pen'; }

    // The distance between the middles of two neighbouring cells of a board, in game pixels.
    function tileSize(shape) {
      if (!(shape in tilePixels)) {
        var targets = Module['game'].cellTargets(shape, 0);
        var next = targets.neighbours[0].middle;
        tilePixels[shape] = Math.hypot(next[0] - targets.middle[0], next[1] - targets.middle[1]);
      }
      return tilePixels[shape];
    }
    function zoomOffered(shape) {
      return shape >= 0 &&
             (zoom.scale > 1 || tileSize(shape) * canvas.clientWidth / 320 < kSmallTileCss);
    }
    function showZoom() {
      canvas.style.transform = zoom.scale === 1 ? '' :
          'translate(' + zoom.x + 'px, ' + zoom.y + 'px) scale(' + zoom.scale + ')';
    }
    // The canvas's own place on the page, without the zoom.
    function canvasOrigin() {
      var box = canvas.parentElement.getBoundingClientRect();
      return {x: box.left + canvas.offsetLeft, y: box.top + canvas.offsetTop};
    }
    // Zooms to `scale` with the point of the picture at (fromX, fromY) of the page, zoomed as
    // `before`, brought to (toX, toY); the zoomed picture always covers the canvas's place.
    function zoomTo(scale, before, fromX, fromY, toX, toY) {
      var origin = canvasOrigin();
      var localX = (fromX - origin.x - before.x) / before.scale;
      var localY = (fromY - origin.y - before.y) / before.scale;
      scale = Math.min(Math.max(scale, 1), kMostZoom);
      if (scale < 1.1) scale = 1;
      var width = canvas.clientWidth;
      var height = canvas.clientHeight;
      zoom.scale = scale;
      zoom.x = Math.min(0, Math.max(width - scale * width, toX - origin.x - scale * localX));
      zoom.y = Math.min(0, Math.max(height - scale * height, toY - origin.y - scale * localY));
      showZoom();
    }
    function flushWaitingTap() {
      if (!waitingTap) return;
      clearTimeout(waitingTap.timer);
      waitingTap = null;
      touchAt(kTouchUp, 0, 0, -1);
    }
    function doubleTap(event) {
      clearTimeout(waitingTap.timer);
      waitingTap = null;
      touchAt(kTouchCancel, 0, 0, -1);
      var before = {scale: zoom.scale, x: zoom.x, y: zoom.y};
      var scale = 1;
      if (zoom.scale === 1) {
        var tileCss = tileSize(finger.shape) * canvas.clientWidth / 320;
        scale = Math.ceil(2 * kSmallTileCss / tileCss) / 2;
      }
      zoomTo(scale, before, event.clientX, event.clientY, event.clientX, event.clientY);
    }
    function startPinch() {
      var ids = Object.keys(fingers);
      var a = fingers[ids[0]];
      var b = fingers[ids[1]];
      pinch = {ids: ids, x: (a.x + b.x) / 2, y: (a.y + b.y) / 2,
               distance: Math.max(Math.hypot(a.x - b.x, a.y - b.y), 1),
               zoom: {scale: zoom.scale, x: zoom.x, y: zoom.y}};
    }
    function movePinch() {
      var a = fingers[pinch.ids[0]];
      var b = fingers[pinch.ids[1]];
      var distance = Math.max(Math.hypot(a.x - b.x, a.y - b.y), 1);
      zoomTo(pinch.zoom.scale * distance / pinch.distance, pinch.zoom, pinch.x, pinch.y,
             (a.x + b.x) / 2, (a.y + b.y) / 2);
    }

    function fingerDown(event) {
      fingers[event.pointerId] = {x: event.clientX, y: event.clientY};
      if (Object.keys(fingers).length === 2) {
        // A second finger: the first one's gesture ends unclicked, and the two pinch and pan.
        if (finger.id !== null) {
          clearTimeout(finger.holdTimer);
          finger.ignored[finger.id] = true;
          finger.id = null;
          touchAt(kTouchCancel, 0, 0, -1);
        }
        if (waitingTap) {
          clearTimeout(waitingTap.timer);
          waitingTap = null;
          touchAt(kTouchCancel, 0, 0, -1);
        }
        finger.ignored[event.pointerId] = true;
        startPinch();
        return;
      }
      if (finger.id !== null || Object.keys(fingers).length > 2) {
        finger.ignored[event.pointerId] = true;
        return;
      }
      var state = Module['game'].state();
      if (/_disk_prompt$/.test(state.screen) || state.message) {
        finger.ignored[event.pointerId] = true;
        Module['game'].press(' ');
        return;
      }
      var shape = state.screen === 'playing' ? state.shape : -1;
      if (waitingTap) {
        var near = Math.hypot(event.clientX - waitingTap.x, event.clientY - waitingTap.y) <
                   kDoubleTapCss;
        if (near && shape === finger.shape) {
          finger.ignored[event.pointerId] = true;
          doubleTap(event);
          return;
        }
        flushWaitingTap();
      }
      finger.id = event.pointerId;
      finger.shape = shape;
      finger.x = event.clientX;
      finger.y = event.clientY;
      finger.moved = 0;
      touch(kTouchDown, event);
      finger.holdTimer = setTimeout(function() { touchAt(kTouchHeld, 0, 0, -1); }, kHoldMs);
    }
    function fingerMoved(event) {
      if (fingers[event.pointerId]) {
        fingers[event.pointerId] = {x: event.clientX, y: event.clientY};
      }
      if (pinch && pinch.ids.indexOf(String(event.pointerId)) >= 0) {
        movePinch();
      } else if (event.pointerId === finger.id) {
        finger.moved = Math.max(finger.moved,
                                Math.hypot(event.clientX - finger.x, event.clientY - finger.y));
        touch(kTouchMove, event);
      }
    }
    function fingerLifted(event, cancelled) {
      delete fingers[event.pointerId];
      if (pinch && pinch.ids.indexOf(String(event.pointerId)) >= 0) pinch = null;
      if (finger.ignored[event.pointerId]) {
        delete finger.ignored[event.pointerId];
        return;
      }
      if (event.pointerId !== finger.id) return;
      clearTimeout(finger.holdTimer);
      finger.id = null;
      if (!cancelled && finger.moved < kTapSlopCss && zoomOffered(finger.shape)) {
        waitingTap = {x: finger.x, y: finger.y, timer: setTimeout(flushWaitingTap, kDoubleTapMs)};
        return;
      }
      touch(cancelled ? kTouchCancel : kTouchUp, event);
    }

    listen(canvas, 'pointerdown', function(event) {
      // Captured, the pointer goes on reporting to the canvas outside it until released.
      canvas.setPointerCapture(event.pointerId);
      event.preventDefault();
      if (document.activeElement !== canvas) canvas.focus({preventScroll: true});
      if (isFinger(event)) {
        fingerDown(event);
      } else {
        pointer(event, event.buttons);
      }
    });
    listen(canvas, 'pointermove', function(event) {
      if (isFinger(event)) {
        fingerMoved(event);
      } else {
        pointer(event, event.buttons);
      }
    });
    listen(canvas, 'pointerup', function(event) {
      if (isFinger(event)) {
        fingerLifted(event, false);
      } else {
        pointer(event, event.buttons);
      }
    });
    listen(canvas, 'pointercancel', function(event) {
      if (isFinger(event)) {
        fingerLifted(event, true);
      } else {
        pointer(event, 0);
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
      var observer = new ResizeObserver(function() {
        zoom.scale = 1;
        showZoom();
        _web_host_layout_changed(host);
      });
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
    // The page's gamepads (gamepad.js).
    Module['pad'] = {
      plugged: function(pad) { _web_host_pad_plugged(host, pad); },
      button: function(pad, button, pressed) {
        _web_host_pad_button(host, pad, button, pressed ? 1 : 0);
      },
      stick: function(pad, x, y) { _web_host_pad_stick(host, pad, x, y); },
      gone: function(pad) { _web_host_pad_gone(host, pad); },
    };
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
      // How far the page zooms the picture for a finger (1: not at all).
      zoom: function() { return zoom.scale; },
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
    delete Module['pad'];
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
