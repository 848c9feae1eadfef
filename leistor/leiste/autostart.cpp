#include "leiste/autostart.h"

#include "dateien/ganzedatei.h"
#include "grundwerte/plattform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace leistor {

namespace {
QString konfigOrdnerFuerTests;

// A value of a desktop entry as a string: backslash and control characters escaped.
QString alsZeichenkette(const QString& text)
{
    QString aus;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': aus += QStringLiteral("\\\\"); break;
        case '\n': aus += QStringLiteral("\\n"); break;
        case '\t': aus += QStringLiteral("\\t"); break;
        case '\r': aus += QStringLiteral("\\r"); break;
        default: aus += c;
        }
    }
    return aus;
}
} // namespace

QString Autostart::konfigOrdner()
{
    if (!konfigOrdnerFuerTests.isEmpty())
        return konfigOrdnerFuerTests;
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The rules allow only an absolute path here; anything else means the default.
    if (QDir::isAbsolutePath(xdg))
        return xdg;
    return Plattform::homeOrdner() + QStringLiteral(".config");
}

void Autostart::setzeKonfigOrdner(const QString& ordner) { konfigOrdnerFuerTests = ordner; }

QString Autostart::eintragDatei(const QString& sDescr)
{
    return QDir(konfigOrdner()).filePath(QStringLiteral("autostart/") + sDescr + QStringLiteral(".desktop"));
}

QString Autostart::execWert(const QString& programm)
{
    // Inside double quotes, ", `, $ and \ are escaped with a backslash; a percent sign is
    // doubled so that it is no field code. The whole is then written as a string value.
    QString zitiert = QStringLiteral("\"");
    for (const QChar c : programm) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            zitiert += QLatin1Char('\\');
        zitiert += c;
        if (c == QLatin1Char('%'))
            zitiert += c;
    }
    zitiert += QLatin1Char('"');
    return alsZeichenkette(zitiert);
}

bool Autostart::SetAutoRun(const QString& sDescr, const QString& sPath, QString* meldung)
{
    const QString datei = eintragDatei(sDescr);
    auto fehlschlag = [&](const QString& grund) {
        if (meldung)
            *meldung = QStringLiteral("%1 konnte nicht geschrieben werden: %2").arg(datei, grund);
        return false;
    };
    if (!QDir().mkpath(QFileInfo(datei).absolutePath()))
        return fehlschlag(QStringLiteral("Der Ordner lässt sich nicht anlegen."));
    const QString inhalt = QStringLiteral("[Desktop Entry]\n"
                                          "Type=Application\n"
                                          "Name=%1\n"
                                          "Exec=%2\n"
                                          "Terminal=false\n")
                               .arg(alsZeichenkette(sDescr), execWert(sPath));
    QString grund;
    if (!GanzeDatei::schreiben(datei, inhalt.toUtf8(), &grund))
        return fehlschlag(grund);
    return true;
}

bool Autostart::RemoveAutoRun(const QString& sDescr, QString* meldung)
{
    const QString datei = eintragDatei(sDescr);
    if (!QFileInfo(datei).exists() && !QFileInfo(datei).isSymLink())
        return true;
    if (QFile::remove(datei))
        return true;
    if (meldung)
        *meldung = QStringLiteral("Autostart konnte nicht deaktiviert werden.");
    return false;
}

} // namespace leistor
