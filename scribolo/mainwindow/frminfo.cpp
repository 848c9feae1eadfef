/*
 * Builds the word processor's info window entirely in its constructor, with places and sizes given
 * in twips. It reads nothing from a document and hands nothing back beyond the dialog result. The
 * labels and buttons are children of the window, so they are destroyed with it.
 */
#include "mainwindow/frminfo.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "oberflaeche/frmabout.h"
#include "grundwerte/twips.h"

#include <QLabel>
#include <QPushButton>

namespace scribolo {

using Formbau::neu;

frmInfo::frmInfo(QWidget* eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Info Scribolo"));
    setFixedSize(Twips::px(6000), Twips::px(3300));
    setAutoFillBackground(true);
    // The children inherit this palette, so a label without a style sheet of its own stands on the
    // same white.
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    auto* bild = neu<QLabel>(this, "Image1", {240, 240, 720, 720});
    bild->setPixmap(Symbole::symbol(QStringLiteral("brief")).pixmap(48, 48));
    // A picture carries no text, so a screen reader depends on this name.
    bild->setAccessibleName(QStringLiteral("Briefsymbol"));
    lblCompanyProduct =
        neu<QLabel>(this, "lblCompanyProduct", {1200, 300, 4600, 400}, QStringLiteral("Textverarbeitung mit Posmaro"));
    QFont f(QStringLiteral("Arial"), 12, QFont::Bold);
    lblCompanyProduct->setFont(f);
    lblCompanyProduct->setStyleSheet(QStringLiteral("color: #000080"));
    lblVersion = neu<QLabel>(this, "lblVersion", {1200, 800, 4600, 300},
                             frmAbout::versionsText(QStringLiteral(SCRIBOLO_VERSION)));
    // The label's font is copied, changed and set back, which keeps its family and size.
    QFont v = lblVersion->font();
    v.setBold(true);
    v.setItalic(true);
    lblVersion->setFont(v);
    // The banner of the suite; it opens nothing, as the suite has no home page.
    Image2 = neu<QLabel>(this, "Image2", {1200, 1300, 4600, 500}, QStringLiteral("Kassolo – Haushaltsprogramme"));
    Image2->setToolTip(QStringLiteral("Zum Kassolo"));
    Image2->setStyleSheet(QStringLiteral("background: #000080; color: white; padding-left: 6px"));
    cmdSysInfo = neu<QPushButton>(this, "cmdSysInfo", {3000, 2500, 1400, 375}, QStringLiteral("&Systeminfo..."));
    cmdOK = neu<QPushButton>(this, "cmdOK", {4500, 2500, 1300, 375}, QStringLiteral("&OK"));
    // Enter now presses OK; Escape closes the window through QDialog's own reject.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this,
            [this] { Dialoge::meldung(this, QStringLiteral("Systeminformationsprogramm zur Zeit nicht verfügbar.")); });
    // Runs last, when every control exists as a child of the window.
    Barrierefrei::namenSetzen(this);
}

} // namespace scribolo
