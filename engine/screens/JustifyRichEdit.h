#pragma once
// The fully justified, read-only text control of the practice screens (answer texts, question text,
// explanation texts, trial question texts).
#include <QTextEdit>

class TJustifyRichEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit TJustifyRichEdit(QWidget *parent = nullptr);

    // Plain text in; the whole document keeps the alignment set by Justify (or SetAlignment).
    void SetText(const QString &text);
    QString Text() const { return toPlainText(); }

    // Text colour, set explicitly: the control is never disabled (a disabled widget would paint
    // with the disabled palette), it only ignores input.
    void SetTextColor(const QColor &c);
    QColor TextColor() const;

    // Alignment of every paragraph (left, right or justify).
    void SetAlignment(Qt::Alignment a);
    Qt::Alignment Alignment() const { return m_alignment; }

    // Number of display lines of the text wrapped at the given width; an empty last line is not
    // counted, an empty text has none.
    int LineCount(int width) const;

private:
    void applyAlignment();
    Qt::Alignment m_alignment = Qt::AlignLeft;
};

// Switches the control to full justification and word wrap at its width.
void Justify(TJustifyRichEdit *edit);
