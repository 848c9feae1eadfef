#pragma once
// Works the print dialog as a user who picks "print to file" and types a file name, then
// asks to print: Qt's own question whether a file may be replaced is answered Yes; a print
// dialog that stays open after that (it refused the name) is cancelled. In a print
// preview its print button is pressed once; a preview that stays open after that is closed.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTimer>

class Druckbedienung
{
public:
    explicit Druckbedienung(const QString& datei) : m_datei(datei)
    {
        m_uhr.setInterval(20);
        QObject::connect(&m_uhr, &QTimer::timeout, [this] { schritt(); });
        m_uhr.start();
    }

private:
    // Each press goes through the event loop, outside this timer's call: the dialog it opens
    // runs a loop of its own, which the timer must reach.
    void schritt()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* frage = qobject_cast<QMessageBox*>(w)) {
            if (QAbstractButton* ja = frage->button(QMessageBox::Yes))
                QTimer::singleShot(0, ja, &QAbstractButton::click);
        } else if (auto* druck = qobject_cast<QPrintDialog*>(w)) {
            if (m_gedruckt) {
                druck->reject();
                return;
            }
            m_gedruckt = true;
            // Qt's own entry for a file is the last of the printers.
            if (auto* drucker = druck->findChild<QComboBox*>(QStringLiteral("printers")))
                drucker->setCurrentIndex(drucker->count() - 1);
            if (auto* feld = druck->findChild<QLineEdit*>(QStringLiteral("filename")))
                feld->setText(m_datei);
            if (auto* knoepfe = druck->findChild<QDialogButtonBox*>())
                QTimer::singleShot(0, knoepfe->button(QDialogButtonBox::Ok), &QAbstractButton::click);
        } else if (auto* vorschau = qobject_cast<QPrintPreviewDialog*>(w)) {
            if (m_gedrueckt) {
                vorschau->reject();
                return;
            }
            m_gedrueckt = true;
            for (QAction* a : vorschau->findChildren<QAction*>())
                if (a->text() == QStringLiteral("Drucken"))
                    QTimer::singleShot(0, a, &QAction::trigger);
        }
    }

    QString m_datei;
    QTimer m_uhr;
    bool m_gedruckt = false;
    bool m_gedrueckt = false;
};
