/*
 * Holds a tracked pointer to the most recent success message dialog.
 */
#include "data/DlgSiker.h"

QPointer<TfrmSiker> frmSiker;
