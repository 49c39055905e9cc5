#pragma once
// A text that behaves as a web link: underlined, blue (purple once visited, teal while it has
// the focus, red under the mouse when asked for), the hand cursor over it, a tooltip with the
// address, opened in the desktop's browser on a click or the space bar.

#include <QLabel>
#include <QString>

#include <cstdint>

class CHyperLink : public QLabel {
    Q_OBJECT
public:
    // Option bits.
    static constexpr uint32_t kUnderline = 0x01;
    static constexpr uint32_t kUseHoverColour = 0x02;
    static constexpr uint32_t kFitToText = 0x04;
    static constexpr uint32_t kOpenOnButtonDown = 0x08;
    static constexpr uint32_t kFocusOnClick = 0x10;
    static constexpr uint32_t kDefaultCursor = 0x20;
    static constexpr uint32_t kNoFocusColour = 0x40;

    // Colours as 0x00BBGGRR.
    static constexpr uint32_t kLinkColour = 0xFF0000;
    static constexpr uint32_t kVisitedColour = 0x800080;
    static constexpr uint32_t kFocusColour = 0x808000;
    static constexpr uint32_t kHoverColour = 0x0000FF;

    explicit CHyperLink(QWidget* parent = nullptr);

    uint32_t Options = kUnderline | kFitToText | kFocusOnClick;
    QString Address;  // empty: the text is the address

    // Takes over a placed label: address and text complete each other, the font is underlined
    // as the options say, the control fits its text, cursor and tooltip are set.
    void Attach();

    // The colour the text is drawn in now, 0x00BBGGRR.
    uint32_t TextColour() const;
    bool Visited() const { return visited_; }
    bool MouseOver() const { return mouseOver_; }
    bool HasFocusFlag() const { return focusFlag_; }

    // Opens the address; on failure beeps and says so. True when it opened.
    bool OpenLink();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void FitToText();

    bool focusFlag_ = false;
    bool mouseOver_ = false;
    bool visited_ = false;
};

// "打不开链接:\n\n" and the text for the opening's result code.
QString LinkFailureText(int code);
// The result code told when the desktop could not open an address without saying why.
inline constexpr int kUnknownOpenFailure = 1;
