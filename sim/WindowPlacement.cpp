// Windows whole on their screens, scrolling where their content is larger, and back where they
// were closed when shown again.
#include "WindowPlacement.h"

#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <optional>

#include "hostcore/window_fit.h"

namespace {

void KeepOnScreen(QWidget& window)
{
    window.move(KeptWithin(window.frameGeometry(), window.screen()->availableGeometry()));
}

// Watches the window's own shows and hides, those the program asks for: the window system's
// (a minimised window restored) leave its place as it is.
class PlaceKeeper final : public QObject {
public:
    // `content` is the widget whose size the window takes at its first show; none for a window
    // whose size is its own.
    PlaceKeeper(QWidget& window, QWidget* content)
        : QObject(&window),
          window(window),
          content(content),
          designed(window.testAttribute(Qt::WA_Resized) ? window.size() : QSize(0, 0))
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window && !event->spontaneous()) {
            if (event->type() == QEvent::Show) {
                Show();
            } else if (event->type() == QEvent::Hide) {
                closedAt = window.pos();
            }
        }
        return false;
    }

private:
    void Show()
    {
        if (closedAt) {
            window.move(*closedAt);
            KeepOnScreen(window);
            return;
        }
        if (window.testAttribute(Qt::WA_Moved)) {
            return;
        }
        Fit();
        CentreOnWorkArea(window);
        // The window's own first refresh, which comes after, may still widen its content by the
        // values it fills in: the window then follows.
        QTimer::singleShot(0, this, &PlaceKeeper::Fit);
    }

    void Fit()
    {
        if (content != nullptr) {
            FitToScreen(window, designed.expandedTo(content->sizeHint()));
        }
    }

    QWidget& window;
    QWidget* const content;
    const QSize designed;
    std::optional<QPoint> closedAt;
};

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
    const QSize frame = window.frameGeometry().size() - window.size();
    const QSize room = window.screen()->availableGeometry().size() - frame - QSize(0, extraHeight);
    const int scrollBar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window);
    window.resize(FitToContent(content, room, scrollBar) + QSize(0, extraHeight));
    KeepOnScreen(window);
}

void CentreOnWorkArea(QWidget& window)
{
    const QRect area = window.screen()->availableGeometry();
    const QSize outer = window.frameGeometry().size();
    const QPoint centred(area.left() + area.width() / 2 - outer.width() / 2,
                         area.top() + area.height() / 2 - outer.height() / 2);
    window.move(KeptWithin(QRect(centred, outer), area));
}

void FitLaidOutWindow(QWidget& window)
{
    new PlaceKeeper(window, ScrollLayout(window));
}

void KeepWindowPlace(QWidget& window)
{
    new PlaceKeeper(window, nullptr);
}
