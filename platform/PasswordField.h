#pragma once
// A password field that shows every character as "*". Qt takes the mask character from the style,
// and the usual styles mask with a dot.
class QLineEdit;

void ShowPasswordAsStars(QLineEdit *field);
