// Firmware download: a state served pass by pass, from the start command to the restart.
#include <algorithm>

#include "communication_fixture.h"
#include "core/communication/communication_download.h"
#include "core/text_image.h"
#include "ui/gdd.h"

namespace {

// Plays the sending side of a download: it queues service frames, runs the download step by hand
// and inspects the flash buffer, the display buffer and the frames sent back. A start frame
// announces the size and erases the flash, data frames fill it block by block, and an end frame
// programs the remainder and asks for a restart. Received frames have no effect until a step
// serves them, so each test alternates between the two. Answers to start and end carry a one-byte
// result, 0 for success and 1 for refusal or an incomplete image.
constexpr uint32_t Command(unsigned command) { return CANID_Make(BOARD_CONTROLLER_SERVICE, 0, command); }
constexpr uint32_t Result(unsigned command)
{
    // Differs from the command's identifier only in the message kind, which lets a test tell an
    // answer from a block acknowledgement.
    return CANID_Make(BOARD_CONTROLLER_SERVICE, 0, command, CANID_KIND_DOWNLOAD);
}

class Download : public CommunicationFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since it loads the flash and empties the list of sent
        // frames. Entering the download state sends nothing itself: the first test counts a single
        // frame after its start command without clearing the list.
        CommunicationFixture::SetUp();
        COMMUNICATION_DownloadMode();
    }

    static std::vector<uint8_t> SizeBytes(uint32_t size)
    {
        // Most significant byte first: 1000 is 0x3E8 and becomes 00 00 03 E8.
        return {static_cast<uint8_t>(size >> 24), static_cast<uint8_t>(size >> 16), static_cast<uint8_t>(size >> 8),
            static_cast<uint8_t>(size)};
    }

    // Delivers the image in frames of `frame_length` bytes, serving the queue before it fills.
    static void SendImage(const std::vector<uint8_t>& image, size_t frame_length)
    {
        size_t queued = 0;
        for (size_t at = 0; at < image.size(); at += frame_length) {
            // The last frame is cut to what is left, so the image length need not be a multiple of
            // the frame length.
            const size_t end = std::min(image.size(), at + frame_length);
            Receive(Command(SERVICE_DOWNLOAD_DATA), std::vector<uint8_t>(image.begin() + at, image.begin() + end));
            if (++queued == 100) {
                ASSERT_EQ(COMMUNICATION_DownloadStep(), DownloadStep::Waiting);
                queued = 0;
            }
        }
        // Serves the frames left over since the last full hundred. A failed ASSERT in this helper
        // ends only the helper, and the calling test carries on.
        ASSERT_EQ(COMMUNICATION_DownloadStep(), DownloadStep::Waiting);
    }
};

TEST_F(Download, AWholeImageInOddSizedFramesIsProgrammedAndAccepted)
{
    const uint32_t size = TEXT_FLASH_OFFSET + TEXT_image_size;
    // The image has to be copied before the start command, because that command erases the buffer
    // it is taken from.
    const std::vector<uint8_t> image(FLASH_buffer, FLASH_buffer + size);

    EXPECT_EQ(COMMUNICATION_DownloadStep(), DownloadStep::Waiting) << "nothing queued: the pass goes on";
    Receive(Command(SERVICE_DOWNLOAD_START), SizeBytes(size));
    ASSERT_EQ(COMMUNICATION_DownloadStep(), DownloadStep::Waiting);
    EXPECT_EQ(FLASH_buffer[0], 0xFF) << "the flash was erased";
    std::vector<SentFrame> frames = TakeSent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, Result(SERVICE_DOWNLOAD_START));
    EXPECT_EQ(frames[0].data, std::vector<uint8_t> {0});

    // Seven bytes do not divide a block evenly if its size is a power of two, so frames can
    // straddle block borders and their bytes must be split between blocks.
    SendImage(image, 7);
    frames = TakeSent();
    // One acknowledgement is sent per full block, hence the rounding down; a partial block at the
    // end gets none and waits for the end command.
    EXPECT_EQ(frames.size(), size / DOWNLOAD_BLOCK_SIZE);
    // Acknowledgements reuse the data command's own identifier with no payload, unlike the results
    // of start and end.
    EXPECT_TRUE(std::all_of(frames.begin(), frames.end(),
        [](const SentFrame& f) { return f.id == Command(SERVICE_DOWNLOAD_DATA) && f.data.empty(); }));

    Receive(Command(SERVICE_DOWNLOAD_END), {0});
    EXPECT_EQ(COMMUNICATION_DownloadStep(), DownloadStep::Restart);
    EXPECT_FALSE(COMMUNICATION_IsDownloading());
    EXPECT_TRUE(std::equal(image.begin(), image.end(), FLASH_buffer));
    frames = TakeSent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, Result(SERVICE_DOWNLOAD_END));
    EXPECT_EQ(frames[0].data, std::vector<uint8_t> {0});
}

TEST_F(Download, TheStateShowsAtTheTopLeftOfTheDisplay)
{
    // The set-up has already entered the state once, so the screen is wiped and the state entered
    // again to leave only its own drawing in the buffer.
    GDD_ClearScreen(0);
    COMMUNICATION_DownloadMode();
    const auto lit = [](int first_row, int rows) {
        return std::any_of(GDD_buffer + first_row * GDD_BYTES_PER_ROW,
            GDD_buffer + (first_row + rows) * GDD_BYTES_PER_ROW, [](uint8_t byte) { return byte != 0; });
    };
    EXPECT_TRUE(lit(0, 16));
    EXPECT_FALSE(lit(16, GDD_HEIGHT - 16));
}

TEST_F(Download, AnOversizedStartIsRefusedAndRestarts)
{
    const std::vector<uint8_t> before(FLASH_buffer, FLASH_buffer + 64);
    Receive(Command(SERVICE_DOWNLOAD_START), SizeBytes(DOWNLOAD_MAX_SIZE + 1));
    EXPECT_EQ(COMMUNICATION_DownloadStep(), DownloadStep::Restart);
    // A refused size must be turned down before the erase, so the flash keeps its old contents.
    EXPECT_TRUE(std::equal(before.begin(), before.end(), FLASH_buffer));
    const std::vector<SentFrame> frames = TakeSent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, Result(SERVICE_DOWNLOAD_START));
    EXPECT_EQ(frames[0].data, std::vector<uint8_t> {1});
}

TEST_F(Download, AShortImageEndsIncomplete)
{
    Receive(Command(SERVICE_DOWNLOAD_START), SizeBytes(1000));
    COMMUNICATION_DownloadStep();
    SendImage(std::vector<uint8_t>(300, 0x5A), 8);
    Receive(Command(SERVICE_DOWNLOAD_END), {0});
    EXPECT_EQ(COMMUNICATION_DownloadStep(), DownloadStep::Restart);
    EXPECT_EQ(FLASH_buffer[299], 0x5A) << "the partial block is programmed";
    EXPECT_EQ(FLASH_buffer[300], 0xFF);
    // The list still holds the start result and any block acknowledgements, so the end result is
    // the last frame.
    EXPECT_EQ(TakeSent().back().data, std::vector<uint8_t> {1});
}

TEST_F(Download, AnImageLongerThanAnnouncedEndsIncompleteWithNothingProgrammedPastItsSize)
{
    const uint32_t size = TEXT_FLASH_OFFSET + TEXT_image_size;
    std::vector<uint8_t> image(FLASH_buffer, FLASH_buffer + size);
    // Zeros stand out against erased flash, which reads 0xFF, so a surplus byte that got
    // programmed would show in the final check.
    image.insert(image.end(), 5, 0x00);
    Receive(Command(SERVICE_DOWNLOAD_START), SizeBytes(size));
    COMMUNICATION_DownloadStep();
    SendImage(image, 8);
    TakeSent();
    // Wipes what the download has drawn so far, so that anything lit afterwards comes from the end
    // command.
    GDD_ClearScreen(0);

    Receive(Command(SERVICE_DOWNLOAD_END), {0});
    EXPECT_EQ(COMMUNICATION_DownloadStep(), DownloadStep::Restart);
    EXPECT_EQ(TakeSent().back().data, std::vector<uint8_t> {1});
    EXPECT_TRUE(std::any_of(GDD_buffer, GDD_buffer + 20 * GDD_BYTES_PER_ROW, [](uint8_t b) { return b != 0; }))
        << "Incomplete";
    EXPECT_TRUE(std::all_of(FLASH_buffer + size, FLASH_buffer + size + 5, [](uint8_t b) { return b == 0xFF; }));
}

TEST_F(Download, OnlyTheOwnServiceChannelIsServed)
{
    // Both foreign frames ask for an oversized start. If either were served it would be refused
    // with a restart, so a step that still waits, with no start result sent, proves they were
    // passed over.
    Receive(CANID_Make(BOARD_CONTROLLER_SERVICE, 1, SERVICE_DOWNLOAD_START), SizeBytes(DOWNLOAD_MAX_SIZE + 1));
    Receive(CANID_Make(BOARD_CONTROLLER, 0, SERVICE_DOWNLOAD_START), SizeBytes(DOWNLOAD_MAX_SIZE + 1));
    Receive(Command(SERVICE_BIT_RATE), {0}, true);
    EXPECT_EQ(COMMUNICATION_DownloadStep(), DownloadStep::Waiting);
    const std::vector<SentFrame> frames = TakeSent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, Result(SERVICE_BIT_RATE));
    EXPECT_EQ(frames[0].data, std::vector<uint8_t> {3});
}

TEST_F(Download, DataBeforeAnAcceptedStartOrPastTheAnnouncedSizeIsIgnored)
{
    const std::vector<uint8_t> before(FLASH_buffer, FLASH_buffer + 600);
    // No start has been accepted yet, so these bytes must neither reach the flash nor be
    // acknowledged.
    SendImage(std::vector<uint8_t>(300, 0x11), 8);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), FLASH_buffer));

    Receive(Command(SERVICE_DOWNLOAD_START), SizeBytes(300));
    COMMUNICATION_DownloadStep();
    TakeSent();
    // The size limit falls inside a frame: the 38th covers bytes 296 to 303, of which only the
    // first four belong to the announced 300.
    SendImage(std::vector<uint8_t>(600, 0x5A), 8);
    EXPECT_EQ(TakeSent().size(), 1u) << "one whole block within the announced size";
    Receive(Command(SERVICE_DOWNLOAD_END), {0});
    EXPECT_EQ(COMMUNICATION_DownloadStep(), DownloadStep::Restart);
    // The address stops at the announced size although twice as much arrived, and the byte at 300
    // stays erased.
    EXPECT_EQ(COMMUNICATION_download.write_address, 300u);
    EXPECT_EQ(FLASH_buffer[299], 0x5A);
    EXPECT_EQ(FLASH_buffer[300], 0xFF);
}

}  // namespace
