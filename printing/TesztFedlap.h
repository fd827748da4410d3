#pragma once
// The cover sheet of a printed test sheet, filled in by the candidate: a one-page report on US
// Letter with fixed texts, framed boxes for the candidate's data and the evaluation block. Its only
// data is the category line, which the print command prefixes with the category's name.
#include "printing/Report.h"

class TfrmTesztFedlap {
public:
    TfrmTesztFedlap();
    Report QuickRep1;
    ReportBand *bandFedlap;
    ReportLabel *QRLkategoria;   // design text " kategória"
};

extern TfrmTesztFedlap *frmTesztFedlap;
