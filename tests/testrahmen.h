#pragma once
// Several Qt Test classes share one executable (the build stays lean). Each class
// registers itself with TESTKLASSE; the executable runs the class named as its first
// argument, or all of them.
#include <QObject>
#include <QStringList>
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
// A fresh temporary folder per test, without a trailing "/".
QString neuerOrdner();
// Helper programs a test starts as a separate process of this executable:
// "<exe> --helfer <name> <args...>" runs the registered function and exits with its result.
using Helfer = std::function<int(const QStringList&)>;
std::map<std::string, Helfer>& helfer();
struct HelferAnmeldung {
    HelferAnmeldung(const char* name, Helfer h) { helfer()[name] = std::move(h); }
};
} // namespace Testrahmen

#define TESTKLASSE(Klasse) static Testrahmen::Anmeldung anmeldung_##Klasse(#Klasse, [] { return new Klasse; });

// The data a test prepares must be written: a failed write stops the run at its place,
// since the test would otherwise check something other than it means.
#define GELINGT(ausdruck)                                                                                              \
    do {                                                                                                               \
        if (!(ausdruck))                                                                                               \
            qFatal("Vorbereitung fehlgeschlagen: %s (%s:%d)", #ausdruck, __FILE__, __LINE__);                          \
    } while (0)
