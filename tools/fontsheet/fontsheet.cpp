// Review pictures of the display font: every glyph on a grid, and sample screens in the
// Western, Central European and Cyrillic code pages, drawn by the firmware's own routines.
// Usage: fontsheet OUTPUT-FOLDER (writes font-glyphs.png and font-samples.png).
#include "hostcore/codepage.h"
#include "picture.h"
#include "ui/gdd.h"
#include "ui/widgets.h"

#include <cstdio>
#include <iterator>
#include <string>

namespace {

constexpr uint8_t kCellShade = 215;  // a glyph's own width inside its cell
constexpr uint8_t kBaseline = 160;

// Every glyph in a cell of 10 x 18 pixels, 25 to a row, scaled 3 times: the glyph's width
// shaded, its baseline (row 12) marked, its ink black.
Picture GlyphGrid() {
    constexpr int kPerRow = 25, kCellWidth = 10, kCellHeight = 18, kScale = 3;
    const int rows = (GDD_FONT_GLYPHS + kPerRow - 1) / kPerRow;
    Picture picture(kPerRow * kCellWidth * kScale, rows * kCellHeight * kScale);
    for (int id = 0; id < GDD_FONT_GLYPHS; ++id) {
        const uint8_t* glyph = GDD_font + id * GDD_GLYPH_BYTES;
        const int left = (id % kPerRow) * kCellWidth + 1;
        const int top = (id / kPerRow) * kCellHeight + 1;
        for (int row = 0; row < GDD_GLYPH_ROWS; ++row) {
            for (int column = 0; column < glyph[0]; ++column) {
                const bool ink = (glyph[1 + row] & (0x80 >> column)) != 0;
                const uint8_t grey = ink ? PICTURE_INK : (row == 12 ? kBaseline : kCellShade);
                for (int dy = 0; dy < kScale; ++dy) {
                    for (int dx = 0; dx < kScale; ++dx) {
                        picture.Set((left + column) * kScale + dx, (top + row) * kScale + dy, grey);
                    }
                }
            }
        }
    }
    return picture;
}

// UTF-8 text in the bytes of a code page (characters the page lacks become '?').
std::string Encode(const char* utf8, int code_page) {
    std::string bytes;
    for (const char* p = utf8; *p != '\0';) {
        uint32_t unicode = static_cast<uint8_t>(*p++);
        if (unicode >= 0xC0) {
            const int more = unicode >= 0xE0 ? 2 : 1;
            unicode &= more == 2 ? 0x0F : 0x1F;
            for (int k = 0; k < more && *p != '\0'; ++k) unicode = unicode << 6 | (static_cast<uint8_t>(*p++) & 0x3F);
        }
        char byte = '?';
        for (int candidate = 1; candidate < 256; ++candidate) {
            if (CODEPAGE_ToUnicode(static_cast<uint8_t>(candidate), code_page) == unicode) {
                byte = static_cast<char>(candidate);
                break;
            }
        }
        bytes += byte;
    }
    return bytes;
}

struct SampleScreen {
    int code_page;
    const char* title;
    const char* lines[2];
    const char* large;
    const char* message;
};

const SampleScreen kSamples[] = {
    {1, "Inställningar för värme",
     {"Framledning 45,0°C  Größe", "Température extérieure"},
     "21,5°C", "Salvataggio in corso..."},
    {2, "Ustawienia ogrzewania",
     {"Zażółć gęślą jaźń ŁÓDŹ", "Příliš žluťoučký kůň úpěl ŘŠČŽ"},
     "Łódź", "Uložení nastavení se nezdařilo"},
    {5, "Настройки отопления",
     {"Съешь же ещё этих мягких", "булок, да выпей чаю. ЖЩЫЭЮЯ"},
     "Жёлтый", "Температура подачи слишком высокая"},
};

// One screen per code page: a framed title, two lines, double-size text and a message box.
void DrawSample(const SampleScreen& sample) {
    GDD_SetCodePage(sample.code_page);
    GDD_ClearScreen(0);
    const std::string title = Encode(sample.title, sample.code_page);
    GDD_DrawRectangle(0, 19, 240, 109, 1);
    GDD_DrawText(static_cast<uint8_t>((240 - GDD_TextWidth(title.c_str())) / 2), 1, title.c_str(), 1);
    for (int line = 0; line < 2; ++line) {
        GDD_DrawText(4, static_cast<uint8_t>(21 + 16 * line), Encode(sample.lines[line], sample.code_page).c_str(), 1);
    }
    GDD_DrawTextLarge(4, 54, Encode(sample.large, sample.code_page).c_str(), 1);
    UI_MessageBox(120, 105, Encode(sample.message, sample.code_page).c_str());
}

// The sample screens one below the other, lit pixels dark on light, scaled 3 times.
Picture Samples() {
    constexpr int kScale = 3, kGap = 8;
    const int count = static_cast<int>(std::size(kSamples));
    Picture picture(GDD_WIDTH * kScale, count * (GDD_HEIGHT * kScale + kGap));
    for (int index = 0; index < count; ++index) {
        DrawSample(kSamples[index]);
        const int top = index * (GDD_HEIGHT * kScale + kGap);
        for (int y = 0; y < GDD_HEIGHT * kScale; ++y) {
            for (int x = 0; x < GDD_WIDTH * kScale; ++x) {
                const int px = x / kScale, py = y / kScale;
                const bool lit = (GDD_buffer[py * GDD_BYTES_PER_ROW + px / 8] & (0x80 >> (px % 8))) != 0;
                picture.Set(x, top + y, lit ? 40 : 200);
            }
        }
    }
    return picture;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    GDD_Init();
    const std::string folder = argv[1];
    const bool written = WritePng(GlyphGrid(), folder + "/font-glyphs.png") &&
                         WritePng(Samples(), folder + "/font-samples.png");
    if (!written) {
        std::fprintf(stderr, "cannot write the pictures into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
