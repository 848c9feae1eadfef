/*
 * Builds a caption above a date field and checks the date when the user leaves the field. The
 * event filter on the field is the centre: it blocks unsuitable keys, turns Enter into a focus
 * change and starts pruefen() on focus loss. m_getippt links typing to that check, so text set by
 * laden() is shown without being stored again.
 */
#include "mainwindow/startdatum.h"

#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "jahr/jahresdaten.h"
#include "jahr/verbrauchsjahr.h"
#include "grundwerte/twips.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace verbrauch {

StartDatum::StartDatum(Verbrauchsjahr& jahr, QWidget* eltern) : QWidget(eltern), m_jahr(jahr)
{
    auto* dv = new QVBoxLayout(this);
    dv->setContentsMargins(0, 0, 4, 0);
    dv->setSpacing(0);
    lblStartDatum = Formbau::neu<QLineEdit>(this, QStringLiteral("lblStartDatum"), {}, QStringLiteral("Start-Datum"));
    lblStartDatum->setReadOnly(true);
    lblStartDatum->setFrame(false);
    lblStartDatum->setFocusPolicy(Qt::NoFocus);
    lblStartDatum->setAccessibleName(QStringLiteral("Start-Datum"));
    txtDatumStrom = Formbau::neu<QLineEdit>(this, QStringLiteral("txtDatumStrom"), {});
    txtDatumStrom->setAccessibleName(QStringLiteral("Start-Datum"));
    lblStartDatum->setFixedWidth(Twips::pxGerundet(1255));
    txtDatumStrom->setFixedWidth(Twips::pxGerundet(1255));
    dv->addWidget(lblStartDatum);
    dv->addWidget(txtDatumStrom);
    txtDatumStrom->installEventFilter(this);
    // textEdited fires for the user's edits but not for setText(), so laden() leaves m_getippt
    // unset.
    connect(txtDatumStrom, &QLineEdit::textEdited, this, [this] { m_getippt = true; });
}

void StartDatum::laden()
{
    // Without a start date the field keeps its present text.
    if (const std::optional<QString> start = Jahresdaten::startDatum(m_jahr))
        txtDatumStrom->setText(*start);
}

void StartDatum::pruefen()
{
    const QString text = txtDatumStrom->text();
    // A readable date ends here even if storing fails; the message below is for text that is no
    // date.
    if (Jahresdaten::startDatumLesen(text)) {
        QString meldung;
        if (!Jahresdaten::startDatumSchreiben(m_jahr, text, &meldung))
            Dialoge::fehlerMelden(window(), Jahresdaten::Schreibfehler, QStringLiteral("ZStaende"), meldung);
        return;
    }
    Dialoge::meldung(window(),
                     QStringLiteral("Ungültige Datumseingabe! \r\nBitte geben Sie ein gültiges Datum ein.\r\n"
                                    "Beispiel:  01.01.2009"),
                     Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf, QStringLiteral("Eingabe Datum"));
}

bool StartDatum::eventFilter(QObject* o, QEvent* e)
{
    if (o != txtDatumStrom)
        return QWidget::eventFilter(o, e);
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Moving the focus raises FocusOut, which does the check, so Enter needs no call to
            // pruefen().
            focusNextChild();
            return true;
        }
        // Backspace and the arrow keys carry no printable character and pass, while a typed letter
        // is swallowed.
        const QString t = k->text();
        if (t.size() == 1 && t.at(0).isPrint() && !QStringLiteral("0123456789,.").contains(t.at(0)))
            return true;
    } else if (e->type() == QEvent::FocusIn) {
        // Selecting waits for the event loop, because a mouse press that gives the focus would
        // clear the selection again.
        QTimer::singleShot(0, txtDatumStrom, [this] { txtDatumStrom->selectAll(); });
    } else if (e->type() == QEvent::FocusOut) {
        // Another window or a menu taking the focus is not leaving the field.
        const auto grund = static_cast<QFocusEvent*>(e)->reason();
        if (m_getippt && grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason) {
            m_getippt = false;
            pruefen(); // an invalid date is refused once, not again on the focus loss
        }
    }
    return QWidget::eventFilter(o, e);
}

} // namespace verbrauch
