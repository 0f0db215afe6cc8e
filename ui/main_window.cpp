#include "main_window.h"

#include "application.h"

#include "button_keys.h"
#include "screen_adaptation.h"
#include "window_fonts.h"

#include <gearspan_calc.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <array>
#include <cmath>

using namespace gearspan::ui;

namespace {

ControlKind KindOf(const QWidget* control)
{
    if (qobject_cast<const QLabel*>(control))
        return ControlKind::Label;
    if (qobject_cast<const QLineEdit*>(control))
        return ControlKind::Edit;
    if (qobject_cast<const QPushButton*>(control))
        return ControlKind::Button;
    return ControlKind::Picture;
}

}  // namespace

TForm1::TForm1(int screenResolution, QWidget* parent) : QWidget(parent)
{
    InstallFontSubstitutes();
    setupUi(this);
    ScrollBox->viewport()->setBackgroundRole(QPalette::Window);
    ScrollBox->viewport()->setAutoFillBackground(true);
    ApplyDesign(screenResolution);
    ApplyOuterGeometry();

    new ButtonKeys(Button1);
    connect(Button1, &QPushButton::clicked, this, CatchingEscapedErrors([this] { Button1Click(Button1); }));

    // The first activation puts the focus into the first box of the tab
    // order, entered as from the keyboard.
    Edit1->setFocus(Qt::TabFocusReason);
    Edit1->selectAll();
}

int TForm1::ScreenResolution()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : 96;
}

void TForm1::ApplyDesign(int screenResolution)
{
    // The children of the client area in creation order, as the design holds them.
    QList<QWidget*> controls;
    FormDesign design{property("designResolution").toInt(), property("designTextHeight").toInt(),
                      property("characterHeight").toInt(), {}};
    for (QObject* child : ClientArea->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control == nullptr)
            continue;
        controls.append(control);
        design.controls.push_back({KindOf(control), control->geometry(), control->property("characterHeight").toInt()});
    }

    QFont windowFont = font();
    windowFont.setPixelSize(AdaptedWindowCharacterHeight(design, screenResolution));
    setFont(windowFont);
    const AdaptedForm adapted = AdaptToScreen(design, screenResolution, TextHeight(windowFont));

    QSize extent;
    for (qsizetype i = 0; i < controls.size(); ++i) {
        QWidget* control = controls[i];
        const AdaptedControl& target = adapted.controls[static_cast<std::size_t>(i)];
        if (target.captionCharacterHeight != 0) {
            QFont captionFont = control->font();
            captionFont.setPixelSize(target.captionCharacterHeight);
            control->setFont(captionFont);
        }
        QRect rect = target.rect;
        // A label sizes itself to its caption in its own font, keeping its left edge.
        if (auto* label = qobject_cast<QLabel*>(control); label != nullptr && label->property("autoSize").toBool())
            rect.setSize(QSize(QFontMetrics(label->font()).horizontalAdvance(label->text()), TextHeight(label->font())));
        control->setGeometry(rect);
        extent = extent.expandedTo(QSize(rect.x() + rect.width(), rect.y() + rect.height()));
    }
    // The scroll range reaches exactly the furthest edges of the controls.
    ClientArea->setFixedSize(extent);
}

void TForm1::ApplyOuterGeometry()
{
    // The stored placement counts the frame and caption bar. Their size is
    // the platform's and known only once the window is framed, so the client
    // size is set again then, once.
    const QRect outer = property("outerGeometry").toRect();
    const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    if (!frame.isNull())
        placedWithFrame_ = true;
    resize(outer.width() - frame.left() - frame.right(), outer.height() - frame.top() - frame.bottom());
    move(outer.topLeft());
}

bool TForm1::event(QEvent* e)
{
    const bool handled = QWidget::event(e);
    if (!placedWithFrame_ && isVisible() &&
        (e->type() == QEvent::Show || e->type() == QEvent::Move || e->type() == QEvent::WindowActivate) &&
        windowHandle() != nullptr && !windowHandle()->frameMargins().isNull())
        ApplyOuterGeometry();
    return handled;
}

void TForm1::Button1Click(QObject*)
{
    const std::array<QLineEdit*, 8> inputs{Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8};
    const std::array<QLineEdit*, 6> results{Edit9, Edit10, Edit11, Edit12, Edit13, Edit14};
    std::array<QByteArray, 8> bytes;
    gearspan::TInputTexts texts;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        bytes[i] = inputs[i]->text().toUtf8();
        texts[i] = std::string_view(bytes[i].constData(), static_cast<std::size_t>(bytes[i].size()));
    }
    gearspan::CalculateFromTexts(texts, [&results](int position, std::string_view text) {
        results.at(static_cast<std::size_t>(position - 1))
            ->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    });
}
