// The page's gamepads through the browser's Gamepad API, which tells of changes only when asked:
// read at animation frames, and only while a pad is connected. Each change goes to the game's
// host (Module.pad, there while the game runs).
'use strict';

function watchGamepads(module) {
  // The standard mapping's buttons in the host's order: south, east, west, north, back, start,
  // up, down, left, right.
  var kButtons = [0, 1, 2, 3, 8, 9, 12, 13, 14, 15];
  // What the host was told of each pad, by its index.
  var told = {};
  var polling = false;

  function connected() {
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    return Array.prototype.filter.call(pads, function(pad) { return pad && pad.connected; });
  }

  function poll() {
    var host = module.pad;
    var pads = connected();
    var seen = {};
    pads.forEach(function(pad) {
      seen[pad.index] = true;
      if (!host) return;
      var last = told[pad.index];
      if (!last) {
        last = told[pad.index] = {buttons: [], x: 0, y: 0};
        host.plugged(pad.index);
      }
      kButtons.forEach(function(standard, button) {
        var pressed = !!(pad.buttons[standard] && pad.buttons[standard].pressed);
        if (pressed === !!last.buttons[button]) return;
        last.buttons[button] = pressed;
        host.button(pad.index, button, pressed);
      });
      var x = pad.axes[0] || 0;
      var y = pad.axes[1] || 0;
      if (x !== last.x || y !== last.y) {
        last.x = x;
        last.y = y;
        host.stick(pad.index, x, y);
      }
    });
    Object.keys(told).forEach(function(index) {
      if (seen[index] && host) return;
      delete told[index];
      if (host) host.gone(Number(index));
    });
    polling = pads.length > 0;
    if (polling) requestAnimationFrame(poll);
  }

  window.addEventListener('gamepadconnected', function() {
    if (polling) return;
    polling = true;
    requestAnimationFrame(poll);
  });
}
