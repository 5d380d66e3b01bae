// The phone the touch tests play on, where its buttons are, and the taps from the first screen into
// level 1 (the main menu's Play, then the story's, which a fresh profile shows first).
// Every step waits on the game's own state (its scene, frame, open panels): the game plays a fixed
// length of game per frame, so on a loaded machine a wait in wall time lands on another frame, or
// another screen, than meant.
export const phone = { width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true, isLandscape: true };
// In CSS pixels at that size.
export const at = { menuPlay: [422, 270], storyPlay: [624, 336], stick: [94, 296], shoot: [761, 307] };
export const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// The game's scene, frame, open panels and player; null before its first frame and after its last.
export function glance(page) {
  return page.evaluate(() => (window.Module && Module._pbGlance ? JSON.parse(Module.UTF8ToString(Module._pbGlance())) : null));
}

// The glance once `ready` holds for it; failing after `seconds` with what it waited for and what the
// game showed last.
export async function waitForGame(page, what, ready, seconds = 120) {
  const deadline = Date.now() + seconds * 1000;
  let seen = null;
  for (;;) {
    seen = await glance(page);
    if (seen && ready(seen)) return seen;
    if (Date.now() > deadline) throw new Error(`waited ${seconds} s for ${what}; the game showed ${JSON.stringify(seen)}`);
    await pause(20);
  }
}

// Until `frames` more frames of game have passed.
export async function playFrames(page, frames, why) {
  const from = (await waitForGame(page, `a frame before ${why}`, () => true)).frame;
  return waitForGame(page, `${frames} frames for ${why} (from frame ${from})`, (g) => g.frame >= from + frames);
}

// A scene up and settled: its first frames show its entrance, which takes no taps yet.
export async function waitForScene(page, scene, settle = 30) {
  await waitForGame(page, `the scene ${scene}`, (g) => g.scene === scene);
  return playFrames(page, settle, `the scene ${scene} to settle`);
}

// A finger down for a few frames, so the game sees it down and then up, however slow its frames.
export async function tap(page, [x, y], why) {
  const finger = await page.touchscreen.touchStart(x, y);
  await playFrames(page, 3, `the finger on ${why} to be seen`);
  await finger.end();
  await playFrames(page, 2, `the finger off ${why} to be seen`);
}

export async function tapIntoLevel(page) {
  await waitForScene(page, 'main_menu');
  await tap(page, at.menuPlay, "the main menu's Play");
  await waitForScene(page, 'story');
  await tap(page, at.storyPlay, "the story's Play");
  await waitForScene(page, 'level1', 60);
}
