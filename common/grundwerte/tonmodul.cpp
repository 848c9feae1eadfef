// The sound back end, kept out of the programs' start: Qt Multimedia and the audio
// libraries under it load only when the first sound is played (Plattform::tonAbspielen
// loads this module then). A program start needs none of it.
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaDevices>
#include <QAudioDevice>
#include <QSoundEffect>
#include <QUrl>

extern "C" Q_DECL_EXPORT void zkTonAbspielen(const QString& wavPfad)
{
    QCoreApplication* app = QCoreApplication::instance();
    const QFileInfo datei(wavPfad);
    if (!app || !datei.isFile() || QMediaDevices::defaultAudioOutput().isNull())
        return;
    // The effect lives on after this returns and removes itself when the sound has ended
    // or could not be loaded.
    auto* effekt = new QSoundEffect(app);
    QObject::connect(effekt, &QSoundEffect::playingChanged, effekt, [effekt] {
        if (!effekt->isPlaying())
            effekt->deleteLater();
    });
    QObject::connect(effekt, &QSoundEffect::statusChanged, effekt, [effekt] {
        if (effekt->status() == QSoundEffect::Error)
            effekt->deleteLater();
    });
    effekt->setSource(QUrl::fromLocalFile(datei.absoluteFilePath()));
    effekt->play();
}
