/*
 * Builds the modal note editor in its constructor, where a textChanged handler cuts the text to
 * kMaxZeichen; the button then latches the document's modified flag into m_uebernehmen, which
 * tells the caller whether text() is to be stored.
 */
#include "accounts/frmmemokto.h"

#include "oberflaeche/barrierefrei.h"
#include "oberflaeche/formbau.h"
#include "grundwerte/twips.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace kassolo {

frmMemoKto::frmMemoKto(const QString& zweck, const QString& anmerkung, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMemoKto"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Anmerkung zur Buchung ") + zweck);
    setFixedSize(Twips::px(5625), Twips::px(2370));

    auto* beschriftung = Formbau::neu<QLabel>(this, QString(), {120, 30, 3000, 240}, QStringLiteral("&Anmerkung"));
    txtMemo = Formbau::neu<QPlainTextEdit>(this, QStringLiteral("txtMemo"), {120, 270, 5385, 1320});
    txtMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMemo->setTabChangesFocus(true);
    txtMemo->setPlainText(anmerkung);
    // Baseline for Command1_Click: only changes made from here on count.
    txtMemo->document()->setModified(false);
    beschriftung->setBuddy(txtMemo);
    // At most 300 characters, typed or pasted alike.
    connect(txtMemo, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = txtMemo->toPlainText();
        if (t.size() <= kMaxZeichen)
            return;
        // Without the block, setPlainText below would emit textChanged and re-enter this handler.
        const QSignalBlocker sperre(txtMemo);
        QTextCursor c = txtMemo->textCursor();
        // Pasting 20 characters at 290 leaves the cursor at 310; it is clamped to 300, the end of
        // the cut text.
        const int pos = qMin(c.position(), kMaxZeichen);
        txtMemo->setPlainText(t.left(kMaxZeichen));
        // setPlainText clears the modified flag, so without this a trimmed edit would pass for
        // unchanged.
        txtMemo->document()->setModified(true);
        c = txtMemo->textCursor();
        c.setPosition(pos);
        txtMemo->setTextCursor(c);
    });

    Command1 = Formbau::neu<QPushButton>(this, QStringLiteral("Command1"), {1800, 1680, 2000, 450},
                                         QStringLiteral("&Schließen"));
    QFont f = Command1->font();
    f.setBold(true);
    f.setPointSizeF(9.75);
    Command1->setFont(f);
    Command1->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &frmMemoKto::Command1_Click);
    Barrierefrei::namenSetzen(this);
}

QString frmMemoKto::text() const { return txtMemo->toPlainText(); }

void frmMemoKto::Command1_Click()
{
    // Closing by Esc or the title bar skips this, so geaendert() stays false.
    m_uebernehmen = txtMemo->document()->isModified();
    accept();
}

} // namespace kassolo
