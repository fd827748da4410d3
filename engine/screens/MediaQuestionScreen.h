#pragma once
// What the film and the sound question screens share: the question's first attachment is written
// to a media file in the process's private temporary folder and opened in a media player; the
// candidate starts ("Elindít", Space) and stops ("Megállít", Enter) the playing as often as wanted;
// closing the screen stops and closes the player, unmutes the speakers and deletes the file. A
// review writes no file, opens no player and keeps the play controls disabled.
#include "engine/screens/alapVizsga.h"

#include <memory>

class MediaPlayer;
class QLabel;

enum class MediaKind { Film, Sound };

// The media file's extension by the attachment's first four bytes: films "00 00 01 B3" and
// "00 00 01 BA" (MPEG) ".mpeg", "RIFF" ".avi", anything else none; sounds "RIFF" ".wav", anything
// else ".mp3"; an empty attachment none.
QString mediaExtension(MediaKind kind, const QByteArray &data);

// The media file's name for this machine: "~" + machine name + extension, in the given folder. The
// machine name loses the characters a file name cannot hold ('/' and NUL).
QString mediaFileName(const QString &folder, const QString &machine, const QString &extension);

class MediaQuestionScreen : public TfrmAlapVizsga {
    Q_OBJECT
public:
    ~MediaQuestionScreen() override;

    // Also enables or disables the play controls with the attachment panel.
    void SetCsatolasEnabled(bool value) override;
    // Writes the first attachment to FajlNev and opens it in the player (films: shown in the
    // attachment panel). A failure (no file can be written, the player cannot open it) is thrown.
    void LoadCsatolasok(const QList<QByteArray> &csatolasok) override;
    // Deletes the media file.
    void FreeCsatolasok() override;
    // The answers stacked where the answer panel stands.
    void AlignValaszok() override;
    // After the base keys: Space starts, Enter stops (also while suspended; never in a review).
    bool FormKeyDown(QKeyEvent *key) override;
    // Stops the player, unmutes the speakers and closes the player.
    void FormCloseQuery() override;

    // Start: a film without sound mutes the speakers first (a film with sound unmutes them); then
    // the playing goes on from where it stands. Failures are dropped.
    void imgElinditClick();
    // Stop: halts the playing, rewinds and unmutes the speakers. Failures are dropped.
    void imgMegallitClick();

    MediaKind Fajta() const { return m_kind; }

    QString FajlNev;                          // the media file of this showing; empty in a review
    std::unique_ptr<MediaPlayer> mpLejatszo;  // made to play an attachment (never in a review), gone once closed
    QLabel *imgElindit = nullptr;
    QLabel *lblElindit = nullptr;
    QLabel *imgElinditIkon = nullptr;
    QLabel *imgMegallit = nullptr;
    QLabel *lblMegallit = nullptr;
    QLabel *imgMegallitIkon = nullptr;

protected:
    // Layout of the play controls: their top and the height of the two button pictures.
    MediaQuestionScreen(MediaKind kind, int gombMagassag, QWidget *parent);
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void lejatszoBezarasa();
    void fajlTorlese();

    MediaKind m_kind;
};
