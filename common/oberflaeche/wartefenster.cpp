/*
 * Shows itself from its own constructor, so the lifetime of the object is the length of the wait:
 * the owner keeps the pointer while the work runs and drops it to remove the notice.
 */
#include "oberflaeche/wartefenster.h"

#include "grundwerte/programmidentitaet.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

Wartefenster::Wartefenster(QWidget* ueber, const QString& text) : QDialog(ueber ? ueber : QApplication::activeWindow())
{
    setObjectName(QStringLiteral("Wartefenster"));
    setWindowTitle(Programm::titel());
    // A title without a close button: the work ends the wait.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    Text = new QLabel(text, this);
    Text->setObjectName(QStringLiteral("Text"));
    Text->setAccessibleName(text);
    Text->setMargin(16);
    auto* rahmen = new QVBoxLayout(this);
    rahmen->addWidget(Text);
    setAccessibleName(text);
    // The size is taken only now because sizeHint() comes from the layout and the label in it.
    setFixedSize(sizeHint());
    show();
}

std::unique_ptr<Wartefenster> Wartefenster::dateiLesen(QWidget* ueber, const QString& dateiname)
{
    return std::make_unique<Wartefenster>(ueber, QStringLiteral("Die Datei „%1“ wird gelesen …").arg(dateiname));
}

// An ignored close event leaves the window open.
void Wartefenster::closeEvent(QCloseEvent* e) { e->ignore(); }
