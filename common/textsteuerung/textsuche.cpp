/*
 * Searches and replaces in the part being edited and builds the small window that drives this. The
 * window keeps no result of its own: each button reads the fields afresh and calls Find(),
 * ReplaceAll() or the control's setSelText(). What links one search to the next is the control's
 * selection: Find() selects its hit, the next search starts from there, and a single replacement
 * acts on it.
 */
#include "textsteuerung/textsuche.h"

#include "oberflaeche/dialoge.h"
#include "textsteuerung/textsteuerung.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Find and replace: one small window beside the text, open while the user searches.
class SuchFenster : public QDialog
{
public:
    SuchFenster(TextSteuerung* steuerung, bool ersetzen) : QDialog(steuerung), m_steuerung(steuerung)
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
        // The replace field exists in both modes and is only hidden when finding, so m_ersetzen is
        // valid either way.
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
        // Text already selected is offered as the search text.
        m_suchen->setText(steuerung->SelText());
        // The window deletes itself on closing, so whoever keeps it needs a pointer that notices,
        // as the QPointer m_fenster does.
        setAttribute(Qt::WA_DeleteOnClose);
    }

private:
    int optionen() const
    {
        return (m_gross->isChecked() ? TextSuche::GrossKlein : 0) | (m_wort->isChecked() ? TextSuche::GanzesWort : 0) |
               (m_zurueck->isChecked() ? TextSuche::Rueckwaerts : 0);
    }
    bool weitersuchen()
    {
        if (m_suchen->text().isEmpty())
            return false;
        // -1 searches on from the control's own cursor, so pressing the button again goes from hit
        // to hit.
        if (m_steuerung->suche().Find(m_suchen->text(), -1, optionen()) >= 0)
            return true;
        Dialoge::meldung(this, tr("Der Text \u201E%1\u201C wurde nicht gefunden.").arg(m_suchen->text()),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Information, windowTitle());
        return false;
    }
    void einesErsetzen()
    {
        const Qt::CaseSensitivity cs = m_gross->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
        // Replaces only if the selection is the search text itself; otherwise the click merely
        // finds the next place. The test for empty text matters: with nothing selected, empty
        // would equal empty and the replacement would be inserted at the caret.
        if (m_steuerung->SelText().compare(m_suchen->text(), cs) == 0 && !m_suchen->text().isEmpty())
            m_steuerung->setSelText(m_ersetzen->text());
        weitersuchen();
    }
    void alleErsetzen()
    {
        if (m_suchen->text().isEmpty())
            return;
        const int n = m_steuerung->suche().ReplaceAll(m_suchen->text(), m_ersetzen->text(), optionen());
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

QTextDocument::FindFlags suchFlags(int optionen)
{
    QTextDocument::FindFlags f;
    if (optionen & TextSuche::GrossKlein)
        f |= QTextDocument::FindCaseSensitively;
    if (optionen & TextSuche::GanzesWort)
        f |= QTextDocument::FindWholeWords;
    if (optionen & TextSuche::Rueckwaerts)
        f |= QTextDocument::FindBackward;
    return f;
}

} // namespace

void TextSuche::FindReplace(int modus)
{
    // One window at a time: the old one is closed, and the new one takes its place in m_fenster.
    // It is shown without blocking, so the text can be edited meanwhile.
    if (m_fenster)
        m_fenster->close();
    m_fenster = new SuchFenster(&m_s, modus == 2);
    m_fenster->show();
}

int TextSuche::Find(const QString& text, int start, int optionen)
{
    QTextDocument* d = m_s.document();
    if (text.isEmpty())
        return -1;
    QTextCursor von = m_s.textCursor();
    if (start >= 0) {
        von = QTextCursor(d);
        // characterCount() includes the final paragraph end, so the last cursor position is one
        // less: for "abc" it is 3, and a start of 10 becomes 3.
        von.setPosition(qBound(0, start, d->characterCount() - 1));
    }
    // From a selection Qt searches on behind it, or before it when going backward. In "ab ab" with
    // the first "ab" selected, the search for "ab" begins at 2 and finds 3. It does not wrap round
    // at the end; the selection then stays as it was.
    const QTextCursor fund = d->find(text, von, suchFlags(optionen));
    if (fund.isNull())
        return -1;
    m_s.setTextCursor(fund);
    return fund.selectionStart();
}

int TextSuche::ReplaceAll(const QString& text, const QString& neu, int optionen)
{
    QTextDocument* d = m_s.document();
    if (text.isEmpty())
        return 0;
    int anzahl = 0;
    // The document reports the block's changes when it closes: it closes inside alsArt, so
    // a replacement of the same length counts as typing, not as formatting.
    m_s.alsArt(1, [&] {
        QTextCursor block(d);
        // The edit block belongs to the document, so the insertions made through the other cursors
        // join it and are undone in one step.
        block.beginEditBlock();
        // Begins at the start of the part, wherever the caret stands.
        QTextCursor c(d);
        for (;;) {
            // The backward option is dropped: the loop runs from the start to the end, and
            // backward from the start there would be nothing to find.
            QTextCursor fund = d->find(text, c, suchFlags(optionen & ~Rueckwaerts));
            if (fund.isNull())
                break;
            fund.insertText(neu);
            // The cursor now stands behind the inserted text, so a replacement containing the
            // search text is not found again. Replacing "a" by "aa" in "aba" gives "aabaa" and a
            // count of 2, where restarting from the front would never end.
            c = fund;
            ++anzahl;
        }
        block.endEditBlock();
    });
    return anzahl;
}
