#pragma once
// The sound question screen (screen form code 31): a loudspeaker picture left of the answers and
// the play controls under it; the sound always plays aloud.
#include "engine/screens/MediaQuestionScreen.h"

class TfrmAlapVizsgaHangos : public MediaQuestionScreen {
    Q_OBJECT
public:
    explicit TfrmAlapVizsgaHangos(QWidget *parent = nullptr);

    QLabel *Image2 = nullptr;   // the loudspeaker
};

extern TfrmAlapVizsgaHangos *frmAlapVizsgaHangos;
