#include "mainwindow/dateien.h"

#include "oberflaeche/dialoge.h"
#include "dokument/dateinamen.h"
#include "dokument/dateistand.h"
#include "dokument/global.h"
#include "dokument/speicherorte.h"
#include "grundwerte/plattform.h"
#include "mainwindow/frmmdichild.h"
#include "mainwindow/frmmdiparent.h"
#include "textformate/textformate.h"
#include "textsteuerung/textsteuerung.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>
#include <memory>

namespace scribolo {

using namespace Global;

namespace {
// The hourglass while a document is read or written.
struct Sanduhr {
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
};

int g_fortschrittNachMs = 500;

// How far a reading or a conversion has come, once it takes longer than a moment: a
// window with a bar (or a busy bar when the end cannot be known) and "Abbrechen". It keeps
// every window painted meanwhile, and takes their input until the work is done.
class Fortschrittsanzeige
{
public:
    Fortschrittsanzeige(const QString& text, QWidget* besitzer) : m_text(text), m_besitzer(besitzer) { m_uhr.start(); }

    Textformate::Fortschritt rueckmeldung()
    {
        return [this](qint64 getan, qint64 gesamt) { return melden(getan, gesamt); };
    }
    bool abgebrochen() const { return m_abgebrochen; }
    void schliessen() { m_dialog.reset(); }

private:
    bool melden(qint64 getan, qint64 gesamt)
    {
        if (!m_dialog) {
            if (m_uhr.elapsed() < g_fortschrittNachMs)
                return true;
            m_dialog = std::make_unique<QProgressDialog>(m_text, QStringLiteral("Abbrechen"), 0, 0, m_besitzer);
            m_dialog->setObjectName(QStringLiteral("frmFortschritt"));
            m_dialog->setWindowTitle(QStringLiteral("Scribolo"));
            m_dialog->setWindowModality(Qt::ApplicationModal);
            m_dialog->setMinimumDuration(0);
            m_dialog->setAutoClose(false);
            m_dialog->setAutoReset(false);
            m_dialog->show();
            // Busy, but the button can be pressed.
            QApplication::changeOverrideCursor(Qt::BusyCursor);
        }
        if (gesamt > 0) {
            m_dialog->setMaximum(1000);
            m_dialog->setValue(int(qBound(qint64(0), getan * 1000 / gesamt, qint64(1000))));
        } else {
            m_dialog->setMaximum(0);
        }
        QCoreApplication::processEvents();
        m_abgebrochen = m_abgebrochen || m_dialog->wasCanceled();
        return !m_abgebrochen;
    }

    QString m_text;
    QWidget* m_besitzer;
    QElapsedTimer m_uhr;
    std::unique_ptr<QProgressDialog> m_dialog;
    bool m_abgebrochen = false;
};

void fehler(QWidget* besitzer, const QString& text)
{
    Dialoge::meldung(besitzer, text, Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch);
}

// The save dialog of documents: the filter the user leaves chosen (from 1) decides the
// format, and the dialog itself asks nothing about an existing file (the caller asks
// once the name is final). A test's scripted answer names its filter by its extension.
QString speichernUnter(QWidget* besitzer, const QString& titel, const QString& vorschlag, int* filter)
{
    const QString filterText = Dateinamen::dokumentFilter();
    Dialoge::Skript& skript = Dialoge::skript();
    if (skript.aktiv) {
        skript.protokoll << Dialoge::Frage{QStringLiteral("speichern"), titel, vorschlag};
        const QString antwort = skript.dateien.isEmpty() ? QString() : skript.dateien.takeFirst();
        *filter = qMax(1, Dateinamen::filterNummer(antwort));
        return antwort;
    }
    QFileDialog dlg(besitzer, titel, gDatenPfad);
    ComDialog::einrichten(dlg, true);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    dlg.setNameFilter(ComDialog::filterAlsQt(filterText));
    dlg.selectFile(vorschlag);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    *filter = ComDialog::filterNummer(dlg);
    return dlg.selectedFiles().first();
}

// The document's file may have been written by another program (or window) since this
// window read or wrote it: replacing that is asked first. A save under another name has
// had its own question about an existing file; a file that is gone is simply written.
bool fremdeAenderungUeberschreiben(frmMDIParent& rahmen, const frmMDIChild& fenster, const QString& pfad)
{
    if (fenster.pfad().isEmpty() || !Plattform::gleicheDatei(fenster.pfad(), pfad) || !fenster.stand().geaendert(pfad))
        return true;
    return Dialoge::meldung(&rahmen,
                            QStringLiteral("Die Datei %1 wurde verändert, seit sie in diesem Fenster geöffnet oder "
                                           "gespeichert wurde, etwa von einem anderen Programm.\nWenn Sie sie "
                                           "überschreiben, gehen diese Änderungen verloren.")
                                .arg(pfad),
                            {{Dialoge::Antwort::Ja, QStringLiteral("&Überschreiben")},
                             {Dialoge::Antwort::Abbrechen, QStringLiteral("Abbrechen")}},
                            Dialoge::Symbol::Ausruf, QStringLiteral("Speichern"),
                            Dialoge::Antwort::Abbrechen) == Dialoge::Antwort::Ja;
}

// A save as HTML writes its style sheet beside the HTML under the name the document gives
// it: a file of that name with other content is replaced only when the user agrees, and
// the style sheet is written then. A link at either file's place is refused before
// anything is asked or written. False when the save is not to go on.
bool stilDateiErsetzen(frmMDIParent& rahmen, const Textdokument& dok, const QString& pfad)
{
    QString meldung;
    if (!Textformate::stilOrtPruefen(dok, pfad, &meldung)) {
        fehler(&rahmen, meldung);
        return false;
    }
    const QString vorhanden = Textformate::stilDateiErsetzt(dok, pfad);
    if (vorhanden.isEmpty())
        return true;
    if (Dialoge::meldung(&rahmen,
                         QStringLiteral("Neben der HTML-Datei gibt es schon die Datei %1.\nMöchten Sie sie durch die "
                                        "Formatvorlagen dieses Dokuments ersetzen?")
                             .arg(vorhanden),
                         {{Dialoge::Antwort::Ja, QStringLiteral("&Ersetzen")},
                          {Dialoge::Antwort::Abbrechen, QStringLiteral("Abbrechen")}},
                         Dialoge::Symbol::Ausruf, QStringLiteral("Speichern"),
                         Dialoge::Antwort::Abbrechen) != Dialoge::Antwort::Ja)
        return false;
    if (Textformate::stilDateiSchreiben(dok, pfad, &meldung))
        return true;
    fehler(&rahmen, meldung);
    return false;
}

// The program works with "/" paths; a dialog may hand back native ones.
QString sauber(const QString& pfad) { return QDir::fromNativeSeparators(pfad.trimmed()); }
} // namespace

int Dateien::GetStreamType(const QString& dateiname) { return Textformate::stromTyp(dateiname); }

void Dateien::setzeFortschrittNach(int ms) { g_fortschrittNachMs = ms; }

void Dateien::FileOpen(frmMDIParent& rahmen, QString pfad)
{
    if (pfad.isEmpty())
        pfad = ComDialog::ShowOpen(&rahmen, Dateinamen::dokumentFilter(), QStringLiteral("Öffnen"), gDatenPfad);
    pfad = pfad.trimmed();
    if (pfad.isEmpty())
        return;
    if (pfad.size() >= 2 && pfad.startsWith(QLatin1Char('"')) && pfad.endsWith(QLatin1Char('"')))
        pfad = pfad.mid(1, pfad.size() - 2);
    LoadDocument(rahmen, sauber(pfad), GetStreamType(pfad));
}

frmMDIChild* Dateien::LoadDocument(frmMDIParent& rahmen, const QString& pfad, int stromTyp, const QString& ohneDatei)
{
    // The window the user works in, which stays in front when the file is not opened.
    frmMDIChild* vorher = rahmen.ActiveForm();
    frmMDIChild* fenster = rahmen.neuesFenster();
    // Taken before the reading: a change made meanwhile is then asked about at the save.
    const Dateistand stand = ohneDatei.isEmpty() ? Dateistand::von(pfad) : Dateistand();
    QString meldung;
    QString ausgelassen;
    bool ok;
    Fortschrittsanzeige anzeige(
        QStringLiteral("Die Datei \u201E%1\u201C wird geöffnet \u2026").arg(QFileInfo(pfad).fileName()), &rahmen);
    {
        Sanduhr s;
        ok = fenster->TXTextControl1->datei().Load(pfad, stromTyp, false, &meldung, anzeige.rueckmeldung(),
                                                   &ausgelassen);
    }
    anzeige.schliessen();
    // Stopped while the pages were laid out, the document was read whole: it goes as well.
    if (!ok || anzeige.abgebrochen()) {
        // The window was never shown: it goes without a question. The area then brings
        // its first window to the front; the one the user worked in comes back.
        fenster->schliessenOhneFrage();
        fenster->parentWidget()->close();
        if (vorher)
            rahmen.aktivieren(vorher);
        if (!anzeige.abgebrochen())
            fehler(&rahmen, meldung);
        return nullptr;
    }
    if (!ohneDatei.isEmpty())
        fenster->setzeOhneDatei(ohneDatei);
    else
        fenster->setzePfad(pfad, stand);
    fenster->DirtyFlag = false;
    rahmen.zeigen(fenster);
    rahmen.UpdateToolbar();
    // Told once, before the user could save over the file.
    if (!ausgelassen.isEmpty())
        Dialoge::meldung(&rahmen,
                         QStringLiteral("Beim Öffnen wurde nicht übernommen: %1. Wenn Sie die Datei speichern, "
                                        "fehlt das darin.")
                             .arg(ausgelassen),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
    return fenster;
}

void Dateien::FileSave(frmMDIParent& rahmen)
{
    frmMDIChild* fenster = rahmen.ActiveForm();
    if (!fenster)
        return;
    QString pfad = fenster->pfad();
    if (pfad.isEmpty())
        pfad = AskSaveAsName(rahmen);
    if (pfad.isEmpty())
        return;
    SaveDocument(rahmen, Dateinamen::mitStandardEndung(pfad));
}

void Dateien::FileSaveAs(frmMDIParent& rahmen)
{
    const QString pfad = AskSaveAsName(rahmen);
    if (!pfad.isEmpty())
        SaveDocument(rahmen, pfad);
}

QString Dateien::AskSaveAsName(frmMDIParent& rahmen)
{
    frmMDIChild* fenster = rahmen.ActiveForm();
    if (!fenster)
        return QString();
    const QString alt = fenster->pfad();
    const QString vorschlag =
        Plattform::FileExists(alt) ? Dateinamen::speicherVorschlag(alt) : QStringLiteral("Unbenannt");
    int filter = 1;
    QString pfad = speichernUnter(&rahmen, QStringLiteral("Speichern unter"), vorschlag, &filter);
    if (pfad.trimmed().isEmpty())
        return QString();
    pfad = Dateinamen::mitFilterEndung(sauber(pfad), filter);
    // The question comes once the name is final, so it names the file that is replaced.
    if (QFileInfo::exists(pfad) &&
        Dialoge::meldung(&rahmen,
                         QStringLiteral("Die Datei %1 ist bereits vorhanden.\nMöchten Sie sie ersetzen?").arg(pfad),
                         Dialoge::Knoepfe::JaNein, Dialoge::Symbol::Ausruf, QStringLiteral("Speichern unter"),
                         Dialoge::Antwort::Nein) != Dialoge::Antwort::Ja)
        return QString();
    return pfad;
}

bool Dateien::SaveDocument(frmMDIParent& rahmen, const QString& pfad)
{
    frmMDIChild* fenster = rahmen.ActiveForm();
    if (!fenster)
        return false;
    const int typ = GetStreamType(pfad);
    if (typ == Textformate::Pdf)
        return ExportDocument(rahmen, pfad);
    if (!fremdeAenderungUeberschreiben(rahmen, *fenster, pfad) ||
        (typ == Textformate::Html && !stilDateiErsetzen(rahmen, fenster->TXTextControl1->dokument(), pfad)))
        return false;
    Speicherorte::merken(gDatenPfad, pfad);
    QString meldung;
    bool ok;
    Fortschrittsanzeige anzeige(
        QStringLiteral("Die Datei \u201E%1\u201C wird gespeichert \u2026").arg(QFileInfo(pfad).fileName()), &rahmen);
    {
        Sanduhr s;
        ok = fenster->TXTextControl1->datei().Save(pfad, typ, false, &meldung, anzeige.rueckmeldung());
    }
    anzeige.schliessen();
    if (!ok) {
        if (!anzeige.abgebrochen())
            fehler(&rahmen, meldung);
        return false;
    }
    fenster->setzePfad(pfad, Dateistand::von(pfad));
    fenster->DirtyFlag = false;
    rahmen.UpdateToolbar();
    return true;
}

void Dateien::FileExport(frmMDIParent& rahmen)
{
    const QString pfad = AskExportName(rahmen);
    if (!pfad.isEmpty())
        ExportDocument(rahmen, pfad);
}

QString Dateien::AskExportName(frmMDIParent& rahmen)
{
    frmMDIChild* fenster = rahmen.ActiveForm();
    if (!fenster)
        return QString();
    const QString vorschlag = Dateinamen::exportVorschlag(fenster->pfad());
    return sauber(ComDialog::ShowSave(&rahmen, Dateinamen::exportFilter(), QStringLiteral("Export"), gDatenPfad,
                                      vorschlag, QStringLiteral("pdf")));
}

bool Dateien::ExportDocument(frmMDIParent& rahmen, const QString& pfad)
{
    frmMDIChild* fenster = rahmen.ActiveForm();
    if (!fenster)
        return false;
    Speicherorte::merken(gDatenPfad, pfad);
    QString meldung;
    bool ok;
    {
        Sanduhr s;
        ok = fenster->TXTextControl1->datei().Save(pfad, GetStreamType(pfad), false, &meldung);
    }
    if (!ok)
        fehler(&rahmen, meldung);
    return ok;
}

void Dateien::FileInsertText(frmMDIParent& rahmen)
{
    TextSteuerung* tx = rahmen.aktivesDokument();
    if (!tx)
        return;
    const QString pfad =
        sauber(ComDialog::ShowOpen(&rahmen, Dateinamen::einfuegeFilter(), QStringLiteral("Öffnen"), gDatenPfad));
    if (pfad.isEmpty())
        return;
    const int typ = GetStreamType(pfad) == Textformate::Rtf ? Textformate::Rtf : Textformate::Text;
    QString meldung;
    bool ok;
    Fortschrittsanzeige anzeige(
        QStringLiteral("Die Datei \u201E%1\u201C wird eingefügt \u2026").arg(QFileInfo(pfad).fileName()), &rahmen);
    {
        Sanduhr s;
        ok = tx->datei().Load(pfad, typ, true, &meldung, anzeige.rueckmeldung());
    }
    anzeige.schliessen();
    if (!ok && !anzeige.abgebrochen())
        fehler(&rahmen, meldung);
}

void Dateien::PrintDocument(frmMDIParent& rahmen, TextSteuerung& tx, int& kopien)
{
    if (kopien <= 0)
        kopien = 1;
    QString name = QStringLiteral("Scribolo");
    for (QWidget* w = tx.parentWidget(); w; w = w->parentWidget())
        if (auto* f = qobject_cast<frmMDIChild*>(w)) {
            name = f->windowTitle();
            break;
        }
    TextSteuerung::setzeStandardDrucker(&rahmen.drucker());
    QString meldung;
    bool ok;
    {
        Sanduhr s;
        ok = tx.PrintDoc(name, 1, tx.CurrentPages(), kopien, &meldung);
    }
    if (!ok)
        fehler(&rahmen, meldung);
}

} // namespace scribolo
