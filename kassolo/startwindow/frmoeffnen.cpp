/*
 * Lets the user pick a book from a list and moves the running main window over to it. The chosen
 * name lives in lblFileName: filFiles_Click fills it and cmdOK_Click reads it. The switch then
 * closes the main window, loads the new book, falls back to the earlier one on failure and shows
 * the window again. Errors on the way are collected instead of ending the switch, so that zeigen()
 * is reached whatever failed.
 */
#include "startwindow/frmoeffnen.h"

#include "oberflaeche/barrierefrei.h"
#include "buch/global.h"
#include "buch/buch.h"
#include "buch/startlogik.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "mainwindow/hauptansicht.h"
#include "grundwerte/twips.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace kassolo {

namespace {
} // namespace

// The main window is held by reference and must outlive this dialog.
frmOeffnen::frmOeffnen(Buchwechsel& haupt, QWidget* parent) : QDialog(parent), m_haupt(haupt)
{
    setObjectName(QStringLiteral("frmOeffnen"));
    setWindowTitle(QStringLiteral("  Kassolo öffnen"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(Twips::px(3255), Twips::px(4710));

    lblFileName = Formbau::neu<QLabel>(this, QStringLiteral("lblFileName"), {60, 120, 3120, 300});
    lblFileName->setFrameShape(QFrame::Box);
    lblFileName->setAlignment(Qt::AlignCenter);
    lblFileName->setStyleSheet(QStringLiteral("font-weight: bold;"));
    filFiles = Formbau::neu<QListWidget>(this, QStringLiteral("filFiles"), {120, 480, 3000, 3405});
    filFiles->setAccessibleName(QStringLiteral("Haushaltsbücher"));
    filFiles->setStyleSheet(QStringLiteral("QListWidget { color: #000080; background: white; }"));
    // The list is filled once here; a book added to the folder later does not appear in a dialog
    // that already exists.
    filFiles->addItems(Startlogik::buecher(Global::gDatenPfad));
    cmdCancel = Formbau::neu<QPushButton>(this, QStringLiteral("cmdCancel"), {120, 4020, 1450, 615},
                                          QStringLiteral("&Abbruch"));
    cmdCancel->setAutoDefault(false);
    cmdOK =
        Formbau::neu<QPushButton>(this, QStringLiteral("cmdOK"), {1680, 4020, 1450, 615}, QStringLiteral("&Öffnen"));
    cmdOK->setDefault(true);
    for (QPushButton* k : {cmdCancel, cmdOK})
        k->setStyleSheet(QStringLiteral("font-weight: bold;"));

    // Only a selection the user made names the book; the list's keyboard cursor alone does not.
    connect(filFiles, &QListWidget::itemSelectionChanged, this, &frmOeffnen::filFiles_Click);
    // The first press of a double click has already selected the item and so filled lblFileName,
    // which cmdOK_Click needs.
    connect(filFiles, &QListWidget::itemDoubleClicked, this, &frmOeffnen::cmdOK_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmOeffnen::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    Barrierefrei::namenSetzen(this);
}

void frmOeffnen::filFiles_Click()
{
    const QList<QListWidgetItem*> gewaehlt = filFiles->selectedItems();
    // When the selection becomes empty, the label keeps the last name and that book stays chosen.
    if (!gewaehlt.isEmpty())
        lblFileName->setText(gewaehlt.first()->text());
}

void frmOeffnen::cmdOK_Click()
{
    using namespace Global;
    const QString name = lblFileName->text();
    if (name.isEmpty()) {
        Dialoge::meldung(this, QStringLiteral("Es wurde keine Datei ausgewählt!"), Dialoge::Knoepfe::OK,
                         Dialoge::Symbol::Ausruf, QStringLiteral("Error"));
        return;
    }

    // From here every step runs; what failed is reported once at the end.
    int fehlerNummer = 0;
    QStringList fehler;
    if (!OrdnerVorhanden(gDatenPfad)) {
        fehlerNummer = 76;
        fehler << QStringLiteral("Pfad nicht gefunden: %1").arg(gDatenPfad);
    } else if (!SchreibschutzEntfernen(gDatenPfad + name)) {
        // Tried only when the folder exists, so one missing folder does not give two messages. The
        // path is joined without a separator, so gDatenPfad has to end with one.
        fehlerNummer = 75;
        fehler << QStringLiteral("Der Schreibschutz von %1 konnte nicht aufgehoben werden.").arg(name);
    }

    // Read before the main window closes and loads, because the fallback needs the name of the
    // book open until now.
    const QString bisher = m_haupt.offenesBuch().datei();

    Buchwechsel* haupt = &m_haupt;
    // The main window closes only to open again: its closing must not end the program.
    const bool beendetMitLetztemFenster = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false);
    haupt->schliessen();
    hide();

    QString meldung;
    if (!haupt->laden(name, &meldung)) {
        // The first error number wins while the texts add up: with a missing folder and a failed
        // load the number stays 76 and the report has both lines.
        if (fehlerNummer == 0)
            fehlerNummer = 75;
        fehler << meldung;
        // The window stays on the book that was open, rather than on none.
        if (!bisher.isEmpty() && bisher != name) {
            // Takes the text of the second load, which is not reported; the report is about the
            // chosen book.
            QString egal;
            haupt->laden(bisher, &egal);
        }
    }
    haupt->zeigen();

    // Put back only after zeigen(), when the main window is on screen again.
    QApplication::setQuitOnLastWindowClosed(beendetMitLetztemFenster);

    if (fehlerNummer != 0)
        Dialoge::fehlerMelden(haupt->fenster(), fehlerNummer, QStringLiteral("Kassolo"),
                              fehler.join(QStringLiteral("\r\n")));
    accept();
}

} // namespace kassolo
