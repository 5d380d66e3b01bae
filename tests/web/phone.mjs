// The phone the touch tests play on, where its buttons are, and the taps from the first screen into
// level 1 (the main menu's Play, then the story's, which a fresh profile shows first).
export const phone = { width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true, isLandscape: true };
// In CSS pixels at that size.
export const at = { menuPlay: [422, 270], storyPlay: [624, 336], stick: [94, 296], shoot: [761, 307] };
export const pause = (ms) => new Promise((r) => setTimeout(r, ms));

export async function tapIntoLevel(page) {
  await pause(800);
  await page.touchscreen.tap(...at.menuPlay);
  await pause(1200);
  await page.touchscreen.tap(...at.storyPlay);
  await pause(1500);
}
