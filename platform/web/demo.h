// Every game played in the browser is recorded as a demo in the page's
// memory; when the program ends, the page offers it as the "Save demo"
// link, a download of the demo file.
#pragma once

namespace web {

// Starts the recording. Called when the display opens.
void RecordDemo();

// Hands the demo recorded so far to the page's "Save demo" link. Called
// when the program ends.
void OfferDemo();

}  // namespace web
