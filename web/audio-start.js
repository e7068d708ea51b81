// Browsers keep a page's sound off until the player first touches, clicks or types. SDL's
// audio asks Emscripten to resume its audio context on that first gesture; Debian's
// Emscripten 3.1.6 lacks the helper it calls, so here it is.
function autoResumeAudioContext(context) {
  var gestures = ["touchstart", "touchend", "mousedown", "pointerdown", "keydown"];
  function resume() {
    if (context.state === "suspended") context.resume();
    if (context.state !== "suspended") {
      gestures.forEach(function (g) { document.removeEventListener(g, resume, true); });
    }
  }
  gestures.forEach(function (g) { document.addEventListener(g, resume, true); });
}
