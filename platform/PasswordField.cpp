#include "platform/PasswordField.h"

#include <QLineEdit>
#include <QProxyStyle>

namespace {
class StarMaskStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
}   // namespace

void ShowPasswordAsStars(QLineEdit *field)
{
    field->setEchoMode(QLineEdit::Password);
    // Only this field's style: the rest of the window keeps the application's.
    auto *style = new StarMaskStyle;
    style->setParent(field);
    field->setStyle(style);
}
