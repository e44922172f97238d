// Service writes that reach the controller over the bus while it runs, and what of them the
// EEPROM image keeps once the images are written.
#include <fstream>
#include <iterator>

#include "../firmware/power_fixture.h"
#include "core/communication/canid.h"
#include "core/sysvar/variable_access.h"

namespace {

class ServiceWritesInTheImage : public PowerFixture {
protected:
    void SetUp() override
    {
        PowerFixture::SetUp();
        PowerUpConfigured({2026, 3, 2, 1, 12, 0, 0}, 1);
        SYSTEM_MainLoopPass();
        // Reports from the power-up are thrown away, so a test counts just those its own writes
        // cause.
        TakeReports();
    }

    // A write from a service tool: one frame, served by the next pass.
    static void Write(uint16_t id, std::vector<uint8_t> data)
    {
        COMMUNICATION_ReceiveFrame(CANID_Make(BOARD_CONTROLLER_SERVICE, 0, id, 0, true) | CANID_DATA_FRAME,
            data.data(), static_cast<uint8_t>(data.size()));
        SYSTEM_MainLoopPass();
    }

    std::vector<uint8_t> ImageFile(const char* name) const
    {
        // A file that cannot be opened gives an empty vector, which then fails the comparison with
        // a bank.
        std::ifstream file(Path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
};

TEST_F(ServiceWritesInTheImage, WritesOutsideTheLimitsStoreNothing)
{
    struct Case {
        uint16_t id;
        std::vector<uint8_t> data;
    };
    const Case cases[] = {
        {ID_ADDITIONAL_CONNECTED_COMPRESSOR_4, {138}},            // limits 0..4
        {ID_ADDITIONAL_DHW_ACKNOWLEDGED, {238}},                  // a truth value
        {ID_BIVALENCE_POINT_ALTERNATIVE, {0xFE, 0x6F}},           // -401, limits -400..0
        {ID_ADDITIONAL_EFFECT_LIMITATION_COMPRESSOR, {1, 0x00}},  // 256, limits 0..135
    };
    // Both banks are copied before the first write. The files are compared with these copies after
    // EXTEEPROM_Close, so a refused value that had slipped into either bank would be found there.
    const std::vector<uint8_t> bank1(EXTEEPROM_buffer1, EXTEEPROM_buffer1 + EXTEEPROM_SIZE);
    const std::vector<uint8_t> bank2(EXTEEPROM_buffer2, EXTEEPROM_buffer2 + EXTEEPROM_SIZE);
    for (const Case& c : cases) {
        const int32_t before = VARIABLE_Get(c.id);
        Write(c.id, c.data);
        EXPECT_EQ(VARIABLE_Get(c.id), before) << c.id;
        // Exactly one report for each refusal, and taking it clears the way for the next case.
        EXPECT_EQ(TakeReports().size(), 1u) << c.id;
    }
    EXTEEPROM_Close();
    EXPECT_EQ(ImageFile("EEPROM1.img"), bank1);
    EXPECT_EQ(ImageFile("EEPROM2.img"), bank2);
}

TEST_F(ServiceWritesInTheImage, AWriteWithinTheLimitsIsKept)
{
    // 4 is the upper limit of 0..4, so the limit itself must be accepted.
    Write(ID_ADDITIONAL_CONNECTED_COMPRESSOR_4, {4});
    EXPECT_TRUE(TakeReports().empty());
    EXTEEPROM_Close();
    // The power cycle makes the image the source of the value: finding 4 afterwards shows that the
    // write reached the EEPROM and not just the running variable.
    PowerCycle({2026, 3, 2, 1, 12, 1, 0});
    EXPECT_EQ(+variable.ADDITIONAL_CONNECTED_COMPRESSOR_4, 4);
    EXPECT_EQ(SYSVAR_Read(ID_ADDITIONAL_CONNECTED_COMPRESSOR_4), 4);
}

}  // namespace
