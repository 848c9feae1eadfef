/*
 * Registers a document type with the Linux desktop by placing two small files below a data folder
 * and then running the database tools over them. The menu command builds the paths and hands them
 * to registrieren(), which produces both contents, writes them and only then starts the tools,
 * since these read what lies on disk. A failed write travels back as text in *meldung and ends in
 * a message box; a missing tool is passed over in silence.
 */
#include "mainwindow/mimetyp.h"

#include "oberflaeche/dialoge.h"
#include "dokument/global.h"
#include "dokument/speicherorte.h"
#include "dateien/ganzedatei.h"
#include "grundwerte/plattform.h"
#include "dateien/verknuepfung.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace scribolo {

namespace {
bool schreiben(const QString& pfad, const QByteArray& inhalt, QString* meldung)
{
    // mkpath() creates all missing parents and also succeeds when the folder exists, so
    // registering again simply writes the files anew.
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    Speicherorte::merken(Global::gDatenPfad, pfad);
    QString grund;
    if (GanzeDatei::schreiben(pfad, inhalt, &grund))
        return true;
    if (meldung)
        *meldung = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: %2").arg(pfad, grund);
    return false;
}

// Runs the tool and waits for it to end. Its exit code is not looked at, so registration counts as
// done once both files are written.
void ankuendigen(const QString& programm, const QStringList& argumente)
{
    const QString pfad = QStandardPaths::findExecutable(programm);
    if (!pfad.isEmpty())
        QProcess::execute(pfad, argumente);
}
} // namespace

QByteArray Dateityp::mimeXml()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"application/x-scribolo-txm\">\n"
           "    <comment>Textdokument</comment>\n"
           "    <glob pattern=\"*.txm\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

QByteArray Dateityp::desktopEintrag(const QString& programm)
{
    // The MimeType line must name exactly the type declared in mimeXml(), or the desktop cannot
    // connect the two. %f stands for the one file being opened, and NoDisplay keeps the entry out
    // of the application menus.
    return QByteArrayLiteral("[Desktop Entry]\nType=Application\nName=Scribolo\nComment=Textdokument\n") +
           "Exec=" + Verknuepfung::execArgument(programm).toUtf8() +
           " %f\nMimeType=application/x-scribolo-txm;\nNoDisplay=true\nTerminal=false\n";
}

bool Dateityp::registrieren(const QString& datenOrdner, const QString& programm, QString* meldung)
{
    const QString basis = Plattform::mitSchraegstrich(datenOrdner);
    // The || stops at the first failure, so *meldung describes that one file. If the second write
    // fails, the first file stays behind.
    if (!schreiben(basis + QStringLiteral("mime/packages/scribolo-txm.xml"), mimeXml(), meldung) ||
        !schreiben(basis + QStringLiteral("applications/scribolo-txm.desktop"), desktopEintrag(programm), meldung))
        return false;
    ankuendigen(QStringLiteral("update-mime-database"), {basis + QStringLiteral("mime")});
    ankuendigen(QStringLiteral("update-desktop-database"), {basis + QStringLiteral("applications")});
    return true;
}

void Dateityp::dokumenteVerknuepfen(QWidget* besitzer)
{
    QString meldung;
    // The folder is appended without a separator, so homeOrdner() has to end in a slash; the same
    // holds for gProgPfad below.
    const QString daten = Plattform::homeOrdner() + QStringLiteral(".local/share");
    if (!registrieren(daten, Global::gProgPfad + QStringLiteral("Scribolo"), &meldung))
        Dialoge::meldung(besitzer, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
}

} // namespace scribolo
