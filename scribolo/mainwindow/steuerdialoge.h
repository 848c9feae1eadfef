#pragma once
// The text control's own small dialogs: font, paragraph, tab stops, styles, list
// attributes and table settings. Each works on the control it is opened for and changes
// nothing when it is cancelled.

namespace scribolo {

void SteuerDialogeAnmelden();

} // namespace scribolo
