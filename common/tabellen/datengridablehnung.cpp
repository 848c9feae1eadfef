// What the grid does when a write is refused: the editor of a refused value is held open
// with the typed text and the reason told while it stays, a refusal without an editor is
// told once the change is over, and commitEdit says whether the pending value was stored.
#include "tabellen/datengrid.h"
#include "tabellen/datengridintern.h"
#include "oberflaeche/dialoge.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMetaMethod>
#include <QScopedValueRollback>
#include <QTimer>

bool GridAnsicht::uebernehmen(QWidget* editor)
{
    m_grid->m_abgelehnt = false;
    commitData(editor);
    return !m_grid->m_abgelehnt;
}

void GridAnsicht::commitData(QWidget* editor)
{
    // The focus went to the message about this very editor: no second try meanwhile.
    if (!editor || m_grid->m_imMelden || m_grid->m_imSchreiben)
        return;
    // By position: reading the rows again resets the model.
    const int zeile = currentIndex().row();
    const int spalte = currentIndex().column();
    const QString text = DatenGrid::editorText(editor);
    QPointer<QWidget> e = editor;
    m_grid->m_abgelehnt = false;
    m_grid->m_grund.clear();
    {
        const QScopedValueRollback<bool> schreibend(m_grid->m_imSchreiben, true);
        QTableView::commitData(editor);
    }
    if (!m_grid->m_abgelehnt) {
        if (m_grid->m_gehalten == editor)
            m_grid->m_gehalten = nullptr;
        return;
    }
    const QModelIndex zelle = model()->index(zeile, spalte);
    QWidget* offen = e && indexWidget(zelle) == e ? e.data() : nullptr;
    if (!offen && zelle.isValid()) {
        // The rows were read again, which closed the editor: the typed text in a new one.
        setCurrentIndex(zelle);
        edit(zelle);
        offen = indexWidget(zelle);
        if (auto* c = qobject_cast<QComboBox*>(offen))
            c->setCurrentText(text);
        else if (QLineEdit* l = DatenGrid::editorFeld(offen))
            l->setText(text);
    }
    m_grid->m_gehalten = offen;
    if (offen)
        offen->setProperty("anfang", QVariant()); // the same text is tried again
    if (!m_grid->m_grund.isEmpty())
        m_grid->ablehnungMelden(m_grid->m_grundZeile, m_grid->m_grundSpalte, m_grid->m_grund);
    if (m_grid->m_gehalten)
        m_grid->m_gehalten->setFocus();
}

void GridAnsicht::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (editor && editor == m_grid->m_gehalten) {
        if (hint != QAbstractItemDelegate::RevertModelCache) {
            editor->setFocus();
            return;
        }
        // Escape: the cell shows what the file holds.
        m_grid->m_gehalten = nullptr;
        QTableView::closeEditor(editor, hint);
        m_grid->neuZeichnen();
        return;
    }
    QTableView::closeEditor(editor, hint);
}

bool DatenGrid::commitEdit()
{
    QWidget* editor = m_ansicht->indexWidget(m_ansicht->currentIndex());
    if (!editor) {
        // The part of an editor that holds the focus (a drop-down's line): its editor is the
        // viewport's child.
        editor = QApplication::focusWidget();
        while (editor && editor->parentWidget() != m_ansicht->viewport())
            editor = editor->parentWidget();
    }
    if (!editor)
        return true;
    if (!static_cast<GridAnsicht*>(m_ansicht)->uebernehmen(editor))
        return false;
    m_ansicht->setFocus();
    return true;
}

void DatenGrid::eingabeAbgelehnt(const QString& grund)
{
    // An owner that told the user itself gives no reason: the editor is held all the same.
    if (!grund.isEmpty())
        schreibfehler(aktuelleZeile(), aktuelleSpalte(), grund);
    else if (m_imSchreiben)
        m_abgelehnt = true;
}

void DatenGrid::ablehnungMelden(int zeile, int spalte, const QString& grund)
{
    const QScopedValueRollback<bool> meldend(m_imMelden, true);
    neuZeichnen();
    if (isSignalConnected(QMetaMethod::fromSignal(&DatenGrid::schreibenAbgelehnt)))
        emit schreibenAbgelehnt(zeile, spalte, grund);
    else
        Dialoge::meldung(window(), QStringLiteral("Die Änderung wurde nicht gespeichert.\r\n") + grund,
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Kritisch);
}

void DatenGrid::schreibfehler(int zeile, int spalte, const QString& grund)
{
    if (m_imSchreiben) {
        // A typed value: told while its editor stays open.
        m_abgelehnt = true;
        if (m_grund.isEmpty()) {
            m_grund = grund;
            m_grundZeile = zeile;
            m_grundSpalte = spalte;
        }
        return;
    }
    neuZeichnen();
    // Told once the editor has closed, and once: the editor that loses its focus commits
    // the same text a second time, which the file refuses again.
    if (m_fehlerOffen)
        return;
    m_fehlerOffen = true;
    QTimer::singleShot(0, this, [this, zeile, spalte, grund] {
        m_fehlerOffen = false;
        ablehnungMelden(zeile, spalte, grund);
    });
}
