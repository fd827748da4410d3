#include "engine/screens/JustifyRichEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>

TJustifyRichEdit::TJustifyRichEdit(QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    // The text takes no input at all: clicks fall through to whatever lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    viewport()->setAttribute(Qt::WA_TransparentForMouseEvents);
    setLineWrapMode(QTextEdit::WidgetWidth);
    document()->setDocumentMargin(0);
    // The control takes its parent's colour: paint no background of its own.
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::Text, Qt::black);
    setPalette(p);
}

void TJustifyRichEdit::SetText(const QString &text)
{
    setPlainText(text);
    applyAlignment();
}

void TJustifyRichEdit::SetTextColor(const QColor &c)
{
    QPalette p = palette();
    for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(g, QPalette::Text, c);
    setPalette(p);
}

QColor TJustifyRichEdit::TextColor() const { return palette().color(QPalette::Active, QPalette::Text); }

void TJustifyRichEdit::SetAlignment(Qt::Alignment a)
{
    m_alignment = a;
    applyAlignment();
}

void TJustifyRichEdit::applyAlignment()
{
    QTextCursor c(document());
    c.select(QTextCursor::Document);
    QTextBlockFormat f;
    f.setAlignment(m_alignment);
    c.mergeBlockFormat(f);
}

int TJustifyRichEdit::LineCount(int width) const
{
    if (toPlainText().isEmpty() || width <= 0)
        return 0;
    // Lay the text out on a copy at the asked width, so the control's own layout is not disturbed.
    std::unique_ptr<QTextDocument> doc(document()->clone());
    doc->setDefaultFont(font());
    doc->setDocumentMargin(0);
    doc->setTextWidth(width);
    doc->documentLayout();   // forces the layout
    int n = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const bool last = !b.next().isValid();
        if (last && b.text().isEmpty())
            break;   // an empty last line is not counted
        if (QTextLayout *l = b.layout())
            n += std::max(1, l->lineCount());
    }
    return n;
}

void Justify(TJustifyRichEdit *edit)
{
    if (!edit)
        return;
    edit->SetAlignment(Qt::AlignJustify);
    edit->setLineWrapMode(QTextEdit::WidgetWidth);
}
