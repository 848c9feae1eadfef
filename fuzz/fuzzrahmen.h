#pragma once
// What every fuzz target shares: an application object for Qt's text layout and fonts
// (without a screen), made once, and a scratch folder for targets whose reader takes a
// file rather than bytes.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace Fuzzrahmen {

inline void starten()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false");
    static QGuiApplication app(argc, argv);
}

inline QByteArray bytes(const uint8_t* daten, size_t groesse)
{
    return QByteArray(reinterpret_cast<const char*>(daten), qsizetype(groesse));
}

// The scratch folder, with a trailing "/"; it lives as long as the target.
inline QString ordner()
{
    static QTemporaryDir dir;
    return dir.path() + QLatin1Char('/');
}

inline void schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(inhalt);
}

} // namespace Fuzzrahmen

// Reading an input: one call per input, the document thrown away after it.
#define FUZZ_START                                                                                                     \
    extern "C" int LLVMFuzzerInitialize(int*, char***)                                                                 \
    {                                                                                                                  \
        Fuzzrahmen::starten();                                                                                         \
        return 0;                                                                                                      \
    }
