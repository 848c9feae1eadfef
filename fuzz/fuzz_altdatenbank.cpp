// Reading an old Jet database someone hands over: the input as the file, read whole as the
// importers read it, by the reading child process (this target itself, started by the
// reader, with small bounds). libFuzzer sees this side only; the child runs under the
// sanitizers too and writes its reports into files of the scratch folder. A report whose
// fault lies in our code stops the target as a crash, with the report on standard error;
// one whose fault lies in libmdb (which is not ours to mend, and which the child's end
// already keeps from the program) is dropped and counted in the output.
#include "datenbank/altdatenbank.h"
#include "fuzzrahmen.h"

#include <QDir>
#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>

namespace {

const char* kKindBericht = "kind";

void anhaengen(const char* variable, const QByteArray& option)
{
    QByteArray wert = qgetenv(variable);
    qputenv(variable, wert.isEmpty() ? option : wert + ':' + option);
}

// Where a sanitizer's report puts its fault: the first frame of the stack that is not the
// sanitizer's own, or the place a report of undefined behaviour names first.
bool inUnseremCode(const QString& bericht)
{
    const QString quellen = QStringLiteral(QUELLORDNER "/");
    static const QRegularExpression ub(QStringLiteral("^(\\S+):\\d+:\\d+: runtime error"),
                                       QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = ub.match(bericht);
    if (m.hasMatch())
        return m.captured(1).startsWith(quellen);
    static const QRegularExpression rahmen(QStringLiteral("^\\s+#\\d+ 0x[0-9a-f]+ in (.*)$"),
                                           QRegularExpression::MultilineOption);
    for (auto it = rahmen.globalMatch(bericht); it.hasNext();) {
        const QString ort = it.next().captured(1);
        if (ort.contains(QLatin1String("compiler-rt")) || ort.contains(QLatin1String("__interceptor_")) ||
            ort.contains(QLatin1String("__asan")) || ort.contains(QLatin1String("__sanitizer")) ||
            ort.contains(QLatin1String("libclang_rt")))
            continue;
        return ort.contains(quellen);
    }
    return false;
}

// The child's reports since the last input: one of ours ends the run, the others go.
void berichteAnsehen()
{
    static long fremde = 0;
    QDir ordner(Fuzzrahmen::ordner());
    for (const QString& name : ordner.entryList({QLatin1String(kKindBericht) + QLatin1String(".*")}, QDir::Files)) {
        QFile f(ordner.filePath(name));
        const QString bericht = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        f.close();
        if (inUnseremCode(bericht)) {
            std::fprintf(stderr, "Der lesende Kindprozess fand einen Fehler in unserem Code:\n%s\n",
                         qPrintable(bericht));
            std::abort();
        }
        ordner.remove(name);
        static const QRegularExpression summe(QStringLiteral("^SUMMARY: .*$"), QRegularExpression::MultilineOption);
        const QString zeile = summe.match(bericht).captured(0);
        std::fprintf(stderr, "Fehler in libmdb (nicht unserer), bisher %ld: %s\n", ++fremde,
                     qPrintable(zeile.isEmpty() ? bericht.section(QLatin1Char('\n'), 0, 2).simplified() : zeile));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzzrahmen::starten();
    // The children write their reports into files; this side reads them after each input.
    const QByteArray ziel = "log_path=" + QFile::encodeName(Fuzzrahmen::ordner() + QLatin1String(kKindBericht));
    anhaengen("ASAN_OPTIONS", ziel);
    anhaengen("UBSAN_OPTIONS", ziel);
    // Hangs and floods end in two seconds instead of ten.
    AltDatenbank::setzeGrenzen(2, qint64(64) << 20);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    const QString pfad = Fuzzrahmen::ordner() + QStringLiteral("alt.mdb");
    Fuzzrahmen::schreiben(pfad, Fuzzrahmen::bytes(daten, groesse));
    QString meldung;
    if (auto db = AltDatenbank::oeffnen(pfad, &meldung))
        for (const QString& t : db->tabellen())
            if (auto liste = db->lesen(t, db->felder(t).value(0), &meldung))
                for (liste->moveFirst(); !liste->eof(); liste->moveNext())
                    liste->text(liste->feldNamen().value(0));
    berichteAnsehen();
    return 0;
}
