// Windows whole on their screens with their window manager's frames, scrolling where their
// content is larger, and back where they were closed when shown again.
#include "WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <optional>

#include "hostcore/window_fit.h"

namespace {

QSize Grown(QSize size, QMargins frame)
{
    return size + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
}

// The frame a window manager puts around a window of the program that is not on the screen
// yet: the frame of one that is, as a window manager frames a program's windows alike; none
// while no window is on the screen.
QMargins FrameOfAWindowOnTheScreen()
{
    for (const QWindow* other : QGuiApplication::topLevelWindows()) {
        const bool framed = other->type() == Qt::Window || other->type() == Qt::Dialog;
        if (framed && other->isExposed()) {
            return other->frameMargins();
        }
    }
    return {};
}

bool IsOnTheScreen(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    return handle != nullptr && handle->isExposed();
}

// The window's own frame where the window system knows it already (once the window is on the
// screen; on some platforms as soon as the window is made), else a guess.
QMargins FrameOf(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    const QMargins own = handle != nullptr ? handle->frameMargins() : QMargins();
    return IsOnTheScreen(window) || !own.isNull() ? own : FrameOfAWindowOnTheScreen();
}

// QWidget::pos() and move() of a window stand for its frame's top left as far as Qt knows the
// frame: before the window is made, for wherever the window manager will put the frame; once it
// is made, Qt knows the frame only as the window system has told it (no frame before the window
// is on the screen). The part of `frame` that Qt does not take into account.
QPoint FrameUnknownToQt(const QWidget& window, QMargins frame)
{
    if (!window.testAttribute(Qt::WA_WState_Created)) {
        return {};
    }
    return QPoint(frame.left(), frame.top()) - (window.geometry().topLeft() - window.pos());
}

QRect FrameRect(const QWidget& window, QMargins frame)
{
    return {window.pos() - FrameUnknownToQt(window, frame), Grown(window.size(), frame)};
}

void MoveFrame(QWidget& window, QPoint topLeft, QMargins frame)
{
    window.move(topLeft + FrameUnknownToQt(window, frame));
}

}  // namespace

// One for each window the program places. A window's frame is known only once the window
// manager has put the window on the screen; until then the placement goes by the frame of
// another window of the program, and the first time the window is exposed after the program
// showed it, the placement is done again with its own frame (a no-op where the guess was
// right). A window whose place it keeps also goes back, shown again, where it was closed.
class WindowKeeper final : public QObject {
    Q_OBJECT

public:
    static WindowKeeper& Of(QWidget& window)
    {
        auto* keeper = window.findChild<WindowKeeper*>(QString(), Qt::FindDirectChildrenOnly);
        return keeper != nullptr ? *keeper : *new WindowKeeper(window);
    }

    void Fit(QSize content, int extraHeight)
    {
        lastFit = {content, extraHeight};
        const QMargins frame = Frame();
        const QSize room = window.screen()->availableGeometry().size() - Grown(QSize(0, extraHeight), frame);
        const int scrollBar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window);
        window.resize(FitToContent(content, room, scrollBar) + QSize(0, extraHeight));
        KeepOnScreen(frame);
        fitAwaitsFrame = !FrameKnown();
    }

    void Centre()
    {
        const QRect area = window.screen()->availableGeometry();
        const QMargins frame = Frame();
        const QSize outer = Grown(window.size(), frame);
        const QPoint centred(area.left() + area.width() / 2 - outer.width() / 2,
                             area.top() + area.height() / 2 - outer.height() / 2);
        MoveFrame(window, KeptWithin(QRect(centred, outer), area), frame);
    }

    void Beside(const QWidget& owner)
    {
        besideOf = &owner;
        const QWidget& ownerWindow = *owner.window();
        const QMargins frame = Frame();
        MoveFrame(window,
                  BesideWithin(Grown(window.size(), frame), FrameRect(ownerWindow, FrameOf(ownerWindow)),
                               window.screen()->availableGeometry()),
                  frame);
    }

    // `content` is the widget whose size the window takes at its first show; none for a window
    // whose size is its own.
    void KeepPlace(QWidget* laidOut)
    {
        keepsPlace = true;
        content = laidOut;
        designed = window.testAttribute(Qt::WA_Resized) ? window.size() : QSize(0, 0);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window && !event->spontaneous()) {
            if (event->type() == QEvent::Show) {
                Shown();
            } else if (event->type() == QEvent::Resize && FrameKnown()) {
                // The program or the window's own layout resized it on the screen (a message
                // box takes its size as it is shown): it stays whole there.
                KeepOnScreen(Frame());
            } else if (event->type() == QEvent::Hide && keepsPlace) {
                closedAt = FrameRect(window, Frame()).topLeft();
            }
        } else if (watched == window.windowHandle() && event->type() == QEvent::Expose && awaitingExpose &&
                   window.windowHandle()->isExposed()) {
            awaitingExpose = false;
            Framed();
        }
        return false;
    }

private:
    explicit WindowKeeper(QWidget& window) : QObject(&window), window(window)
    {
        window.installEventFilter(this);
        // Made while the program shows the window (its first show places it): that show's
        // expose is the one awaited.
        if (window.isVisible()) {
            Shown();
        }
    }

    bool FrameKnown() const { return IsOnTheScreen(window); }
    QMargins Frame() const { return FrameOf(window); }

    // Moved as little as it must to lie whole, with its frame, on its screen's available area.
    void KeepOnScreen(QMargins frame)
    {
        MoveFrame(window, KeptWithin(FrameRect(window, frame), window.screen()->availableGeometry()), frame);
    }

    void Shown()
    {
        if (QWindow* handle = window.windowHandle(); handle != nullptr && handle != watchedHandle) {
            handle->installEventFilter(this);
            watchedHandle = handle;
        }
        awaitingExpose = true;
        if (!keepsPlace) {
            return;
        }
        if (closedAt) {
            MoveFrame(window, *closedAt, Frame());
            KeepOnScreen(Frame());
        } else if (!window.testAttribute(Qt::WA_Moved)) {
            FitContent();
            Centre();
        }
    }

    // On the screen with its own frame now.
    void Framed()
    {
        if (fitAwaitsFrame) {
            // The window's first refresh, which came after its fit, may have widened its content.
            if (content != nullptr) {
                FitContent();
            } else {
                Fit(lastFit->first, lastFit->second);
            }
        }
        if (besideOf != nullptr) {
            Beside(*besideOf);
        }
        KeepOnScreen(Frame());
    }

    void FitContent()
    {
        if (content != nullptr) {
            Fit(designed.expandedTo(content->sizeHint()), 0);
        }
    }

    QWidget& window;
    QWindow* watchedHandle = nullptr;
    bool awaitingExpose = false;
    std::optional<std::pair<QSize, int>> lastFit;  // content and extra height
    bool fitAwaitsFrame = false;
    const QWidget* besideOf = nullptr;
    bool keepsPlace = false;
    QWidget* content = nullptr;
    QSize designed;
    std::optional<QPoint> closedAt;
};

namespace {

// The window's layout, and the widgets in it, move onto a content widget in a scroll area that
// fills the window.
QWidget* ScrollLayout(QWidget& window)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("ScrolledContent"));
    content->setLayout(window.layout());
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto* frame = new QVBoxLayout(&window);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(scroll);
    // The window's size limits come from the layout now, before the window system's window is
    // made, which would otherwise be told them as it is shown.
    frame->activate();
    return content;
}

}  // namespace

void FitToScreen(QWidget& window, QSize content, int extraHeight)
{
    WindowKeeper::Of(window).Fit(content, extraHeight);
}

void CentreOnWorkArea(QWidget& window)
{
    WindowKeeper::Of(window).Centre();
}

void PlaceBeside(QWidget& window, const QWidget& owner)
{
    WindowKeeper::Of(window).Beside(owner);
}

void FitLaidOutWindow(QWidget& window)
{
    WindowKeeper::Of(window).KeepPlace(ScrollLayout(window));
}

void KeepWindowPlace(QWidget& window)
{
    WindowKeeper::Of(window).KeepPlace(nullptr);
}

#include "WindowPlacement.moc"
