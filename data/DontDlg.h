#pragma once
// The layout shared by the message dialogs: a frame holding the message, centred and word-wrapped,
// and the "Rendben" button that closes with the result ok. It is never shown by itself.
#include <QDialog>
#include <QFont>

class QGroupBox;
class QLabel;
class QPushButton;

class TfrmDontDlg : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDontDlg(QWidget *parent = nullptr);

    // Puts the message into Label1. A carriage return (alone or before a line feed) starts a new line.
    void setMessage(const QString &text);
    static QString displayText(const QString &text);

    QGroupBox *GroupBox1;
    QLabel *Label1;
    QPushButton *BitBtn1;

public slots:
    // Esc and the window manager's close request end the dialog only where it has a cancel button.
    void reject() override;

protected:
    // The layouts' "MS Sans Serif" at a character height in pixels.
    static QFont layoutFont(int pixelHeight);
    void centreOnScreen();

    bool m_cancelable = false;
};
