#pragma once
// Binds the controls of a window to the fields of a record set's current row, as a data
// connection does: the row's values are shown whenever another row becomes current, and
// the edits are written back to the row when the window asks for it (before it moves to
// another row, reads the rows again or closes). Only fields whose control was changed
// are written, so a value the window cannot show is never overwritten.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <initializer_list>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class RecordSet;

namespace scribolo {

class Feldbinder : public QObject
{
    Q_OBJECT
public:
    explicit Feldbinder(RecordSet& rs, QObject* eltern = nullptr);

    // A line edit, a multi-line box (its line breaks stored as CR LF), a combo box (its
    // text; a pick-only one shows nothing for a value not in its list), a check box
    // (stored as 0/1) or a label (shown only).
    void binden(QWidget* steuerelement, const QString& feld);

    // The current row into the controls; without a row they show nothing.
    void laden();
    // The changed controls into the current row; true when there was nothing to write.
    [[nodiscard]] bool schreiben(QString* fehler = nullptr);
    // Every binder's edits into its row; the first failure is shown over the window
    // ("Data error event hit err:" and the database's text) and stops the writing.
    [[nodiscard]] static bool alleSchreiben(QWidget* fenster, std::initializer_list<Feldbinder*> binder);
    // Whether a window may go (weg: "das Fenster schließen") over its binders' edits: yes
    // once they are in their rows. When they cannot be stored, the first attempt says so
    // and the window stays with what was typed; each later one, writing again first, asks
    // whether to go without them. gemeldet is the window's own: whether the first was said.
    [[nodiscard]] static bool gehenDarf(QWidget* fenster, std::initializer_list<Feldbinder*> binder, bool& gemeldet,
                                        const QString& weg);

private:
    struct Bindung {
        QPointer<QWidget> w;
        QString feld;
        QVariant geladen; // what the control showed after laden()
    };
    static QVariant wertVon(const QWidget* w);
    static void zeigen(QWidget* w, const QVariant& wert);

    RecordSet& m_rs;
    QList<Bindung> m_bindungen;
};

} // namespace scribolo
