#pragma once

namespace pb {

// Tells the browser's page that the game's first frame is on screen (the page then asks for what
// may wait until the download is over); nothing outside a browser.
void tellPageFirstFrame();

}  // namespace pb
