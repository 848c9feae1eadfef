#pragma once
// Internal to the read-only table's sources.
#include <QString>

namespace FlexTabelleIntern {

bool zahlLesen(const QString& roh, double* wert);

} // namespace FlexTabelleIntern
