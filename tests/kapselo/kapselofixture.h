#pragma once
// Small files and folders for the job tests, made by code in a fresh temporary folder.
#include "gemeinsam/dateien.h"
#include "testrahmen.h"

namespace KapseloFixture {

// A fresh folder with a trailing "/".
inline QString ordner() { return Testrahmen::neuerOrdner() + QLatin1Char('/'); }

} // namespace KapseloFixture
