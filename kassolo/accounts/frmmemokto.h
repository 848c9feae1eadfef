#pragma once
// The note of one booking ("Anmerkung zur Buchung <purpose>"): up to 300 characters,
// carried back by "Schließen" when the text was changed; any other way out drops it.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace kassolo {

class frmMemoKto : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxZeichen = 300;
    frmMemoKto(const QString& zweck, const QString& anmerkung, QWidget* parent = nullptr);

    // The text to store; only meaningful when geaendert().
    QString text() const;
    // "Schließen" was pressed after a change of the text.
    bool geaendert() const { return m_uebernehmen; }

    QPlainTextEdit* txtMemo = nullptr;
    QPushButton* Command1 = nullptr; // "&Schließen"

    void Command1_Click();

private:
    bool m_uebernehmen = false;
};

} // namespace kassolo
