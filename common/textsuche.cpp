/*
 * Searches and replaces in the text control, from a small window or by direct call. The window
 * only gathers the texts and options; its buttons call Find(), setSelText() and ReplaceAll() on
 * the control. The selection links the steps: Find() selects what it finds, the next search goes
 * on from there, and a single replacement acts on that selection. ReplaceAll() does not depend on
 * it and works through the whole document.
 */
#include "textsteuerung.h"

#include "dialoge.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Find and replace: one small window beside the text, open while the user searches.
class TextSuche : public QDialog
{
public:
    TextSuche(TextSteuerung* steuerung, bool ersetzen) : QDialog(steuerung), m_steuerung(steuerung)
    {
        setWindowTitle(ersetzen ? tr("Ersetzen") : tr("Suchen"));
        auto* raster = new QGridLayout(this);
        m_suchen = new QLineEdit(this);
        m_suchen->setObjectName(QStringLiteral("txtSuchen"));
        auto* l1 = new QLabel(tr("&Suchen nach:"), this);
        l1->setBuddy(m_suchen);
        raster->addWidget(l1, 0, 0);
        raster->addWidget(m_suchen, 0, 1);
        m_ersetzen = new QLineEdit(this);
        m_ersetzen->setObjectName(QStringLiteral("txtErsetzen"));
        auto* l2 = new QLabel(tr("&Ersetzen durch:"), this);
        l2->setBuddy(m_ersetzen);
        raster->addWidget(l2, 1, 0);
        raster->addWidget(m_ersetzen, 1, 1);
        // The replacement row is built in both modes and only hidden when searching, so the
        // members are valid either way.
        l2->setVisible(ersetzen);
        m_ersetzen->setVisible(ersetzen);
        m_gross = new QCheckBox(tr("&Groß-/Kleinschreibung beachten"), this);
        m_wort = new QCheckBox(tr("Nur ganze &Wörter"), this);
        m_zurueck = new QCheckBox(tr("&Rückwärts suchen"), this);
        raster->addWidget(m_gross, 2, 0, 1, 2);
        raster->addWidget(m_wort, 3, 0, 1, 2);
        raster->addWidget(m_zurueck, 4, 0, 1, 2);
        auto* knoepfe = new QDialogButtonBox(Qt::Vertical, this);
        auto* weiter = knoepfe->addButton(tr("&Weitersuchen"), QDialogButtonBox::ActionRole);
        weiter->setDefault(true);
        connect(weiter, &QPushButton::clicked, this, [this] { weitersuchen(); });
        if (ersetzen) {
            auto* eins = knoepfe->addButton(tr("E&rsetzen"), QDialogButtonBox::ActionRole);
            connect(eins, &QPushButton::clicked, this, [this] { einesErsetzen(); });
            auto* alle = knoepfe->addButton(tr("&Alle ersetzen"), QDialogButtonBox::ActionRole);
            connect(alle, &QPushButton::clicked, this, [this] { alleErsetzen(); });
        }
        auto* schliessen = knoepfe->addButton(tr("Schließen"), QDialogButtonBox::RejectRole);
        connect(schliessen, &QPushButton::clicked, this, &QDialog::close);
        raster->addWidget(knoepfe, 0, 2, 5, 1);
        m_suchen->setText(steuerung->SelText());
        // The window deletes itself on closing; its texts and options do not outlive it.
        setAttribute(Qt::WA_DeleteOnClose);
    }

private:
    int optionen() const
    {
        return (m_gross->isChecked() ? TextSteuerung::GrossKlein : 0) |
               (m_wort->isChecked() ? TextSteuerung::GanzesWort : 0) |
               (m_zurueck->isChecked() ? TextSteuerung::Rueckwaerts : 0);
    }
    bool weitersuchen()
    {
        if (m_suchen->text().isEmpty())
            return false;
        // A start of -1 searches from the caret or selection. There is no wrap to the other end,
        // so the message also appears when matches lie only behind the search.
        if (m_steuerung->Find(m_suchen->text(), -1, optionen()) >= 0)
            return true;
        Dialoge::meldung(this, tr("Der Text \u201E%1\u201C wurde nicht gefunden.").arg(m_suchen->text()),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, windowTitle());
        return false;
    }
    // Replaces only when the selection is the searched text, by the same case rule as the search;
    // otherwise the click just moves to the next match. The first click thus usually finds, and
    // the second replaces that match and finds the next.
    void einesErsetzen()
    {
        const Qt::CaseSensitivity cs = m_gross->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
        if (m_steuerung->SelText().compare(m_suchen->text(), cs) == 0 && !m_suchen->text().isEmpty())
            m_steuerung->setSelText(m_ersetzen->text());
        weitersuchen();
    }
    void alleErsetzen()
    {
        if (m_suchen->text().isEmpty())
            return;
        const int n = m_steuerung->ReplaceAll(m_suchen->text(), m_ersetzen->text(), optionen());
        Dialoge::meldung(this, n == 1 ? tr("Eine Stelle wurde ersetzt.") : tr("%1 Stellen wurden ersetzt.").arg(n),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, windowTitle());
    }

    TextSteuerung* m_steuerung;
    QLineEdit* m_suchen;
    QLineEdit* m_ersetzen;
    QCheckBox* m_gross;
    QCheckBox* m_wort;
    QCheckBox* m_zurueck;
};

// ---- find and replace ----

static QTextDocument::FindFlags suchFlags(int optionen)
{
    QTextDocument::FindFlags f;
    if (optionen & TextSteuerung::GrossKlein)
        f |= QTextDocument::FindCaseSensitively;
    if (optionen & TextSteuerung::GanzesWort)
        f |= QTextDocument::FindWholeWords;
    if (optionen & TextSteuerung::Rueckwaerts)
        f |= QTextDocument::FindBackward;
    return f;
}

// Mode 2 opens the window for replacing, every other value the one for searching. A window already
// open is closed first, so that one of the old mode does not stay beside the new.
void TextSteuerung::FindReplace(int modus)
{
    if (m_suche)
        m_suche->close();
    m_suche = new TextSuche(this, modus == 2);
    m_suche->show();
}

int TextSteuerung::Find(const QString& text, int start, int optionen)
{
    if (text.isEmpty())
        return -1;
    QTextCursor von = textCursor();
    // The cursor is passed with its selection: Qt searches forward from the selection's end and
    // backward from its start, so a repeated call does not find the same match again.
    if (start >= 0) {
        von = QTextCursor(document());
        // A start beyond the text is drawn back to its last position, as setPosition() refuses one
        // out of range.
        von.setPosition(qBound(0, start, document()->characterCount() - 1));
    }
    const QTextCursor fund = document()->find(text, von, suchFlags(optionen));
    if (fund.isNull())
        return -1;
    setTextCursor(fund);
    return fund.selectionStart();
}

int TextSteuerung::ReplaceAll(const QString& text, const QString& neu, int optionen)
{
    if (text.isEmpty())
        return 0;
    int anzahl = 0;
    // The new cursor stands at the start of the document, so the caret does not matter, and the
    // edit block joins all replacements into one undo step.
    QTextCursor c(document());
    c.beginEditBlock();
    alsArt(1, [&] {
        for (;;) {
            // The backward option is masked out: from the start of the document, a backward search
            // would find nothing.
            QTextCursor fund = document()->find(text, c, suchFlags(optionen & ~Rueckwaerts));
            if (fund.isNull())
                break;
            fund.insertText(neu);
            // After the insertion fund stands behind the new text, and the search goes on from
            // there. Replacing "a" by "aa" therefore ends, as the inserted text is not searched
            // again.
            c = fund;
            ++anzahl;
        }
    });
    // c has been assigned anew since the block was opened; that does no harm, because Qt counts
    // edit blocks per document and not per cursor.
    c.endEditBlock();
    return anzahl;
}
