// Service access over the bus: reads, the flash read-out, and writes with their refusals.
#include "communication_fixture.h"
#include "core/communication/communication_service.h"
#include "core/datetime.h"
#include "core/timer.h"

namespace {

class Service : public CommunicationFixture {
protected:
    // Sends a remote frame, which the service treats as a read, runs one pass and returns the
    // frames sent. The payload is zeros; its size is the length the request asks for.
    static std::vector<SentFrame> Request(unsigned parameter, bool access, uint8_t length = 0,
        unsigned type = BOARD_CONTROLLER_SERVICE, unsigned node = 0)
    {
        Receive(CANID_Make(type, node, parameter, 0, access), std::vector<uint8_t>(length), true);
        COMMUNICATION_ProcessReceived();
        return TakeSent();
    }

    static void Write(unsigned parameter, bool access, std::vector<uint8_t> data)
    {
        // Without the remote argument this is a data frame, which the service takes as a write.
        // The one pass is enough because a service frame is served in the pass that takes it from
        // the queue.
        Receive(CANID_Make(BOARD_CONTROLLER_SERVICE, 0, parameter, 0, access), std::move(data));
        COMMUNICATION_ProcessReceived();
    }

    // The image begins with its size in three bytes, lowest first: bytes 0x10, 0x32, 0x54 would
    // give 0x543210. The shifts bind tighter than the ORs, so no brackets are needed.
    static uint32_t DatabaseSize() { return FLASH_buffer[0] | FLASH_buffer[1] << 8 | FLASH_buffer[2] << 16; }

    static void SetClock(Date date, TimeOfDay time)
    {
        DATETIME_SetDate(&date);
        DATETIME_SetTime(&time);
    }
};

constexpr uint32_t Answer(unsigned type, unsigned parameter, bool access)
{
    // An answer keeps the type, parameter and access flag of its request and differs in the kind
    // alone.
    return CANID_Make(type, 0, parameter, CANID_KIND_ANSWER, access);
}

TEST_F(Service, ReadsAnswerBigEndianWithTheRequestsIdentifier)
{
    variable.ACCESS_LEVEL = 0x0102;
    // The controller answers under both of its board types, and the answer carries the type that
    // was asked.
    for (unsigned type : {BOARD_CONTROLLER_SERVICE, BOARD_CONTROLLER}) {
        const std::vector<SentFrame> answer = Request(ID_ACCESS_LEVEL, true, 2, type);
        ASSERT_EQ(answer.size(), 1u);
        EXPECT_EQ(answer[0].id, Answer(type, ID_ACCESS_LEVEL, true));
        EXPECT_FALSE(answer[0].remote);
        EXPECT_EQ(answer[0].data, (std::vector<uint8_t> {1, 2}));
    }
    EXPECT_TRUE(Request(ID_ACCESS_LEVEL, true, 2, BOARD_CONTROLLER_SERVICE, 1).empty()) << "another node's";
    // A parameter that cannot be read is met with silence, not with an error frame.
    EXPECT_TRUE(Request(2805, true).empty());
    EXPECT_TRUE(Request(2045, false).empty());

    TIMER_SetTimeRemaining(1, 0x010203);
    // The remaining time is sent in four bytes, high byte first, even though this request asks for
    // a length of 0.
    EXPECT_EQ(Request(2680, true)[0].data, (std::vector<uint8_t> {0, 1, 2, 3}));
    EXPECT_EQ(Request(SERVICE_VERSION, false)[0].data, (std::vector<uint8_t> {2, 0, 1, 0}));

    const std::vector<SentFrame> header = Request(SERVICE_DATABASE_HEADER, false);
    const uint32_t size = DatabaseSize();
    // The flash image stores its numbers lowest byte first and the answer sends them highest
    // first. That is why the size is taken apart by shifts and FLASH_buffer[5] comes before
    // FLASH_buffer[4].
    EXPECT_EQ(header[0].data,
        (std::vector<uint8_t> {0, static_cast<uint8_t>(size >> 16), static_cast<uint8_t>(size >> 8),
            static_cast<uint8_t>(size), FLASH_buffer[5], FLASH_buffer[4], 2}));
}

// Timer writes run against the order of timer reads: {0x2C, 0x01} is 0x012C, so 300. One, two or
// four bytes are accepted; the three-byte write is refused and the 300 stays.
TEST_F(Service, TimerWritesTakeTheirBytesLowestFirst)
{
    Write(2680, true, {30});
    EXPECT_EQ(TIMER_GetTimeRemaining(1), 30u);
    Write(2680, true, {0x2C, 0x01});
    EXPECT_EQ(TIMER_GetTimeRemaining(1), 300u);
    Write(2680, true, {1, 2, 3});
    EXPECT_EQ(TIMER_GetTimeRemaining(1), 300u);
}

TEST_F(Service, TheReadoutWindowIsClampedToTheDatabase)
{
    const uint32_t size = DatabaseSize();
    // The payload is the length in four bytes and then the offset in four, both high byte first.
    // Here the length is 50 and the offset 0x7F000000, far past the end. The offset is pulled back
    // to the last byte, size - 1, and the length is cut to the 1 byte left from there.
    Write(SERVICE_READOUT_WINDOW, false, {0, 0, 0, 50, 0x7F, 0, 0, 0});
    EXPECT_EQ(COMMUNICATION_readout_offset, size - 1);
    EXPECT_EQ(COMMUNICATION_readout_length, 1u);

    Write(SERVICE_READOUT_WINDOW, false, {0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(COMMUNICATION_readout_length, 1u) << "a length of 0 becomes 1";
    EXPECT_EQ(COMMUNICATION_readout_offset, 0u);

    // One byte short of the eight needed. Had it been taken, the length would read 9 instead of
    // the 1 left by the write before.
    Write(SERVICE_READOUT_WINDOW, false, {0, 0, 0, 9, 0, 0, 0});
    EXPECT_EQ(COMMUNICATION_readout_length, 1u) << "a short payload changes nothing";
}

TEST_F(Service, AReadoutToTheEndIsFollowedByTheCrcTheVersionProbesAndTheDate)
{
    const uint32_t size = DatabaseSize();
    // Sets the window to the last 10 bytes of the database: length 10, offset size - 10. Reaching
    // the end is what triggers the frames after the data.
    Write(SERVICE_READOUT_WINDOW, false,
        {0, 0, 0, 10, static_cast<uint8_t>((size - 10) >> 24), static_cast<uint8_t>((size - 10) >> 16),
            static_cast<uint8_t>((size - 10) >> 8), static_cast<uint8_t>(size - 10)});
    // Cleared to show that the read-out itself sets the presence field to 255, with no frame
    // received from the board.
    variable.IOBK27_CONNECTED = 0;
    const std::vector<SentFrame> frames = Request(SERVICE_READOUT, false);
    // Two data frames, one CRC, 26 version probes and nine date frames make 38. The probes
    // therefore start at index 3 and the date frames at index 29, ending at 37.
    ASSERT_EQ(frames.size(), 2u + 1u + 26u + 9u);
    // Database offsets count from byte 7 of the buffer, so offset size - 10 lies at size - 3. The
    // 10 bytes leave as one full frame of 8 and a second of 2.
    EXPECT_EQ(frames[0].data, std::vector<uint8_t>(FLASH_buffer + size - 3, FLASH_buffer + size + 5));
    EXPECT_EQ(frames[1].data, std::vector<uint8_t>(FLASH_buffer + size + 5, FLASH_buffer + size + 7));
    EXPECT_EQ(frames[2].id, Answer(BOARD_CONTROLLER_SERVICE, SERVICE_DATABASE_CRC, false));
    // The CRC lies directly behind the database at size + 7, lowest byte first, and is sent
    // highest first.
    EXPECT_EQ(frames[2].data,
        (std::vector<uint8_t> {
            FLASH_buffer[size + 10], FLASH_buffer[size + 9], FLASH_buffer[size + 8], FLASH_buffer[size + 7]}));
    EXPECT_EQ(frames[3].id, CANID_Make(BOARD_IOBK27, 0, 2047));
    EXPECT_TRUE(frames[3].data.empty());
    EXPECT_EQ(frames[29].id, CANID_Make(BOARD_IOB2741_EXTERN_HEAT, 1, 2047));
    EXPECT_EQ(frames[29].data.size(), 7u);
    EXPECT_EQ(frames[37].id, CANID_Make(BOARD_IOB2741_COOLING, 1, 2047));
    EXPECT_EQ(+variable.IOBK27_CONNECTED, 255);
}

TEST_F(Service, VariableWritesTakeWholeValuesAtTheStartOfAVariable)
{
    // A longer payload is allowed and its last bytes count: a one-byte variable takes the 2 and
    // ignores the 7. Wider variables read high byte first, so {0x01, 0x2C} is 300 and {0, 1, 0, 2}
    // is 0x10002.
    Write(ID_MIXING_VALVE_MODE_GLOBAL, true, {7, 2});
    EXPECT_EQ(+variable.MIXING_VALVE_MODE_GLOBAL, 2);
    Write(ID_ROOM_SETPOINT_BASE_TEMP_GLOBAL, true, {0x01, 0x2C});
    EXPECT_EQ(+variable.ROOM_SETPOINT_BASE_TEMP_GLOBAL, 300);
    Write(ID_STATS_CONTACTOR_1, true, {0, 1, 0, 2});
    EXPECT_EQ(+variable.STATS_CONTACTOR_1, 0x10002u);

    // The copy covers the whole block, so a short or misplaced write that touched a neighbouring
    // variable would be caught too.
    const std::vector<uint8_t> before(SYSVAR_base, SYSVAR_base + sizeof variable);
    Write(ID_ROOM_SETPOINT_BASE_TEMP_GLOBAL, true, {9});  // short
    Write(ID_STATS_CONTACTOR_1, true, {9, 9});            // short
    Write(ID_STATS_CONTACTOR_1 + 1, true, {9});           // inside a variable
    Write(ID_MIXING_VALVE_MODE_GLOBAL, true, {});         // empty
    Write(ID_LANGUAGE, true, {0, 0, 0x30, 0x39});         // not a language's table
    EXPECT_TRUE(std::equal(before.begin(), before.end(), SYSVAR_base));

    Write(ID_LANGUAGE, true, {0, 0, 0x75, 0xD9});  // 30169, English
    EXPECT_EQ(+variable.LANGUAGE, TEXT_ENGLISH_TABLE_OFFSET);
}

TEST_F(Service, TheLanguageCodeTakesItsFirstByteLowest)
{
    variable.LANGUAGE = 0;
    Write(ID_LANGUAGE_ISO639_1, true, {'n'});
    EXPECT_EQ(+variable.LANGUAGE, 0u);
    // The first byte is the low one, so 'n', 'e' makes 0x656E, which reads "en" from the high byte
    // down. The write ends up in LANGUAGE, as the offset of that language's table.
    Write(ID_LANGUAGE_ISO639_1, true, {'n', 'e'});
    EXPECT_EQ(+variable.LANGUAGE, TEXT_ENGLISH_TABLE_OFFSET);
    EXPECT_EQ(SYSVAR_Read(ID_LANGUAGE), static_cast<int32_t>(TEXT_ENGLISH_TABLE_OFFSET));
}

TEST_F(Service, DateAndTimeFieldsAreSetOnlyToValidValues)
{
    SetClock({26, 1, 31, 6}, {12, 30, 0});
    struct Case {
        int field;
        uint8_t value;
        Date date;
        TimeOfDay time;
    };
    // The cases run in order on one clock, each starting from what the last one left. February is
    // refused while the day is 31 and accepted once the day is 15, so a tool changing a date has
    // to mind the order of its writes. The fourth date field, the weekday, follows each accepted
    // change: 15 January 2026 gives 4 and 15 February gives 7.
    const Case cases[] = {
        {ID_DATE_MONTH, 13, {26, 1, 31, 6}, {12, 30, 0}},
        {ID_DATE_MONTH, 2, {26, 1, 31, 6}, {12, 30, 0}},  // 31 February
        {ID_DATE_DAY, 0, {26, 1, 31, 6}, {12, 30, 0}},
        {ID_DATE_DAY, 15, {26, 1, 15, 4}, {12, 30, 0}},
        {ID_DATE_MONTH, 2, {26, 2, 15, 7}, {12, 30, 0}},
        {ID_DATE_YEAR, 27, {27, 2, 15, 1}, {12, 30, 0}},
        {ID_DATE_HOUR, 24, {27, 2, 15, 1}, {12, 30, 0}},
        {ID_DATE_MIN, 60, {27, 2, 15, 1}, {12, 30, 0}},
        {ID_DATE_SEC, 59, {27, 2, 15, 1}, {12, 30, 59}},
        {ID_DATE_HOUR, 23, {27, 2, 15, 1}, {23, 30, 59}},
    };
    for (const Case& c : cases) {
        Write(c.field, true, {c.value});
        Date date;
        TimeOfDay time;
        DATETIME_GetDate(&date);
        DATETIME_GetTime(&time);
        // The cast makes the byte print as a number instead of a character.
        EXPECT_EQ(date, c.date) << c.field << " := " << int(c.value);
        EXPECT_EQ(time, c.time) << c.field << " := " << int(c.value);
    }
}

TEST_F(Service, TheSuspendFlagsAreWrittenAndRead)
{
    // The last byte decides, so {0, 1} switches the flag on. The empty write two lines on must
    // leave the reception flag as it is.
    Write(SERVICE_SUSPEND_OUTPUT, false, {0, 1});
    Write(SERVICE_SUSPEND_RECEPTION, false, {1});
    Write(SERVICE_SUSPEND_RECEPTION, false, {});
    EXPECT_EQ(COMMUNICATION_output_suspended, 1);
    // Both flags are set by now, and the request is still received and answered. Service traffic
    // has to get past the suspension, or a tool could not lift it again.
    EXPECT_EQ(Request(SERVICE_SUSPEND_RECEPTION, false)[0].data, std::vector<uint8_t> {1});
}

TEST_F(Service, EachRefusedWriteIsReportedOnceAndChangesNothing)
{
    SetClock({26, 1, 31, 6}, {12, 30, 0});
    struct Case {
        unsigned parameter;
        bool access;
        std::vector<uint8_t> data;
        std::string message;
    };
    // Signedness comes from the variable: 0xF5 is -11 for a signed byte, while 0xFFFF is 65535 for
    // an unsigned pair. For a variable with gaps in its codes the limits come first, so UI_BRAND
    // 99 is reported as outside 1..7 and 2 as no code. A day window holds its start in the high
    // byte and its stop in the low one, in half hours in the lowest six bits: 0x2C0C is 44 and 12,
    // so 22:00-06:00. In 0x4C0C the start is also 12 once the bit above is left out, and an equal
    // start and stop is refused too.
    const Case cases[] = {
        {ID_DATE_MONTH, true, {2}, "month 2 gives no valid date"},
        {ID_DATE_DAY, true, {}, "the day needs a data byte"},
        {ID_DATE_MIN, true, {60}, "minute 60 is out of range"},
        {ID_STATS_CONTACTOR_1 + 1, true, {9}, "position " + std::to_string(ID_STATS_CONTACTOR_1 + 1) + " is not the start of a variable"},
        {ID_STATS_CONTACTOR_1, true, {9, 9}, "variable " + std::to_string(ID_STATS_CONTACTOR_1) + " needs 4 data bytes, not 2"},
        {ID_LANGUAGE, true, {0, 0, 0x30, 0x39}, "12345 is not the offset of a language in the text image"},
        {ID_LANGUAGE_ISO639_1, true, {'n'}, "a language code needs 2 data bytes, not 1"},
        {ID_LANGUAGE_ISO639_1, true, {'x', 'x'}, "no language of the text image has the code 0x7878"},
        {2680, true, {1, 2, 3}, "timer 1 needs 1, 2 or 4 data bytes, not 3"},
        {SERVICE_READOUT_WINDOW, false, {0, 0, 0, 9, 0, 0, 0}, "the read-out window needs 8 data bytes, not 7"},
        {ID_ADDITIONAL_CONNECTED_COMPRESSOR_4, true, {138}, "ADDITIONAL_CONNECTED_COMPRESSOR_4 138 is outside its limits 0..4"},
        {ID_ADDITIONAL_DHW_ACKNOWLEDGED, true, {238}, "ADDITIONAL_DHW_ACKNOWLEDGED 238 is outside its limits 0..1"},
        {ID_ADDITIONAL_DHW_E41_T3_SETPOINT_OFFSET_TEMP, true, {0xF5},
            "ADDITIONAL_DHW_E41_T3_SETPOINT_OFFSET_TEMP -11 is outside its limits -10..10"},
        {ID_BIVALENCE_POINT_ALTERNATIVE, true, {0x01, 0x00}, "BIVALENCE_POINT_ALTERNATIVE 256 is outside its limits -400..0"},
        {ID_ADDITIONAL_EFFECT_LIMITATION_COMPRESSOR, true, {0xFF, 0xFF},
            "ADDITIONAL_EFFECT_LIMITATION_COMPRESSOR 65535 is outside its limits 0..135"},
        // Codes with gaps between them: within the byte's limits, but none the controller knows.
        {ID_CONFIGURATION, true, {11}, "CONFIGURATION 11 is not one of its codes"},
        {ID_CONFIGURATION, true, {200}, "CONFIGURATION 200 is not one of its codes"},
        {ID_CONFIGURATION, true, {254}, "CONFIGURATION 254 is not one of its codes"},
        {ID_UI_BRAND, true, {2}, "UI_BRAND 2 is not one of its codes"},
        {ID_UI_BRAND, true, {99}, "UI_BRAND 99 is outside its limits 1..7"},
        // Day windows that do not start before they stop: never inside, whatever their state.
        {ID_ROOM_PROGRAM_1_MON, true, {0x2C, 0x0C}, "ROOM_PROGRAM_1_MON 0x2C0C, 22:00-06:00, does not start before it stops"},
        {ID_DHW_TIMEPROGRAM_2_SUN, true, {0x4C, 0x0C},
            "DHW_TIMEPROGRAM_2_SUN 0x4C0C, 06:00-06:00, does not start before it stops"},
        {ID_ADDITIONAL_TIMEPROGRAM_WED, true, {0x30, 0x2F},
            "ADDITIONAL_TIMEPROGRAM_WED 0x302F, 24:00-23:30, does not start before it stops"},
    };
    const std::vector<uint8_t> before(SYSVAR_base, SYSVAR_base + sizeof variable);
    for (const Case& c : cases) {
        Write(c.parameter, c.access, c.data);
        // Comparing the whole list demands one message with this exact text; a missing or a
        // doubled report fails.
        EXPECT_EQ(TakeReports(), std::vector<std::string> {"message Service write refused: " + c.message + "."});
    }
    EXPECT_TRUE(std::equal(before.begin(), before.end(), SYSVAR_base));
    Date date;
    DATETIME_GetDate(&date);
    EXPECT_EQ(date, (Date {26, 1, 31, 6}));

    // The counterpart to the refusals: the same clock takes day 15, and without a report.
    Write(ID_DATE_DAY, true, {15});
    EXPECT_TRUE(TakeReports().empty()) << "an accepted write says nothing";
}

TEST_F(Service, VariablesTakeValuesWithinTheirLimitsAndTheirFactoryValue)
{
    Write(ID_ROOM_PROGRAM_1_MON, true, {0x6C, 0x2D});
    EXPECT_EQ(+variable.ROOM_PROGRAM_1_MON, 0x6C2D) << "06:00-22:30 with its state";
    // 0xFE70 is 65136 unsigned and -400 as a signed 16-bit value, exactly the lower limit. 0xF6
    // below is -10 in the same way, in one byte.
    Write(ID_BIVALENCE_POINT_ALTERNATIVE, true, {0xFE, 0x70});
    EXPECT_EQ(+variable.BIVALENCE_POINT_ALTERNATIVE, -400) << "the lowest limit, read as signed";
    Write(ID_ADDITIONAL_DHW_E41_T3_SETPOINT_OFFSET_TEMP, true, {0xF6});
    EXPECT_EQ(+variable.ADDITIONAL_DHW_E41_T3_SETPOINT_OFFSET_TEMP, -10);
    Write(ID_STATS_CONTACTOR_1, true, {0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(+variable.STATS_CONTACTOR_1, 0xFFFFFFFFu) << "the whole unsigned range";
    // Set to 100 first, so that the 0 can only have come from the write.
    variable.DEFROST_E21_DELTA_TEMP = 100;
    Write(ID_DEFROST_E21_DELTA_TEMP, true, {0, 0});
    EXPECT_EQ(+variable.DEFROST_E21_DELTA_TEMP, 0) << "the factory value, below the limits 10..300";
    for (const uint8_t configuration : {0, 10, 255, 4}) {
        Write(ID_CONFIGURATION, true, {configuration});
        EXPECT_EQ(+variable.CONFIGURATION, configuration);
    }
    // 0 lies below the limits 1..7 and is accepted all the same, next to codes from within them.
    for (const uint8_t brand : {0, 1, 7, 4}) {
        Write(ID_UI_BRAND, true, {brand});
        EXPECT_EQ(+variable.UI_BRAND, brand);
    }
    // Covers every write of this test at once, as no reports were taken before.
    EXPECT_TRUE(TakeReports().empty());
}

}  // namespace
