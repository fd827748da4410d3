/*
 * Holds a tracked pointer to the most recent error message dialog.
 */
#include "data/DlgHiba.h"

QPointer<TfrmHiba> frmHiba;
