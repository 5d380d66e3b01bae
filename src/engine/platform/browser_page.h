#pragma once

namespace pb {

// Tells the browser's page that the game's first frame is on screen (the page then asks for what
// may wait until the download is over); nothing outside a browser.
void tellPageFirstFrame();

// Tells the page that the player quit (rather than the run reaching its bound), before the run's
// exit code: the page then shows its closing screen, or leaves.
void tellPagePlayerQuit();

}  // namespace pb
