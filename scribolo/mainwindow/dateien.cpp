#include "mainwindow/dateien.h"

#include "dialoge.h"
#include "dokument/dateinamen.h"
#include "dokument/global.h"
#include "dokument/speicherorte.h"
#include "plattform.h"
#include "mainwindow/frmmdichild.h"
#include "mainwindow/frmmdiparent.h"
#include "mainwindow/globalbefehle.h"
#include "textformate.h"
#include "textsteuerung.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>
#include <memory>

using namespace Global;

namespace {
// The hourglass while a document is read or written.
struct Sanduhr {
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
};

QWidget* besitzer() { return frmMDIParent::haupt(); }

int g_fortschrittNachMs = 500;

// How far a reading or a conversion has come, once it takes longer than a moment: a
// window with a bar (or a busy bar when the end cannot be known) and "Abbrechen". It keeps
// every window painted meanwhile, and takes their input until the work is done.
class Fortschrittsanzeige
{
public:
    explicit Fortschrittsanzeige(const QString& text) : m_text(text) { m_uhr.start(); }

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
            m_dialog = std::make_unique<QProgressDialog>(m_text, QStringLiteral("Abbrechen"), 0, 0, besitzer());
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
    QElapsedTimer m_uhr;
    std::unique_ptr<QProgressDialog> m_dialog;
    bool m_abgebrochen = false;
};

void fehler(const QString& text)
{
    Dialoge::meldung(besitzer(), text, Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch);
}

// The save dialog of documents: the filter the user leaves chosen (from 1) decides the
// format, and the dialog itself asks nothing about an existing file (the caller asks
// once the name is final). A test's scripted answer names its filter by its extension.
QString speichernUnter(const QString& titel, const QString& vorschlag, int* filter)
{
    const QString filterText = Dateinamen::dokumentFilter();
    Dialoge::Skript& skript = Dialoge::skript();
    if (skript.aktiv) {
        skript.protokoll << Dialoge::Frage{QStringLiteral("speichern"), titel, vorschlag};
        const QString antwort = skript.dateien.isEmpty() ? QString() : skript.dateien.takeFirst();
        *filter = qMax(1, Dateinamen::filterNummer(antwort));
        return antwort;
    }
    QFileDialog dlg(besitzer(), titel, gDatenPfad);
    ComDialog::einrichten(dlg, true);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    dlg.setNameFilter(ComDialog::filterAlsQt(filterText));
    dlg.selectFile(vorschlag);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    *filter = ComDialog::filterNummer(dlg);
    return dlg.selectedFiles().first();
}

// The program works with "/" paths; a dialog may hand back native ones.
QString sauber(const QString& pfad) { return QDir::fromNativeSeparators(pfad.trimmed()); }
} // namespace

int Dateien::GetStreamType(const QString& dateiname) { return Textformate::stromTyp(dateiname); }

void Dateien::setzeFortschrittNach(int ms) { g_fortschrittNachMs = ms; }

void Dateien::FileOpen(QString pfad)
{
    if (pfad.isEmpty())
        pfad = ComDialog::ShowOpen(besitzer(), Dateinamen::dokumentFilter(), QStringLiteral("Öffnen"), gDatenPfad);
    pfad = pfad.trimmed();
    if (pfad.isEmpty())
        return;
    if (pfad.size() >= 2 && pfad.startsWith(QLatin1Char('"')) && pfad.endsWith(QLatin1Char('"')))
        pfad = pfad.mid(1, pfad.size() - 2);
    LoadDocument(sauber(pfad), GetStreamType(pfad));
}

frmMDIChild* Dateien::LoadDocument(const QString& pfad, int stromTyp, const QString& ohneDatei)
{
    frmMDIParent* rahmen = frmMDIParent::haupt();
    if (!rahmen)
        return nullptr;
    frmMDIChild* fenster = rahmen->neuesFenster();
    QString meldung;
    bool ok;
    Fortschrittsanzeige anzeige(
        QStringLiteral("Die Datei \u201E%1\u201C wird geöffnet \u2026").arg(QFileInfo(pfad).fileName()));
    {
        Sanduhr s;
        ok = fenster->TXTextControl1->Load(pfad, stromTyp == Textformate::Eigenes ? Textformate::KopfLaenge : 0,
                                           stromTyp, false, &meldung, anzeige.rueckmeldung());
    }
    anzeige.schliessen();
    // Stopped while the pages were laid out, the document was read whole: it goes as well.
    if (!ok || anzeige.abgebrochen()) {
        // The window was never shown: it goes without a question, the active one stays.
        fenster->schliessenOhneFrage();
        fenster->parentWidget()->close();
        if (!anzeige.abgebrochen())
            fehler(meldung);
        return nullptr;
    }
    if (!ohneDatei.isEmpty())
        fenster->setzeOhneDatei(ohneDatei);
    else
        fenster->setzePfad(pfad);
    fenster->DirtyFlag = false;
    rahmen->zeigen(fenster);
    UpdateToolbar();
    return fenster;
}

void Dateien::FileSave()
{
    frmMDIChild* fenster = frmMDIParent::haupt() ? frmMDIParent::haupt()->ActiveForm() : nullptr;
    if (!fenster)
        return;
    QString pfad = fenster->pfad();
    if (pfad.isEmpty())
        pfad = AskSaveAsName();
    if (pfad.isEmpty())
        return;
    SaveDocument(Dateinamen::mitStandardEndung(pfad));
}

void Dateien::FileSaveAs()
{
    const QString pfad = AskSaveAsName();
    if (!pfad.isEmpty())
        SaveDocument(pfad);
}

QString Dateien::AskSaveAsName()
{
    frmMDIChild* fenster = frmMDIParent::haupt() ? frmMDIParent::haupt()->ActiveForm() : nullptr;
    if (!fenster)
        return QString();
    const QString alt = fenster->pfad();
    gDateiName = Plattform::FileExists(alt) ? Dateinamen::speicherVorschlag(alt) : QStringLiteral("Unbenannt");
    int filter = 1;
    QString pfad = speichernUnter(QStringLiteral("Speichern unter"), gDateiName, &filter);
    if (pfad.trimmed().isEmpty())
        return QString();
    pfad = Dateinamen::mitFilterEndung(sauber(pfad), filter);
    // The question comes once the name is final, so it names the file that is replaced.
    if (QFileInfo::exists(pfad) &&
        Dialoge::meldung(besitzer(),
                         QStringLiteral("Die Datei %1 ist bereits vorhanden.\nMöchten Sie sie ersetzen?").arg(pfad),
                         Dialoge::Knoepfe::JaNein, Dialoge::Symbol::Ausruf, QStringLiteral("Speichern unter"),
                         Dialoge::Antwort::Nein) != Dialoge::Antwort::Ja)
        return QString();
    return pfad;
}

bool Dateien::SaveDocument(const QString& pfad)
{
    frmMDIChild* fenster = frmMDIParent::haupt() ? frmMDIParent::haupt()->ActiveForm() : nullptr;
    if (!fenster)
        return false;
    const int typ = GetStreamType(pfad);
    if (typ == Textformate::Pdf)
        return ExportDocument(pfad);
    Speicherorte::merken(gDatenPfad, pfad);
    QString meldung;
    bool ok;
    Fortschrittsanzeige anzeige(
        QStringLiteral("Die Datei \u201E%1\u201C wird gespeichert \u2026").arg(QFileInfo(pfad).fileName()));
    {
        Sanduhr s;
        ok = fenster->TXTextControl1->Save(pfad, typ == Textformate::Eigenes ? Textformate::KopfLaenge : 0, typ, false,
                                           &meldung, anzeige.rueckmeldung());
    }
    anzeige.schliessen();
    if (!ok) {
        if (!anzeige.abgebrochen())
            fehler(meldung);
        return false;
    }
    fenster->setzePfad(pfad);
    fenster->DirtyFlag = false;
    UpdateToolbar();
    return true;
}

void Dateien::FileExport()
{
    const QString pfad = AskExportName();
    if (!pfad.isEmpty())
        ExportDocument(pfad);
}

QString Dateien::AskExportName()
{
    frmMDIChild* fenster = frmMDIParent::haupt() ? frmMDIParent::haupt()->ActiveForm() : nullptr;
    if (!fenster)
        return QString();
    gDateiName = Dateinamen::exportVorschlag(fenster->pfad());
    return sauber(ComDialog::ShowSave(besitzer(), Dateinamen::exportFilter(), QStringLiteral("Export"), gDatenPfad,
                                      gDateiName, QStringLiteral("pdf")));
}

bool Dateien::ExportDocument(const QString& pfad)
{
    frmMDIChild* fenster = frmMDIParent::haupt() ? frmMDIParent::haupt()->ActiveForm() : nullptr;
    if (!fenster)
        return false;
    Speicherorte::merken(gDatenPfad, pfad);
    QString meldung;
    bool ok;
    {
        Sanduhr s;
        ok = fenster->TXTextControl1->Save(pfad, 0, GetStreamType(pfad), false, &meldung);
    }
    if (!ok)
        fehler(meldung);
    return ok;
}

void Dateien::FileInsertText()
{
    TextSteuerung* tx = aktiv();
    if (!tx)
        return;
    const QString pfad =
        sauber(ComDialog::ShowOpen(besitzer(), Dateinamen::einfuegeFilter(), QStringLiteral("Öffnen"), gDatenPfad));
    if (pfad.isEmpty())
        return;
    const int typ = GetStreamType(pfad) == Textformate::Rtf ? Textformate::Rtf : Textformate::Text;
    QString meldung;
    bool ok;
    Fortschrittsanzeige anzeige(
        QStringLiteral("Die Datei \u201E%1\u201C wird eingefügt \u2026").arg(QFileInfo(pfad).fileName()));
    {
        Sanduhr s;
        ok = tx->Load(pfad, 0, typ, true, &meldung, anzeige.rueckmeldung());
    }
    anzeige.schliessen();
    if (!ok && !anzeige.abgebrochen())
        fehler(meldung);
}

void Dateien::PrintDocument(TextSteuerung& tx, int& kopien)
{
    if (kopien <= 0)
        kopien = 1;
    QString name = QStringLiteral("Scribolo");
    for (QWidget* w = tx.parentWidget(); w; w = w->parentWidget())
        if (auto* f = qobject_cast<frmMDIChild*>(w)) {
            name = f->windowTitle();
            break;
        }
    if (frmMDIParent* rahmen = frmMDIParent::haupt())
        TextSteuerung::setzeStandardDrucker(&rahmen->drucker());
    QString meldung;
    bool ok;
    {
        Sanduhr s;
        ok = tx.PrintDoc(name, 1, tx.CurrentPages(), kopien, &meldung);
    }
    if (!ok)
        fehler(meldung);
}
