#pragma once
// The question screen with several pictures (screen form code 21): every attachment shows, in
// attachment order, stacked in the picture panel left of the answers.
#include "engine/screens/alapVizsgaKepes.h"

class TfrmAlapVizsgaTobbkepes : public TfrmAlapVizsgaKepes {
    Q_OBJECT
public:
    explicit TfrmAlapVizsgaTobbkepes(QWidget *parent = nullptr);

    // One picture control per attachment, each decoded by its signature.
    void LoadCsatolasok(const QList<QByteArray> &csatolasok) override;
    // The pictures share the panel's height equally, 2 pixels apart, each as wide as the panel.
    void AlignCsatolasok() override;
    void FreeCsatolasok() override;

    QList<PictureBox *> Kepek;   // one per attachment, owned by the screen
    int KepekSzama = 0;
};

extern TfrmAlapVizsgaTobbkepes *frmAlapVizsgaTobbkepes;
