#include "dialogs/messages.h"

#include <set>

#include <QPointer>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <QStyledItemDelegate>
#include <algorithm>
#include <string>

#include "dialogs/conventions.h"
#include "dialogs/qtext.h"
#include "dialogs/ramp.h"

namespace {

MessageHook& Hook() {
    static MessageHook hook;
    return hook;
}

// Dialog units of "MS Sans Serif" 8 pt: 6 by 13 pixel base units.
int DuX(int x) { return x * 6 / 4; }
int DuY(int y) { return y * 13 / 8; }
QRect DuRect(int x, int y, int w, int h) { return QRect(DuX(x), DuY(y), DuX(w), DuY(h)); }


uint32_t ToColourValue(const QColor& c) { return uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16; }
QColor FromColourValue(uint32_t v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); }

// Entries laid out across the whole width of their view, whatever their text: the
// view gives each the viewport's width and the delegate elides what does not fit.
class FittingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(1, QStyledItemDelegate::sizeHint(option, index).height());
    }
};

}  // namespace

void FitEntriesToWidth(QAbstractItemView* list) {
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideRight);
    list->setItemDelegate(new FittingDelegate(list));
}

QLabel* CaptionAbove(QWidget* field, const QString& text, int height) {
    const QRect r = field->geometry();
    auto* label = new QLabel(text, field->parentWidget());
    label->setGeometry(r.x(), r.y(), r.width(), height);
    label->setBuddy(field);
    field->setGeometry(r.x(), r.y() + height + 2, r.width(), std::max(0, r.height() - height - 2));
    return label;
}

void PaintRamp(QPainter& p, const QRect& r, const QColor& start, const QColor& end, bool horizontalLines) {
    const int count = horizontalLines ? r.height() : r.width();
    const uint32_t s = ToColourValue(start), e = ToColourValue(end);
    for (int i = 0; i < count; ++i) {
        QColor c = FromColourValue(q::look::RampColour(s, e, i, count));
        if (horizontalLines) p.fillRect(QRect(r.left(), r.top() + i, r.width(), 1), c);
        else p.fillRect(QRect(r.left() + i, r.top(), 1, r.height()), c);
    }
}

QRegion ButtonClip(const QRect& rect) {
    const int l = rect.left(), t = rect.top(), r = l + rect.width(), b = t + rect.height();
    QRegion clip(rect);
    for (QPoint c : {QPoint(l, t), QPoint(r - 1, t), QPoint(l, b - 1), QPoint(r - 1, b - 1)})
        clip -= QRegion(c.x(), c.y(), 1, 1);
    return clip;
}

void SetMessageHook(MessageHook hook) { Hook() = std::move(hook); }

MessageBoxDialog::MessageBoxDialog(QWidget* owner, Kind kind, const QString& text, int* flag)
    : QDialog(owner), flag_(flag) {
    static const char* names[] = {"MessageBox", "YesNoBox", "WarningBox"};
    setObjectName(names[int(kind)]);
    setWindowTitle(kind == Kind::Warning ? "Warning" : "Message");
    setFixedSize(DuX(268), DuY(104));
    DialogColours(this);

    auto* label = new QLabel(text, this);
    label->setObjectName("id101");
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(kind == Kind::Warning ? DuRect(8, 8, 196, 48) : DuRect(8, 8, 196, 88));

    auto button = [this](const QString& caption, int id, int y) {
        const QRect r = DuRect(212, y, 50, 14);
        auto* b = MakeButton(this, caption, id, r.x(), r.y(), r.width(), r.height());
        connect(b, &QPushButton::clicked, this, [this, id] { done(id); });
        return b;
    };
    switch (kind) {
    case Kind::Message: {
        auto* ok = button("OK", 1, 8);
        ok->setDefault(true);
        ok->setFocus();
        break;
    }
    case Kind::YesNo: {
        button("Yes", kAnswerYes, 8);
        auto* no = button("No", kAnswerNo, 26);
        no->setDefault(true);
        no->setFocus();
        break;
    }
    case Kind::Warning: {
        auto* ok = button("Ok", 1, 8);
        ok->setDefault(true);
        auto* check = new QCheckBox("Show me this warning again next time.", this);
        check->setObjectName("id102");
        check->setGeometry(DuRect(8, 60, 196, 10));
        check->setChecked(true);
        connect(check, &QCheckBox::toggled, this, [this](bool on) {
            if (flag_) *flag_ = on ? 1 : 0;
        });
        auto* note = new QLabel(
            "Note: if you disable this warning now, you can re-enable it through the Setup dialog.", this);
        note->setWordWrap(true);
        note->setGeometry(DuRect(8, 74, 196, 24));
        ok->setFocus();
        break;
    }
    }
    CentreOnScreen(this);
}

void ShowMessage(QWidget* owner, std::string_view text) {
    if (Hook()) {
        Hook()("MessageBox", q::Cp1252ToUtf8(text));
    } else {
        MessageBoxDialog box(owner, MessageBoxDialog::Kind::Message, q::Q(text));
        box.exec();
    }
    if (owner) owner->update();
}

void ShowMessageOnce(QWidget* owner, const std::string& key, std::string_view text) {
    static std::set<std::string> told;
    if (!told.insert(key).second) return;
    QPointer<QWidget> guard(owner);
    QMetaObject::invokeMethod(
        qApp, [guard, hadOwner = owner != nullptr, message = std::string(text)] {
            if (hadOwner && !guard) return;
            ShowMessage(guard.data(), message);
        },
        Qt::QueuedConnection);
}

int AskYesNo(QWidget* owner, std::string_view text) {
    if (Hook()) return Hook()("YesNoBox", q::Cp1252ToUtf8(text)) == kAnswerYes ? kAnswerYes : kAnswerNo;
    MessageBoxDialog box(owner, MessageBoxDialog::Kind::YesNo, q::Q(text));
    // Closing the box any other way counts as No.
    return box.exec() == kAnswerYes ? kAnswerYes : kAnswerNo;
}

void ShowWarning(QWidget* owner, std::string_view text, int* flag) {
    if (!flag || *flag == 0) return;
    if (Hook()) {
        Hook()("WarningBox", q::Cp1252ToUtf8(text));
        return;
    }
    MessageBoxDialog box(owner, MessageBoxDialog::Kind::Warning, q::Q(text), flag);
    box.exec();
}

void ShowWarning(QWidget* owner, std::string_view text, bool* flag) {
    if (!flag) return;
    int value = *flag ? 1 : 0;
    ShowWarning(owner, text, &value);
    *flag = value != 0;
}

void CentreOnScreen(QWidget* window) {
    if (!window) return;
    MarkCentred(window);
    // Over the window it belongs to, as desktop dialogs open; the screen without one.
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (owner && !owner->isVisible()) owner = nullptr;
    QScreen* screen = owner && owner->screen() ? owner->screen()
                      : window->screen()     ? window->screen()
                                             : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = owner ? owner->frameGeometry() : screen->geometry();
    const QSize size = window->frameGeometry().size();
    auto [x, y] = q::look::CentredPosition(area.width(), area.height(), size.width(), size.height());
    QPoint at(area.left() + x, area.top() + y);
    if (owner) {
        // A dialog larger than its window still opens on the screen.
        const QRect avail = screen->availableGeometry();
        at.setX(std::max(avail.left(), std::min(at.x(), avail.right() + 1 - size.width())));
        at.setY(std::max(avail.top(), std::min(at.y(), avail.bottom() + 1 - size.height())));
    }
    window->move(at);
}

QBrush DialogColours(QWidget* dialog) {
    QPalette system = QApplication::palette();
    QBrush face = system.brush(QPalette::Button);
    if (dialog) {
        QPalette p = dialog->palette();
        p.setBrush(QPalette::Window, face);
        p.setColor(QPalette::WindowText, system.color(QPalette::ButtonText));
        dialog->setPalette(p);
        dialog->setAutoFillBackground(true);
    }
    return face;
}

void PaintEdge(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

void PaintEdge(QPainter& p, const QRect& r, bool sunken, const QPalette& pal) {
    const QColor light = pal.color(QPalette::Light), dark = pal.color(QPalette::Dark);
    PaintEdge(p, r, sunken ? dark : light, sunken ? light : dark);
}

void PaintOwnerButton(QPainter& p, const QRect& rect, const QString& caption, bool pressed, bool enabled,
                      const QPalette& palette) {
    const QColor face = palette.color(QPalette::Button);
    const QColor light = palette.color(QPalette::Light);
    const QColor shadow = palette.color(QPalette::Dark);
    const int l = rect.left(), t = rect.top(), w = rect.width(), h = rect.height();
    const int r = l + w, b = t + h;  // exclusive

    p.save();
    // The corners stay unpainted, which rounds the button a little.
    p.setClipRegion(ButtonClip(rect));

    p.fillRect(rect, face);
    int d = 0;
    if (pressed) {
        p.fillRect(QRect(l, t, w, 2), shadow);
        p.fillRect(QRect(l, t, 2, h), shadow);
        d = 2;
    }
    PaintRamp(p, QRect(l + d, t + d, w, 4), light, face, true);
    PaintRamp(p, QRect(l + d, b - 4 + d, w, 4), face, shadow, true);
    PaintRamp(p, QRect(l + d, t + 1 + d, 2, h - 3), light, face, false);
    PaintRamp(p, QRect(r - 3 + d, t + 2 + d, 3, h - 4), face, shadow, false);
    for (QPoint c : {QPoint(l, t), QPoint(r - 1, t), QPoint(l, b - 1), QPoint(r - 1, b - 1), QPoint(r - 1, t + 2)})
        p.fillRect(QRect(c.x() + d, c.y() + d, 1, 1), face);

    p.setPen(enabled ? palette.color(QPalette::ButtonText) : shadow);
    p.drawText(QRect(l + d, t + d, w, h - 1), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, caption);
    p.restore();
}

OwnerButton::OwnerButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

OwnerButton* MakeButton(QWidget* parent, const QString& caption, int id, int x, int y, int w, int h) {
    auto* b = new OwnerButton(caption, parent);
    b->setObjectName(QString("id%1").arg(id));
    b->setGeometry(x, y, w, h);
    return b;
}

void OwnerButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintOwnerButton(p, rect(), text(), isDown() || isChecked(), isEnabled(), palette());
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(4, 4, -5, -5));
    }
}
