// What every board panel shows of its board: the Enabled box ("Anslutet"), the variant list
// ("Korttyp"), the address ("Kortadress"), the send and receive lamps, and the two timers that
// step the board (100 ms: lamps, outputs, changed inputs; 1 s: status). The board's own
// controls go below them. The panel holds no logic: the board core keeps the state.
#pragma once

#include <QFrame>
#include <QStringList>

#include <cstdint>
#include <initializer_list>

#include "BeatTimer.h"

class BoardCore;
class ShapeWidget;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QVBoxLayout;

// The items of a board's variant list, from its table of variants with their UTF-8 texts.
template <class Variant, size_t N>
QStringList BoardVariantTexts(const Variant (&variants)[N])
{
    QStringList texts;
    for (const Variant& variant : variants) {
        texts << QString::fromUtf8(variant.text);
    }
    return texts;
}

class BoardPanel : public QFrame {
    Q_OBJECT

public:
    static constexpr int STEP_INTERVAL_MS = 100;
    static constexpr int STATUS_INTERVAL_MS = 1000;

    // The 100 ms timer: the board's step, then its lamps and outputs shown.
    void Timer1Timer();
    // The 1 s timer: the board's status.
    void ComTimerTimer();
    // Applies the variant chosen in ComboBox1. Choosing an item in the list does it; a host
    // that sets the item itself calls it afterwards. A panel whose list has no handler changes
    // nothing.
    virtual void ComboBox1Change() {}

    QCheckBox* Enabled;
    QLineEdit* BoardAddress;
    QComboBox* ComboBox1;  // null on a panel without variants
    ShapeWidget* Send_LED;
    ShapeWidget* Recieve_LED;

protected:
    // `core` must outlive the panel's timers and controls: a panel owns its core. Without
    // `variants` the panel has no variant list.
    BoardPanel(BoardCore& core, const QStringList& variants, QWidget* parent);

    // Where the board's own controls go.
    QVBoxLayout* Body() const { return body; }
    // Adds a row of the board's columns of controls, side by side and top-aligned, to the body.
    void AddColumns(std::initializer_list<QWidget*> columns);
    // The board's outputs as its registers stand.
    virtual void ShowOutputs() = 0;

private:
    void BoardAddressChange(const QString& text);

    BoardCore& core;
    QVBoxLayout* body;
    BeatTimer Timer1;
    BeatTimer ComTimer;
};
