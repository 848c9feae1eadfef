/*
 * Shows and stores the remark of one category in a small modal form. The constructor builds the
 * controls, notes the key of the book's current row and loads that row's remark for the month.
 * From then on each edit passes through the length limit and enables the store button. Storing
 * converts the box text to its stored form and writes it by the noted key, for one month or for
 * all. A failed write leaves the window and its text in place.
 */
#include "categories/frmmemo.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/bildknopf.h"
#include "categories/kontopflegelogik.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/formbau.h"
#include "grundwerte/monate.h"
#include "grundwerte/twips.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kassolo {

namespace {
} // namespace

frmMemo::frmMemo(Buch& buch, Jahresbuch::Art art, int monat, QWidget* parent)
    : QDialog(parent), m_buch(buch), m_art(art), m_monat(monat)
{
    // Indexed by the integer value of art, so the order of the names has to follow the order of
    // the enum: income, fixed costs, other costs.
    static const char* namen[3] = {"frmMemoEin", "frmMemoFix", "frmMemoSonst"};
    setObjectName(QLatin1String(namen[int(art)]));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Bemerkungen zum Konto"));
    // The client area holds everything down to the close button (the window's outer height
    // counts the title bar in).
    setFixedSize(Twips::px(art == Jahresbuch::Art::Ein ? 7935 : 7950), Twips::px(4080 + 555) + 6);

    Frame1 = Formbau::neu<QGroupBox>(this, QStringLiteral("Frame1"), {60, 60, 7815, 3915});
    Frame1->setAccessibleName(QStringLiteral("Bemerkung"));

    QFont fett = font();
    fett.setBold(true);
    const QString blau = QStringLiteral("color: #000080;");
    Option1_0 = Formbau::neu<QRadioButton>(Frame1, QStringLiteral("Option1_0"), {240, 180, 7095, 315});
    Option1_1 = Formbau::neu<QRadioButton>(Frame1, QStringLiteral("Option1_1"), {240, 540, 7095, 315});
    for (QRadioButton* o : {Option1_0, Option1_1}) {
        o->setFont(fett);
        o->setStyleSheet(blau);
    }
    Option1_0->setChecked(true);

    txtMemo = Formbau::neu<QPlainTextEdit>(Frame1, QStringLiteral("txtMemo"), {180, 1020, 7515, 2055});
    QFont gross = font();
    gross.setPointSizeF(12);
    gross.setBold(true);
    txtMemo->setFont(gross);
    txtMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMemo->setTabChangesFocus(true);
    txtMemo->setAccessibleName(QStringLiteral("Bemerkung"));

    Command1 = Formbau::neu<QPushButton>(Frame1, QStringLiteral("Command1"), {180, 3180, 7515, 435},
                                         QStringLiteral("Text &übernehmen"));
    Command1->setFont(fett);

    Command2 = Formbau::neu<BildKnopf>(this, QStringLiteral("Command2"), {7320, 4080, 555, 555},
                                       QStringLiteral("schliessen"), QStringLiteral("Fenster schließen"), QString());

    // Runs for typing and for loading alike. The limit applies in both cases, but only an edit
    // outside loading enables the button; without the m_laden test the remark just loaded would
    // already count as a change.
    connect(txtMemo, &QPlainTextEdit::textChanged, this, [this] {
        laengeBegrenzen();
        if (!m_laden)
            knopfFarbe(true);
    });
    connect(Command1, &QPushButton::clicked, this, &frmMemo::Command1_Click);
    connect(Command2, &QAbstractButton::clicked, this, &QDialog::reject);

    // What activation shows: the remark of the month, the captions, the button grey.
    RecordSet* rs = m_buch.kategorien(art);
    // False without a record set or without a current row. The reads of rs further down rely on
    // this flag instead of testing the pointer again.
    m_hatZeile = rs && rs->absolutePosition() >= 0;
    QString kname;
    if (m_hatZeile) {
        m_nr = rs->ganzzahl(QStringLiteral("nr"));
        kname = rs->text(QStringLiteral("Kname"));
    }
    // Has to follow the setting of m_hatZeile, which decides whether the row is read at all.
    BemerkungLesen();
    Option1_0->setText(QStringLiteral("Bemerkung nur für Monat ") +
                       (monat >= 1 && monat <= 12 ? Monate::namen().at(monat - 1) : QString()) +
                       QStringLiteral(" speichern"));
    Option1_1->setText(QStringLiteral("Bemerkung zum Konto ") + kname + QStringLiteral(" für alle Monate speichern"));
    setWindowTitle(QStringLiteral("Bemerkungen zum Konto ") + kname + QStringLiteral(" (max 255 Zeichen)"));
    knopfFarbe(false);
    txtMemo->setFocus();

    Barrierefrei::namenSetzen(this);
}

void frmMemo::BemerkungLesen()
{
    QString text;
    RecordSet* rs = m_buch.kategorien(m_art);
    // Without a row, or with a month outside 1 to 12, text stays empty and the box is cleared.
    if (m_hatZeile && m_monat >= 1 && m_monat <= 12)
        text = rs->text(Jahresbuch::bemerkungFeld(m_monat));
    m_laden = true;
    txtMemo->setPlainText(KontoPflege::bemerkungAlsAnzeigetext(text));
    m_laden = false;
}

void frmMemo::knopfFarbe(bool aktiv)
{
    Command1->setEnabled(aktiv);
    Command1->setStyleSheet(aktiv ? QStringLiteral("background-color: #C0FFC0;")
                                  : QStringLiteral("background-color: #C0C0C0;"));
}

// The box takes at most 255 stored characters; a line break is stored as two.
void frmMemo::laengeBegrenzen()
{
    const QString text = txtMemo->toPlainText();
    // Measures the stored form, not the visible one: 250 characters, 10 of them line breaks, count
    // as 260 and are too long, although the box shows fewer than 255.
    if (KontoPflege::bemerkungAlsSpeichertext(text).size() <= KontoPflege::kMaxBemerkung)
        return;
    QString gekuerzt = text;
    // Cuts from the end and measures again each time, because a removed line break frees two
    // stored characters and any other character may free just one.
    while (KontoPflege::bemerkungAlsSpeichertext(gekuerzt).size() > KontoPflege::kMaxBemerkung)
        gekuerzt.chop(1);
    // Keeps the setPlainText below from raising textChanged, which would call this method again
    // from within itself. Replacing the text also puts the cursor at the start, hence the move to
    // the end.
    const QSignalBlocker sperre(txtMemo);
    txtMemo->setPlainText(gekuerzt);
    QTextCursor c = txtMemo->textCursor();
    c.movePosition(QTextCursor::End);
    txtMemo->setTextCursor(c);
}

void frmMemo::Command1_Click()
{
    // The disabled button marks an unchanged text, so a direct call then stores nothing and leaves
    // the window open.
    if (!Command1->isEnabled())
        return;
    if (!m_hatZeile) {
        Dialoge::meldung(this, QStringLiteral("Es ist kein Konto gewählt; die Bemerkung wurde nicht gespeichert."));
        return;
    }
    // 0 tells bemerkungSpeichern to write all twelve months.
    const int monat = Option1_1->isChecked() ? 0 : m_monat;
    // Catches a window opened with month 0: without this test the choice "only this month" would
    // pass 0 on and overwrite the remarks of the whole year.
    if (monat == 0 && !Option1_1->isChecked()) {
        Dialoge::meldung(this, QStringLiteral("Es ist kein Monat gewählt; die Bemerkung wurde nicht gespeichert."));
        return;
    }
    QString fehler;
    RecordSet* rs = m_buch.kategorien(m_art);
    // The row is addressed by m_nr, the key noted on opening, rather than by whichever row is
    // current now.
    if (!KontoPflege::bemerkungSpeichern(*rs, m_nr, monat,
                                         KontoPflege::bemerkungAlsSpeichertext(txtMemo->toPlainText()), &fehler)) {
        Dialoge::meldung(this, fehler, Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf);
        return;
    }
    accept();
}

} // namespace kassolo
