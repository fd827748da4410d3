#pragma once
// The import's progress window, and the guard that keeps the user's input away from the program
// while the import lets the event loop run inside its transaction.
#include <QObject>
#include <QWidget>

class QLabel;
class QProgressBar;

// 530 x 100, centred on the screen, always on top, takes no input, no caption-bar buttons. Shown
// without being modal.
class TfrmProgress : public QWidget {
    Q_OBJECT
public:
    explicit TfrmProgress(QWidget *parent = nullptr);

    QLabel *lbSzoveg = nullptr;         // the text across the top
    QProgressBar *gProgress = nullptr;  // the gauge across the bottom

    void FormCreate();

protected:
    void showEvent(QShowEvent *event) override;
};

extern TfrmProgress *frmProgress;

// While it lives, user input (mouse, keys, wheel, touch, drag and drop, context menus, shortcuts)
// and window-close requests from the window system are dropped for every window of the program.
// Dropped, not deferred: a click made during the import must not act once it has finished, so the
// guard runs the event loop once more as it ends.
class UserInputBlocker : public QObject {
public:
    UserInputBlocker();
    ~UserInputBlocker() override;
    static bool isUserInput(const QEvent *event);
protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
