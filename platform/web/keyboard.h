// The web device's keyboard, as the display sees it.
#pragma once

namespace web {

// Starts taking the page's key events for the game. Called once, when
// the display opens.
void ListenToKeyboard();

}  // namespace web
