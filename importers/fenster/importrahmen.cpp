/*
 * Sets up the look and the waiting behaviour that the import windows have in common. A window
 * calls fensterEinrichten() first, then anleitung() for its text and fett() for its buttons once
 * they have caption and size. quelleOeffnen() wraps an importer's own opening function in a
 * Sanduhr, and the windows use the same class around their copy runs.
 */
#include "fenster/importrahmen.h"

#include "oberflaeche/bildknopf.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/wartefenster.h"
#include "grundwerte/twips.h"

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>

namespace importer {

void Importrahmen::fensterEinrichten(QDialog* fenster, const QString& name, const QString& titel, int breite, int hoehe)
{
    fenster->setObjectName(name);
    fenster->setWindowTitle(titel);
    fenster->setWindowIcon(Symbole::symbol(QStringLiteral("haken")));
    // Only a close button: without CustomizeWindowHint the platform may add its own buttons.
    fenster->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                            Qt::MSWindowsFixedSizeDialogHint);
    // The sizes arrive in twips and become pixels here; equal minimum and maximum keep the user
    // from resizing the window.
    fenster->setFixedSize(Twips::px(breite), Twips::px(hoehe));
    fenster->setAutoFillBackground(true);
    // The palette is copied, changed and set back, so that only the window colour differs from the
    // inherited one.
    QPalette weiss = fenster->palette();
    weiss.setColor(QPalette::Window, Qt::white);
    fenster->setPalette(weiss);
    Formbau::erstesZeigen(fenster, {}, Formbau::Mitte::Bildschirm);
}

QPlainTextEdit* Importrahmen::anleitung(QWidget* fenster, const Formbau::Platz& platz, const QStringList& zeilen)
{
    auto* text = Formbau::neu<QPlainTextEdit>(fenster, QStringLiteral("Text1"), platz);
    text->setPlainText(zeilen.join(QLatin1Char('\n')));
    text->setReadOnly(true);
    text->setFrameShape(QFrame::NoFrame);
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Text is no push button, so fett() only sets size and weight here and measures nothing.
    fett(text);
    QPalette p = text->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, QColor(0, 0, 0x80)); // dark blue
    text->setPalette(p);
    text->setAccessibleName(QStringLiteral("Anleitung"));
    return text;
}

void Importrahmen::fett(QWidget* w)
{
    // Starts from the widget's own font, so family and style stay as they are.
    QFont f = w->font();
    f.setPointSizeF(9.75);
    f.setBold(true);
    // A caption measured for the old system font may be wider in this one: the font steps
    // down until the whole caption fits its button.
    if (auto* knopf = qobject_cast<QPushButton*>(w)) {
        // The "&" marks the shortcut letter and is not painted: "&Abbruch" is measured as
        // "Abbruch".
        const QString text = knopf->text().remove(QLatin1Char('&'));
        // The 12 pixels leave room beside the caption: 290 pixels of text in a 300 pixel button
        // count as too wide. From 9.75 down to 7 in quarter points there are at most 11 steps, and
        // at 7 the loop stops even if the caption is still too wide.
        while (f.pointSizeF() > 7 && QFontMetrics(f).horizontalAdvance(text) + 12 > knopf->width())
            f.setPointSizeF(f.pointSizeF() - 0.25);
    }
    w->setFont(f);
}

std::unique_ptr<AltDatenbank> Importrahmen::quelleOeffnen(QWidget* fenster, Oeffner oeffner, const QString& pfad,
                                                          const QString& titel)
{
    QString meldung;
    // Declared outside the block so the database outlives the hourglass, which must be gone before
    // the message box opens.
    std::unique_ptr<AltDatenbank> alt;
    {
        const Sanduhr sanduhr(fenster);
        alt = oeffner(pfad, &meldung);
    }
    if (!alt)
        Dialoge::meldung(fenster, meldung, Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch, titel);
    return alt;
}

// The lambda keeps the bare window pointer, so the window has to outlive this object.
Importrahmen::Sanduhr::Sanduhr(QWidget* fenster)
    : m_lesen([fenster](const QString& datei) { return Wartefenster::dateiLesen(fenster, datei); })
{
    // Qt keeps override cursors on a stack, so each object pushes one and its destructor pops one;
    // nested hourglasses stay balanced.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

Importrahmen::Sanduhr::~Sanduhr() { QApplication::restoreOverrideCursor(); }

} // namespace importer
