#pragma once
// Several Qt Test classes share one executable (the build stays lean). Each class
// registers itself with TESTKLASSE; the executable runs the class named as its first
// argument, or all of them.
#include <QObject>
#include <QTest>
#include <functional>
#include <map>
#include <string>

namespace Testrahmen {
using Fabrik = std::function<QObject*()>;
std::map<std::string, Fabrik>& klassen();
struct Anmeldung {
    Anmeldung(const char* name, Fabrik f) { klassen()[name] = std::move(f); }
};
// A fresh temporary folder per test; removed with the object.
QString neuerOrdner();
} // namespace Testrahmen

#define TESTKLASSE(Klasse) static Testrahmen::Anmeldung anmeldung_##Klasse(#Klasse, [] { return new Klasse; });
