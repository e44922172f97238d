// The checks of the common text and number routines: number formatting, times, two- and
// three-part numbers, caption copying and splitting, the broken-sensor mark.
#include <cstring>

#include "CheckModules.h"
#include "CheckSet.h"
#include "Test.h"
#include "core/common.h"
#include "core/sysvar/sysvar.h"

// Checks a set of C_ text and number routines by giving each one fixed input and comparing the
// bytes or numbers it leaves with a literal. Macros turn each table row into a class derived from
// Test, whose Execute runs the routine and reports a mismatch through the result it is handed. The
// classes do nothing until Test_Common_Init constructs them through the set at the end, and
// Test_Common_Exit destroys them. The checks share the global LANGUAGE setting, which is switched
// only around a C_itoa call. Some rows feed one routine into another: 20 h 123 min 121 s goes
// through C_hmsTos and must return from C_sTohms as 22:05:01.
void Test_Common_SetUp() {}
// Runs at the end of the C_itoa text rows even when their SET_UP flag is false and
// Test_Common_SetUp was skipped. Anything added here must therefore cope with a set-up that never
// ran. The C_SplitString and C_BrokenSensor checks call neither function, so state prepared in the
// pair would not reach them.
void Test_Common_TearDown() {}

namespace {

// Stored in LANGUAGE for the length of one C_itoa call. The expected texts, such as "-1465,0", are
// written with a comma, so they hold only while this value selects a comma as the separator.
constexpr uint32_t kSwedishTable = 65;

// C_itoa with the Swedish separator; LANGUAGE is put back afterwards. Returns the length.
uint8_t ItoaInSwedish(int32_t value, uint8_t decimals, char* buffer)
{
    // LANGUAGE lives in the shared variable object, so its old value has to be read before the
    // next line overwrites it. Otherwise there would be nothing to put back, and code running
    // later would inherit the setting of this check.
    const uint32_t saved = variable.LANGUAGE;
    // Has to come before the conversion, because C_itoa takes no separator argument and the
    // language setting decides between comma and point.
    variable.LANGUAGE = kSwedishTable;
    // C_itoa wants the buffer before the decimals, the reverse of this wrapper's own order. The
    // callers pass 13 bytes: with up to nine decimals the longest text an int32_t can need is 12
    // characters, as in "-21474836,48", which leaves one byte for a terminator.
    const uint8_t length = C_itoa(value, buffer, decimals);
    // Nothing between the switch and this line returns early, which is what makes the restore
    // happen on the normal path. A new return above it would leave LANGUAGE changed for the checks
    // that follow.
    variable.LANGUAGE = saved;
    // The length rows expect the separator and a padded leading zero to be counted but no
    // terminator: 123 with 2 decimals is "1,23" and gives 4, while 123 with 3 decimals is "0,123"
    // and gives 5. The text rows ignore this value and look at the buffer alone.
    return length;
}

// Compares a prefix only, so whatever follows the first count bytes has no effect on the result.
// The C_itoa rows pass the literal's size less one, which leaves its terminator out: for "-6,54"
// that is 5 bytes. Both arguments must have at least count readable bytes.
bool StartsWith(const char* buffer, const char* expected, size_t count)
{
    // memcmp goes through exactly count bytes and does not stop at a zero byte as a string
    // comparison would. A text that ended too early would thus differ at its terminator: "03:00:5"
    // fails against "03:00:50" at the eighth byte.
    return std::memcmp(buffer, expected, count) == 0;
}

// The 100-byte source of a caption copy check: the row's bytes, then zeros.
bool CaptionCopyKeeps(const char* bytes, size_t length, size_t compared)
{
    // The zero fill supplies the terminator that the callers leave out of length, and it makes the
    // tail defined. A row that compares all 100 bytes therefore also requires zeros after the
    // text: "Fj\xE4rrstyrning\r@0@" is 17 bytes long, so 83 zeros are compared with it.
    char source[100] = {};
    // Cleared as well, so that bytes C_CaptionCopy does not write equal the zero tail of the
    // source. Without this, the 100-byte comparison would read indeterminate values.
    char destination[100] = {};
    // Copies by length because some captions hold zero bytes between their @ marks. In
    // "Fj\xE4rrstyrning\r@\0\0@" a string copy would stop after the first @, at 15 bytes, and lose
    // the remaining 3. The length must not exceed 100; the longest row has 33 bytes.
    std::memcpy(source, bytes, length);
    // The destination comes first, as in memcpy. Its sizeof gives 100 because it is a local array
    // here; if it became a pointer parameter, the same expression would give the size of a
    // pointer.
    C_CaptionCopy(destination, source, sizeof destination);
    // A byte comparison is needed for the same embedded zeros: strcmp would call the captions
    // equal at the first one and never look at the closing @. The rows with a shorter range
    // compare the text and one zero after it, such as 34 for 33 bytes, 19 for 18 and 24 for 23.
    // The range may not go beyond 100, the size of both arrays.
    return std::memcmp(destination, source, compared) == 0;
}

}  // namespace

// A check class of this module: the group word "Common" before the name it registers, and
// the body of its Execute.
#define COMMON_CHECK(NAME, ...)                                                            \
    class Common##NAME : public Test {                                                     \
    public:                                                                                \
        Common##NAME() : Test(#NAME) {}                                                    \
        void Execute(TestResult& result) override { __VA_ARGS__ }                          \
    };

// A text check of C_itoa: the first bytes of the buffer against the expected text.
#define ITOA_TEXT_CHECK(NAME, SET_UP, VALUE, DECIMALS, EXPECTED)                           \
    COMMON_CHECK(NAME,                                                                     \
        if (SET_UP) {                                                                      \
            Test_Common_SetUp();                                                           \
        }                                                                                  \
        char buffer[13];                                                                   \
        ItoaInSwedish(VALUE, DECIMALS, buffer);                                            \
        if (!StartsWith(buffer, EXPECTED, sizeof(EXPECTED) - 1)) {                         \
            REPORT_FAILURE(L"Common-C_itoa: Number not converted right");                  \
        }                                                                                  \
        Test_Common_TearDown();                                                            \
    )

// A length check of C_itoa.
#define ITOA_LENGTH_CHECK(NAME, VALUE, DECIMALS, LENGTH)                                   \
    COMMON_CHECK(NAME,                                                                     \
        Test_Common_SetUp();                                                               \
        char buffer[13];                                                                   \
        CHECK_EQUAL(ItoaInSwedish(VALUE, DECIMALS, buffer), LENGTH);                       \
        Test_Common_TearDown();                                                            \
    )

// The value is an integer scaled by the number of decimals, so -14650 with 1 decimal reads
// "-1465,0". Values with too few digits are padded with zeros after the sign: -6 with 3 decimals
// must give "-0,006". With 0 decimals there is no separator, as in "1". The second argument only
// decides whether Test_Common_SetUp is called; the conversion and comparison are the same either
// way.
ITOA_TEXT_CHECK(Common_C_itoa_abnormal_StringTest, false, -14650, 1, "-1465,0")
ITOA_TEXT_CHECK(Common_C_itoa_normal_6_StringTest, true, -6, 3, "-0,006")
ITOA_TEXT_CHECK(Common_C_itoa_normal_5_StringTest, true, -600, 2, "-6,00")
ITOA_TEXT_CHECK(Common_C_itoa_normal_4_StringTest, true, -654, 2, "-6,54")
ITOA_TEXT_CHECK(Common_C_itoa_normal_3_StringTest, true, 6, 3, "0,006")
ITOA_TEXT_CHECK(Common_C_itoa_normal_2_StringTest, true, 600, 2, "6,00")
ITOA_TEXT_CHECK(Common_C_itoa_normal_1_StringTest, true, 654, 2, "6,54")
ITOA_TEXT_CHECK(Common_C_itoa_abnormal_String2Test, false, -340650, 1, "-34065,0")
ITOA_TEXT_CHECK(Common_C_itoa_normal_StringTest, true, 345654, 2, "3456,54")
ITOA_TEXT_CHECK(Common_C_itoa_tiny_StringTest, true, 1, 0, "1")
ITOA_TEXT_CHECK(Common_C_itoa_negative_valueTest, true, -10, 1, "-1,0")
ITOA_LENGTH_CHECK(Common_C_itoa_StringLength1Test, 1, 0, 1)
ITOA_LENGTH_CHECK(Common_C_itoa_StringLength2Test, 12, 0, 2)
ITOA_LENGTH_CHECK(Common_C_itoa_StringLength3Test, 123, 0, 3)
ITOA_LENGTH_CHECK(Common_C_itoa_StringLength4Test, 123, 1, 4)
ITOA_LENGTH_CHECK(Common_C_itoa_StringLength5Test, 123, 2, 4)
ITOA_LENGTH_CHECK(Common_C_itoa_StringLength6Test, 123, 3, 5)

// C_hmsTos and back through C_sTohms, or C_sTohms alone: hours, minutes and seconds compared.
#define HMS_CHECK(NAME, TWO_WAY, H, M, S, TOTAL, EH, EM, ES, MESSAGE)                      \
    COMMON_CHECK(NAME,                                                                     \
        uint32_t hours = H;                                                                \
        uint8_t minutes = M;                                                               \
        uint8_t seconds = S;                                                               \
        Test_Common_SetUp();                                                               \
        const uint32_t total = TWO_WAY ? C_hmsTos(hours, minutes, seconds) : TOTAL;        \
        C_sTohms(total, hours, minutes, seconds);                                          \
        if (hours != EH || minutes != EM || seconds != ES) {                               \
            REPORT_FAILURE(MESSAGE);                                                       \
        }                                                                                  \
        Test_Common_TearDown();                                                            \
    )

// C_sTohmsString into a 17-byte buffer: the eight characters compared.
#define HMS_STRING_CHECK(NAME, SECONDS, EXPECTED)                                          \
    COMMON_CHECK(NAME,                                                                     \
        char buffer[17];                                                                   \
        Test_Common_SetUp();                                                               \
        C_sTohmsString(SECONDS, buffer, sizeof buffer);                                    \
        if (!StartsWith(buffer, EXPECTED, 8)) {                                            \
            REPORT_FAILURE(L"Common-C_sTohmsString: String not copied right");             \
        }                                                                                  \
        Test_Common_TearDown();                                                            \
    )

HMS_CHECK(Common_C_hmsTos_abnormal_StringTest, true, 20, 123, 121, 0, 22u, 5, 1,
          L"Common-C_hmsTos: Seconds not converted right")
HMS_CHECK(Common_C_hmsTos_normal_StringTest, true, 20, 23, 6, 0, 20u, 23, 6,
          L"Common-C_hmsTos: Seconds not converted right")
HMS_CHECK(Common_C_sTohms_abnormal_StringTest, false, 0, 0, 0, 47665, 13u, 14, 25,
          L"Common-C_sTohms: Seconds not converted right")
HMS_CHECK(Common_C_sTohms_normal_StringTest, false, 0, 0, 0, 43385, 12u, 3, 5,
          L"Common-C_sTohms: Seconds not converted right")
HMS_STRING_CHECK(Common_C_sTohmsString_normal_StringTest, 10850, "03:00:50")
HMS_STRING_CHECK(Common_C_sTohmsString_large_StringTest, 139998, "38:53:18")
HMS_STRING_CHECK(Common_C_sTohmsString_0_StringTest, 0, "00:00:00")

// A two- or three-part number into a cleared 30-byte buffer: the first COMPARED bytes.
#define JOIN_CHECK(NAME, CALL, EXPECTED, COMPARED, MESSAGE)                                \
    COMMON_CHECK(NAME,                                                                     \
        char buffer[30] = {};                                                              \
        Test_Common_SetUp();                                                               \
        CALL;                                                                              \
        if (!StartsWith(buffer, EXPECTED, COMPARED)) {                                     \
            REPORT_FAILURE(MESSAGE);                                                       \
        }                                                                                  \
        Test_Common_TearDown();                                                            \
    )

#define TRIPLET_MESSAGE L"Common-C_TripletToString: String not copied right"
JOIN_CHECK(Common_C_TripletToString_StringTest, C_TripletToString(89, 123, 0, 'v', buffer), "089v123v000", 12,
           TRIPLET_MESSAGE)
JOIN_CHECK(Common_C_TripletToString_String2Test, C_TripletToString(0, 0, 0, ':', buffer), "00:00:00", 8,
           TRIPLET_MESSAGE)
JOIN_CHECK(Common_C_TripletToString_String3Test, C_TripletToString(0, 0, 255, ':', buffer), "000:000:255", 11,
           TRIPLET_MESSAGE)
JOIN_CHECK(TupletTest1Test, C_Tuplet(1, 23, '-', buffer), "01-23", 5, L"Error in conversion")
JOIN_CHECK(TupletTest2Test, C_Tuplet(1, 2, '-', buffer), "01-02", 5, L"Error in conversion")
JOIN_CHECK(TupletTest3Test, C_Tuplet(123, 2, '-', buffer), "123-002", 7, L"Error in conversion")

// C_CaptionCopy of a 100-byte source: the destination equals the source over COMPARED bytes.
#define CAPTION_COPY_CHECK(NAME, BYTES, COMPARED, MESSAGE)                                 \
    COMMON_CHECK(NAME,                                                                     \
        static const char bytes[] = BYTES;                                                 \
        Test_Common_SetUp();                                                               \
        if (!CaptionCopyKeeps(bytes, sizeof bytes - 1, COMPARED)) {                        \
            REPORT_FAILURE(MESSAGE);                                                       \
        }                                                                                  \
        Test_Common_TearDown();                                                            \
    )

#define COPY_MESSAGE(KIND) L"Common-C_CaptionCopy: String not copied right " KIND
CAPTION_COPY_CHECK(Common_C_CaptionCopy_Special_Char_0_StringTest,
                   "Fj\xE4@rrs@tyrning\r@0@", 100, COPY_MESSAGE(L"(Special char "))
CAPTION_COPY_CHECK(Common_C_CaptionCopy_variableValue_000_StringTest,
                   "Fj\xE4rrstyrning\r@000@", 100, COPY_MESSAGE(L"(Variable-value 000 string)"))
CAPTION_COPY_CHECK(Common_C_CaptionCopy_variableValue_0_StringTest,
                   "Fj\xE4rrstyrning\r@0@", 100, COPY_MESSAGE(L"(Variable-value 0 string)"))
CAPTION_COPY_CHECK(Common_C_CaptionCopy_Sp_Ch_After_Variable_StringTest,
                   "Inst\xE4llning rumstemperatur\r@\0\x0B@\xB0" "C", 34, COPY_MESSAGE(L"(Special character string)"))
CAPTION_COPY_CHECK(Common_C_CaptionCopy_Sp_Ch_StringTest,
                   "Fj\xE4rrstyrning\r@\0\0@", 19, COPY_MESSAGE(L"(Special character string)"))
CAPTION_COPY_CHECK(Common_C_CaptionCopy_Normal_StringTest,
                   "Inst\xE4llning v\xE4rmesystem", 24, COPY_MESSAGE(L"(normal string)"))

// C_SplitString: the source is left alone, and the two parts are what the row expects.
#define SPLIT_CHECK(NAME, SOURCE, LEFT, RIGHT, LEFT_TEXT, RIGHT_TEXT)                      \
    COMMON_CHECK(NAME,                                                                     \
        static const char source[] = SOURCE;                                               \
        char caption[100];                                                                 \
        char left[100] = "Banan";                                                          \
        char right[100] = "\xC4pple";                                                      \
        std::memcpy(caption, source, sizeof source);                                       \
        C_SplitString(caption, left, right);                                               \
        CHECK(strcmp(caption, source) == 0);                                               \
        CheckCondition(LEFT_TEXT, strcmp(left, LEFT) == 0, result, __FILE__, __LINE__);    \
        CheckCondition(RIGHT_TEXT, strcmp(right, RIGHT) == 0, result, __FILE__, __LINE__); \
    )

#define HOT_WATER "Hot water T3"
#define READING "49.8\xB0" "C"
#define LEFT_IS_HOT_WATER L"strcmp(left, \"Hot water T3\") == 0"
#define RIGHT_IS_READING L"strcmp(right, \"49.8\u00B0C\") == 0"
SPLIT_CHECK(C_SplitString1Test, HOT_WATER "\\r" READING, HOT_WATER, READING, LEFT_IS_HOT_WATER, RIGHT_IS_READING)
SPLIT_CHECK(C_SplitString2Test, HOT_WATER "\\r", HOT_WATER, "", LEFT_IS_HOT_WATER, L"strcmp(right, \"\") == 0")
SPLIT_CHECK(C_SplitString3Test, "\\r" READING, "", READING, L"strcmp(left, \"\") == 0", RIGHT_IS_READING)
SPLIT_CHECK(C_SplitString4Test, HOT_WATER, HOT_WATER, "", LEFT_IS_HOT_WATER, L"strcmp(right, \"\") == 0")
SPLIT_CHECK(C_SplitString5Test, HOT_WATER "\\l" READING, source, "", L"strcmp(left, source) == 0",
            L"strcmp(right, \"\") == 0")

// C_BrokenSensor on a text that must stay as it is.
#define UNCHANGED_SENSOR_CHECK(NAME, TEXT, CONDITION_TEXT)                                 \
    COMMON_CHECK(NAME,                                                                     \
        char value[] = TEXT;                                                               \
        C_BrokenSensor(value);                                                             \
        CheckCondition(CONDITION_TEXT, strcmp(value, TEXT) == 0, result, __FILE__, __LINE__);\
    )

UNCHANGED_SENSOR_CHECK(BrokenSensor_EmptyStringTest, "", L"strcmp(value, \"\") == 0")
UNCHANGED_SENSOR_CHECK(BrokenSensor_NotBrokenTest, "12,3\xB0" "C", L"strcmp(value, \"12,3\u00B0C\") == 0")

COMMON_CHECK(BrokenSensor_BrokenTest,
    char value[] = "-853,1\xB0" "C";
    C_BrokenSensor(value);
    if (strcmp(value, "--,-\xB0" "C") != 0 && strcmp(value, "--.-\xB0" "C") != 0) {
        // Reached only when the text matches neither the comma form nor the point form of the
        // mark. Both are accepted because this check does not set LANGUAGE and so does not fix the
        // separator. The degree sign and the C must survive: "-853,1\xB0" "C" becomes "--,-\xB0"
        // "C", two characters shorter, so it fits in the same array.
        REPORT_FAILURE(L"Broken sensor value not replaced");
    })

UNCHANGED_SENSOR_CHECK(BrokenSensor_NotAnSensorValueTest, "V\xE4rme", L"strcmp(value, \"V\u00E4rme\") == 0")

namespace {

// A row above only defines a class; it must also be named here, or nothing in this module creates
// it and the check is silently absent. The class name is "Common" put before the row's name, hence
// CommonCommon_C_itoa_tiny_StringTest but CommonTupletTest1Test. The list follows the order of the
// rows, which makes a missing entry easy to spot.
CheckSet<CommonCommon_C_itoa_abnormal_StringTest, CommonCommon_C_itoa_normal_6_StringTest,
         CommonCommon_C_itoa_normal_5_StringTest, CommonCommon_C_itoa_normal_4_StringTest,
         CommonCommon_C_itoa_normal_3_StringTest, CommonCommon_C_itoa_normal_2_StringTest,
         CommonCommon_C_itoa_normal_1_StringTest, CommonCommon_C_itoa_abnormal_String2Test,
         CommonCommon_C_itoa_normal_StringTest, CommonCommon_C_itoa_tiny_StringTest,
         CommonCommon_C_itoa_negative_valueTest, CommonCommon_C_itoa_StringLength1Test,
         CommonCommon_C_itoa_StringLength2Test, CommonCommon_C_itoa_StringLength3Test,
         CommonCommon_C_itoa_StringLength4Test, CommonCommon_C_itoa_StringLength5Test,
         CommonCommon_C_itoa_StringLength6Test, CommonCommon_C_hmsTos_abnormal_StringTest,
         CommonCommon_C_hmsTos_normal_StringTest, CommonCommon_C_sTohms_abnormal_StringTest,
         CommonCommon_C_sTohms_normal_StringTest, CommonCommon_C_sTohmsString_normal_StringTest,
         CommonCommon_C_sTohmsString_large_StringTest, CommonCommon_C_sTohmsString_0_StringTest,
         CommonCommon_C_TripletToString_StringTest, CommonCommon_C_TripletToString_String2Test,
         CommonCommon_C_TripletToString_String3Test, CommonTupletTest1Test, CommonTupletTest2Test,
         CommonTupletTest3Test, CommonCommon_C_CaptionCopy_Special_Char_0_StringTest,
         CommonCommon_C_CaptionCopy_variableValue_000_StringTest,
         CommonCommon_C_CaptionCopy_variableValue_0_StringTest,
         CommonCommon_C_CaptionCopy_Sp_Ch_After_Variable_StringTest,
         CommonCommon_C_CaptionCopy_Sp_Ch_StringTest, CommonCommon_C_CaptionCopy_Normal_StringTest,
         CommonC_SplitString1Test, CommonC_SplitString2Test, CommonC_SplitString3Test, CommonC_SplitString4Test,
         CommonC_SplitString5Test, CommonBrokenSensor_EmptyStringTest, CommonBrokenSensor_NotBrokenTest,
         CommonBrokenSensor_BrokenTest, CommonBrokenSensor_NotAnSensorValueTest>
    checks;

}  // namespace

// Brings the module's checks into being; call it before they are to be run, and pair it with
// Test_Common_Exit.
void Test_Common_Init()
{
    // Constructing a check passes its row name to the Test base without the added "Common", so a
    // check is known there as TupletTest1Test and not by its class name.
    checks.Construct();
}

// The counterpart of Test_Common_Init, to be called once the checks are no longer needed.
void Test_Common_Exit()
{
    // Ends the lifetime of the objects that Construct made, so pointers or references to these
    // checks must not be used afterwards.
    checks.Destroy();
}
