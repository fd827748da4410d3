#pragma once
// The film question screen (screen form code 41): the film plays inside the attachment panel left
// of the answers; while it plays the speakers are muted unless the run lets the sound be heard.
#include "engine/screens/MediaQuestionScreen.h"

class TfrmAlapVizsgaFilmes : public MediaQuestionScreen {
    Q_OBJECT
public:
    explicit TfrmAlapVizsgaFilmes(QWidget *parent = nullptr);
};

extern TfrmAlapVizsgaFilmes *frmAlapVizsgaFilmes;
