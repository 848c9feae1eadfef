/*
 * Composes a desktop entry for a program and puts it on the desktop as an executable file.
 * schreiben() makes the folder, derives the program file and the working folder from the same
 * program path, lets desktopEintrag() build the text and hands it to GanzeDatei. The other
 * functions only compute names, paths and text and write nothing.
 */
#include "dateien/verknuepfung.h"

#include "dateien/ganzedatei.h"
#include "grundwerte/plattform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
using Plattform::mitSchraegstrich;

// A value of the string kind: backslashes and line breaks escaped.
QString wert(QString text)
{
    // Backslashes must go first: done later, this step would double the ones the other
    // replacements put in, and a line break would read back as a backslash and an "n".
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    text.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    text.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return text;
}
} // namespace

QString Verknuepfung::desktopOrdner()
{
    const QString ort = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // A desktop location that is the home folder itself is not taken. cleanPath drops a trailing
    // "/", so both spellings of the folder compare equal.
    if (!ort.isEmpty() && QDir::cleanPath(ort) != QDir::cleanPath(Plattform::homeOrdner()))
        return mitSchraegstrich(ort);
    return Plattform::homeOrdner() + QStringLiteral("Desktop/");
}

QString Verknuepfung::dateiName(const Programm& programm) { return programm.name + QStringLiteral(".desktop"); }

QString Verknuepfung::programmDatei(const Programm& programm, const QString& progPfad)
{
    return mitSchraegstrich(progPfad) + programm.datei;
}

QString Verknuepfung::arbeitsOrdner(const QString& progPfad) { return Plattform::ohneSchraegstrich(progPfad); }

QString Verknuepfung::execArgument(const QString& pfad)
{
    // Inside the quotes: ", `, $ and \ take a backslash; a % is doubled.
    QString a;
    // For example, a$b% becomes "a\$b%%" with the quotes included.
    for (const QChar c : pfad) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            a += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            a += QLatin1Char('%');
        a += c;
    }
    return QLatin1Char('"') + a + QLatin1Char('"');
}

QByteArray Verknuepfung::desktopEintrag(const Programm& programm, const QString& ziel, const QString& arbeitsordner,
                                        const QString& symbolPfad)
{
    QString t = QStringLiteral("[Desktop Entry]\n"
                               "Type=Application\n"
                               "Version=1.0\n");
    t += QStringLiteral("Name=") + wert(programm.name) + QLatin1Char('\n');
    if (!programm.kommentar.isEmpty())
        t += QStringLiteral("Comment=") + wert(programm.kommentar) + QLatin1Char('\n');
    // Two layers of escaping, in this order: first the quoting of the Exec argument, then that of
    // a string value. A $ in the path therefore stands in the file as \\$, and a backslash as
    // four.
    t += QStringLiteral("Exec=") + wert(execArgument(ziel)) + QLatin1Char('\n');
    t += QStringLiteral("Path=") + wert(arbeitsordner) + QLatin1Char('\n');
    if (!symbolPfad.isEmpty())
        t += QStringLiteral("Icon=") + wert(symbolPfad) + QLatin1Char('\n');
    t += QStringLiteral("Terminal=false\n");
    return t.toUtf8();
}

bool Verknuepfung::schreiben(const Programm& programm, const QString& progPfad, const QString& desktop,
                             const QString& symbolPfad, QString* fehler)
{
    auto scheitern = [fehler](const QString& grund) {
        if (fehler)
            *fehler = grund;
        return false;
    };
    const QString ordner = mitSchraegstrich(desktop);
    if (!QDir().mkpath(ordner))
        return scheitern(QStringLiteral("Der Ordner %1 konnte nicht angelegt werden.").arg(ordner));
    const QString pfad = ordner + dateiName(programm);
    const QByteArray text =
        desktopEintrag(programm, programmDatei(programm, progPfad), arbeitsOrdner(progPfad), symbolPfad);
    QString grund;
    if (!GanzeDatei::schreiben(pfad, text, &grund))
        return scheitern(QStringLiteral("%1 konnte nicht geschrieben werden: %2").arg(pfad, grund));
    // Set after the write, because GanzeDatei puts a new file in the old one's place. The bits are
    // added to those the file has, so its read and write permissions stay.
    QFile::setPermissions(pfad, QFile::permissions(pfad) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return true;
}
