/*
 * Sets up the film question screen on the media base; only the name and the attachment panel's
 * place and size are set here.
 */
#include "engine/screens/alapVizsgaFilmes.h"

TfrmAlapVizsgaFilmes *frmAlapVizsgaFilmes = nullptr;

TfrmAlapVizsgaFilmes::TfrmAlapVizsgaFilmes(QWidget *parent) : MediaQuestionScreen(MediaKind::Film, 65, parent)
{
    setObjectName(QStringLiteral("frmAlapVizsgaFilmes"));
    // The film's display.
    pnlCsatolas->setGeometry(35, 240, 441, 370);
}
