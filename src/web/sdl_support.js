// Emscripten library functions that SDL's own JavaScript calls but does not declare (its
// Emscripten port declares them itself): Web Audio resumed on the first touch, and dynCall
// for its audio callbacks.
mergeInto(LibraryManager.library, {
  updraft_sdl_support__deps: ["$autoResumeAudioContext", "$dynCall"],
  updraft_sdl_support: function () {},
});
