// The controls and timers every board panel shares.
#include "BoardPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

#include "BoardControls.h"
#include "BoardCore.h"
#include "ShapeWidget.h"

namespace {

constexpr int BUS_LED_SIZE = 8;
// The board keeps its address in a byte: three digits at most.
constexpr int ADDRESS_DIGITS = 3;
// A line edit keeps this much room either side of its text, and a pixel for the cursor.
constexpr int LINE_EDIT_TEXT_MARGIN = 2;
constexpr int CURSOR_WIDTH = 1;

// Room for the widest address in the edit's font, with its frame and margins, so that no digit
// is scrolled out of sight.
int AddressWidth(const QLineEdit& edit)
{
    const QFontMetrics metrics = edit.fontMetrics();
    int digit = 0;
    for (char c = '0'; c <= '9'; ++c) {
        digit = std::max(digit, metrics.horizontalAdvance(QLatin1Char(c)));
    }
    const QMargins margins = edit.textMargins();
    const int textWidth = ADDRESS_DIGITS * digit + 2 * LINE_EDIT_TEXT_MARGIN + CURSOR_WIDTH;
    const QSize text(textWidth + margins.left() + margins.right(), metrics.height());
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    return edit.style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, &edit).width();
}

}  // namespace

BoardPanel::BoardPanel(BoardCore& core, const QStringList& variants, QWidget* parent)
    : QFrame(parent),
      Enabled(new QCheckBox(QStringLiteral("Anslutet"), this)),
      BoardAddress(new QLineEdit(QStringLiteral("0"), this)),
      ComboBox1(variants.isEmpty() ? nullptr : new QComboBox(this)),
      Send_LED(MakeBoardLed(BUS_LED_SIZE, QStringLiteral("Send_LED"), this)),
      Recieve_LED(MakeBoardLed(BUS_LED_SIZE, QStringLiteral("Recieve_LED"), this)),
      core(core),
      body(new QVBoxLayout)
{
    Enabled->setObjectName(QStringLiteral("Enabled"));
    Enabled->setChecked(core.IsEnabled());
    BoardAddress->setObjectName(QStringLiteral("BoardAddress"));
    BoardAddress->setFixedWidth(AddressWidth(*BoardAddress));
    // Only the addresses 0..7 are typed.
    BoardAddress->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-7]*")), BoardAddress));

    auto* header = new QHBoxLayout;
    header->addWidget(Enabled);
    if (ComboBox1 != nullptr) {
        ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
        ComboBox1->addItems(variants);
        ComboBox1->setCurrentIndex(-1);
        header->addWidget(MakeBoardCaption("Korttyp", this));
        header->addWidget(ComboBox1);
        // Only a choice in the list applies a variant; a host setting the item calls ComboBox1Change.
        connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    }
    header->addWidget(MakeBoardCaption("Kortadress", this));
    header->addWidget(BoardAddress);
    header->addStretch();
    header->addWidget(Send_LED);
    header->addWidget(Recieve_LED);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(header);
    layout->addLayout(body);

    connect(Enabled, &QCheckBox::toggled, this, [this](bool checked) { this->core.EnabledClick(checked); });
    connect(BoardAddress, &QLineEdit::textChanged, this, &BoardPanel::BoardAddressChange);

    Timer1.setInterval(STEP_INTERVAL_MS);
    connect(&Timer1, &BeatTimer::timeout, this, &BoardPanel::Timer1Timer);
    ComTimer.setInterval(STATUS_INTERVAL_MS);
    connect(&ComTimer, &BeatTimer::timeout, this, &BoardPanel::ComTimerTimer);
    Timer1.start();
    ComTimer.start();
}

void BoardPanel::AddColumns(std::initializer_list<QWidget*> columns)
{
    auto* row = new QHBoxLayout;
    for (QWidget* column : columns) {
        row->addWidget(column, 0, Qt::AlignTop);
    }
    body->addLayout(row);
}

void BoardPanel::Timer1Timer()
{
    core.Step100ms();
    Send_LED->SetColour(BoardColour(core.Send_LED));
    Recieve_LED->SetColour(BoardColour(core.Recieve_LED));
    ShowOutputs();
}

void BoardPanel::ComTimerTimer()
{
    core.Step1s();
}

void BoardPanel::BoardAddressChange(const QString& text)
{
    if (!core.BoardAddressChange(text.toStdString())) {
        BoardAddress->setText(QString::number(core.Address));
    }
}
