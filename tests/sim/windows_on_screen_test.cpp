// Every window of the program on a small screen (ctest runs these on 800 x 600 and on
// 1920 x 1080 at scale 2): each opens whole on the screen, takes as much room as the screen has
// where its content is larger and scrolls there; a window closed and shown again comes back
// where it was closed. Pictures of the windows for review.
#include <QAction>
#include <QGroupBox>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>

#include <optional>
#include <vector>

#include "DemoPanelWindow.h"
#include "TCommunication_Form.h"
#include "TDrifttiderForm.h"
#include "TMixForm.h"
#include "TOptionalFrm.h"
#include "TRADForm.h"
#include "TTestForm.h"
#include "TVV_Form.h"
#include "hostcore/board_configurations.h"
#include "hostcore/card_row.h"
#include "sim_tests.h"

namespace {

// The window's frame as the window system last reported it (the widget's own geometry is what
// the program last asked for).
QRect Frame(const QWidget* window)
{
    return window->windowHandle()->frameGeometry();
}

// Where the window system first shows a window: its frame as it is exposed, before the program
// has had a look at the frame it got.
class FirstExposure final : public QObject {
public:
    explicit FirstExposure(QWidget* window) : window(window) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && !frame && window->windowHandle()->isExposed()) {
            frame = Frame(window);
        }
        return false;
    }
    QWidget* const window;
    std::optional<QRect> frame;
};

}  // namespace

class WindowsOnScreenTest : public QObject {
    Q_OBJECT

    std::unique_ptr<StartedProgram> program;
    std::unique_ptr<TTestForm> checkWindow;

    TMainFrm& Window() { return program->window; }
    std::vector<QWidget*> LaidOutWindows()
    {
        return {checkWindow.get(),       Window().RADForm,       Window().VV_Form,
                Window().MixForm,        Window().DrifttiderForm, Window().Communication_Form};
    }

    static QString Where(const QWidget* window)
    {
        const QRect frame = Frame(window);
        const QRect area = window->screen()->availableGeometry();
        return QStringLiteral("%1 at %2,%3 %4 x %5 on %6 x %7")
            .arg(window->objectName())
            .arg(frame.x())
            .arg(frame.y())
            .arg(frame.width())
            .arg(frame.height())
            .arg(area.width())
            .arg(area.height());
    }

    // Once the window is exposed the window manager has framed it: the frame is known, and the
    // window is placed again where its frame turned out larger than the program guessed.
    static void VerifyOnScreen(QWidget* window)
    {
        QVERIFY(QTest::qWaitForWindowExposed(window, PATIENCE_MS));
        QTRY_VERIFY2_WITH_TIMEOUT(window->screen()->availableGeometry().contains(Frame(window)),
                                  qPrintable(Where(window)), PATIENCE_MS);
    }

    // The window whole on its screen; its content is never squeezed below the size it needs
    // (once the layout has followed the texts the window's refresh filled in), and its scroll
    // area shows a bar on each side the content overflows.
    static void VerifyOnScreenAndScrolling(QWidget* window)
    {
        VerifyOnScreen(window);
        auto* scroll = window->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY2(scroll, qPrintable(Where(window)));
        const QWidget* content = scroll->widget();
        const auto whole = [content] {
            const QSize needed = content->minimumSizeHint().expandedTo(content->minimumSize());
            return content->width() >= needed.width() && content->height() >= needed.height();
        };
        QTRY_VERIFY2_WITH_TIMEOUT(whole(), qPrintable(Where(window)), PATIENCE_MS);
        QTRY_COMPARE_WITH_TIMEOUT(scroll->horizontalScrollBar()->isVisible(),
                                  content->width() > scroll->viewport()->width(), PATIENCE_MS);
        QTRY_COMPARE_WITH_TIMEOUT(scroll->verticalScrollBar()->isVisible(),
                                  content->height() > scroll->viewport()->height(), PATIENCE_MS);
    }

    // A window opened while the main window is on the screen guesses its frame from the main
    // window's: it opens whole on the screen, rather than being moved there once it shows. (Its
    // first expose comes from the event loop, after the show.)
    static void ShowWhole(QWidget* window)
    {
        window->show();
        FirstExposure first(window);
        window->windowHandle()->installEventFilter(&first);
        QVERIFY(QTest::qWaitForWindowExposed(window, PATIENCE_MS));
        window->windowHandle()->removeEventFilter(&first);
        QVERIFY2(first.frame && window->screen()->availableGeometry().contains(*first.frame), qPrintable(Where(window)));
    }

    static void SavePicture(QWidget* window)
    {
        const QString name = QStringLiteral(ORVO_BUILD_DIR "/orvo-sim-%1-%2x%3.png")
                                 .arg(window->objectName())
                                 .arg(window->screen()->geometry().width())
                                 .arg(window->screen()->geometry().height());
        QVERIFY(window->grab().save(name));
    }

private slots:
    void initTestCase()
    {
        program = StartPoweredProgram();
        checkWindow = std::make_unique<TTestForm>();
        Window().SetCheckWindow(checkWindow.get());
        TestForm->TestsDone = true;  // shown, it runs no checks
    }

    void cleanupTestCase() { checkWindow.reset(); }

    // The main window takes its boards' size, or the screen's where they need more, and scrolls:
    // as the program starts, and in every configuration after.
    void theMainWindowStaysOnTheScreenInEveryConfiguration()
    {
        VerifyOnScreen(&Window());
        for (const BoardSetup& configuration : BoardConfigurations()) {
            Window().ConfigurationClick(configuration.number);
            VerifyOnScreen(&Window());
        }
        Window().ConfigurationClick(1);
    }

    void everyWindowOpensWholeOnTheScreenAndScrollsWhereItIsLarger()
    {
        for (QWidget* window : LaidOutWindows()) {
            ShowWhole(window);
            VerifyOnScreenAndScrolling(window);
            SavePicture(window);
            window->hide();
        }
        for (QWidget* window : std::vector<QWidget*>{Window().DemoForm, Window().MorvaneDemoForm}) {
            window->show();
            VerifyOnScreen(window);
            window->hide();
        }
    }

    // The notice (here of a brand chosen) opens beside the main window, not over its panels.
    void theNoticeHidesNothingOfTheMainWindow()
    {
        Window().None1Click();
        Window().move(Window().screen()->availableGeometry().topLeft());
        VerifyOnScreen(&Window());
        NamedChild<QAction>(&Window(), "UI_Qzo")->trigger();
        auto* notice = NamedChild<QMessageBox>(&Window(), "SettingsNotice");
        VerifyOnScreen(notice);
        QVERIFY2(!Frame(notice).intersects(Frame(&Window())), qPrintable(Where(notice) + " beside " + Where(&Window())));
        notice->close();
        NamedChild<QAction>(&Window(), "UI_Halvorn")->trigger();
        notice->close();
        Window().ConfigurationClick(1);
    }

    // The heating-curve emulator and the firmware-internals window are larger than these
    // screens: they scroll.
    void theLargestWindowsScroll()
    {
        for (QWidget* window : std::vector<QWidget*>{Window().RADForm, Window().MixForm}) {
            window->show();
            auto* scroll = window->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
            QVERIFY2(scroll, qPrintable(Where(window)));
            QVERIFY2(scroll->horizontalScrollBar()->isVisible() || scroll->verticalScrollBar()->isVisible(),
                     qPrintable(Where(window)));
            window->hide();
        }
    }

    // Eight cards: the window whole on the screen, its canvas scrolling, also as cards close.
    void theCardsWindowWithEightCardsStaysOnTheScreen()
    {
        while (Window().Cards.size() < CardRow::SLOTS) {
            Window().AddCard(CARD_KINDS[Window().Cards.size() % CARD_KINDS.size()]);
        }
        TOptionalFrm* cards = Window().OptionalFrm;
        VerifyOnScreenAndScrolling(cards);
        SavePicture(cards);
        Window().CollapseButtonClick();
        VerifyOnScreenAndScrolling(cards);
        Window().CollapseButtonClick();
        Window().DestroyButtonClick(0);
        VerifyOnScreenAndScrolling(cards);
    }

    // A window the window system moved (as the user drags it), then closed, is given that place
    // when shown again: a window whose place the program does not ask for is placed anew by the
    // window manager each time it is shown. The offscreen platform never moves a window itself,
    // so what is checked is the place the program asks for.
    void aWindowClosedAndShownAgainComesBackWhereItWas()
    {
        const std::vector<QWidget*> windows = {Window().RADForm, Window().VV_Form, Window().MixForm,
                                               Window().DemoForm, Window().MorvaneDemoForm, Window().OptionalFrm};
        for (QWidget* window : windows) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window, PATIENCE_MS));
            window->resize(300, 200);  // the user makes it smaller (the demo windows keep their size)
            const QPoint dragged = window->screen()->availableGeometry().topLeft() + QPoint(7, 5);
            window->windowHandle()->setFramePosition(dragged);
            QTRY_COMPARE_WITH_TIMEOUT(window->pos(), dragged, PATIENCE_MS);
            window->close();
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window, PATIENCE_MS));
            QVERIFY2(window->pos() == dragged, qPrintable(Where(window)));
            QVERIFY2(window->testAttribute(Qt::WA_Moved), qPrintable(window->objectName()));
            window->hide();
        }
    }
};

SIM_TEST(WindowsOnScreenTest, "WindowsOnScreen");

#include "windows_on_screen_test.moc"
