#pragma once
// Internal to the sources of the text layer: its unit conversions.
#include "textmodell/textdokument.h"

namespace TextInhaltIntern {

inline int twipsAus(qreal e) { return Textdokument::twips(e); }
inline qreal einheitenAus(int t) { return Textdokument::einheiten(t); }

} // namespace TextInhaltIntern
