// The paper kind of the line chosen in the paper list.
#pragma once
#include "platform/MessageBox.h"

class TIniConfig;

// The kind (the paper.ini [paper_type] value) of the line at index, -1 when
// none is chosen; 0, after an error box, when there is no such line or its
// value is not a number.
int SelectedPaperKind(const TIniConfig &paperTypes, int index, const platform::BoxShower &notice);
