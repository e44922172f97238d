// A synthetic menu image compiled from a test source and installed in place of the
// controller's, test texts planted in the flash, and a callback that records what the menu
// system asks for and answers dynamic texts.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/sysvar/flash.h"
#include "core/sysvar/sysvar.h"
#include "core/text.h"
#include "hal/hal.h"
#include "menu_source.h"
#include "ui/menusys.h"

class MenuFixture : public ::testing::Test {
protected:
    using Call = std::pair<uint16_t, uint16_t>;  // (code, argument)

    void SetUp() override
    {
        HAL_Reset();
        HAL_Services services{};
        services.report_assert = [](const char* condition, const char*, int) { asserts().push_back(condition); };
        HAL_Install(services);
        asserts().clear();
        calls().clear();
        answers().clear();
        std::memcpy(&variable, SYSVAR_defaults, sizeof variable);
        TEXT_Init();
        FLASH_Load();
        TEXT_SetLanguageByCode('e' << 8 | 'n');
    }

    void TearDown() override
    {
        MENUSYS_pages[0] = MENUSYS_page0;
        MENUSYS_pages[1] = MENUSYS_page1;
        MENUSYS_Init(nullptr);
        HAL_Reset();
    }

    // Compiles the source (after the caption rows) with its top-level menus at `places` and
    // installs it, each page in a block of its own size.
    void Install(const std::string& body, const std::vector<uint16_t>& places = {MENUSYS_FIRST_NODE})
    {
        MenuImage image;
        std::vector<std::string> errors;
        ASSERT_TRUE(CompileMenu({"test.tsv", WithCaptions(body)}, TestNames(), places, image, errors)) << Lines(errors);
        page0_ = std::make_unique<uint8_t[]>(MENUSYS_PAGE0_SIZE);
        page1_ = std::make_unique<uint8_t[]>(MENUSYS_PAGE1_SIZE);
        std::memcpy(page0_.get(), image.bytes.data(), MENUSYS_PAGE0_SIZE);
        std::memcpy(page1_.get(), image.bytes.data() + MENUSYS_PAGE0_SIZE, MENUSYS_PAGE1_SIZE);
        MENUSYS_pages[0] = page0_.get();
        MENUSYS_pages[1] = page1_.get();
        MENUSYS_Init(Callback);
    }

    // Test text `n` (T<n>) in every language: its bytes, placeholders written out.
    static void PlantText(uint16_t n, const std::string& bytes)
    {
        static uint32_t spare = 0xF0000;  // erased flash beyond the text database
        std::memcpy(FLASH_buffer + spare, bytes.c_str(), bytes.size() + 1);
        const uint32_t image_offset = spare - TEXT_FLASH_OFFSET;
        for (uint32_t language = 0; language < TEXT_LANGUAGE_COUNT; ++language) {
            const uint32_t entry = TEXT_FLASH_OFFSET + TEXT_TABLES_OFFSET + language * TEXT_TABLE_SIZE +
                                   4 * (kFirstTestText + n);
            for (int i = 0; i < 4; ++i) {
                FLASH_buffer[entry + i] = static_cast<uint8_t>(image_offset >> (8 * i));
            }
        }
        spare += static_cast<uint32_t>(bytes.size()) + 1;
    }

    // A placeholder of a variable or dynamic code.
    static std::string Placeholder(uint16_t code)
    {
        return std::string("@") + static_cast<char>(code & 0xFF) + static_cast<char>(code >> 8) + "@";
    }

    static std::string NodeText(uint16_t node)
    {
        char text[MENUSYS_NODE_TEXT_SIZE];
        MENUSYS_GetNodeText(node, text);
        return text;
    }

    // The first item of a menu.
    static uint16_t FirstItem(uint16_t menu)
    {
        const uint8_t* node = MENUSYS_GetNode(menu);
        return static_cast<uint16_t>(node[7] | node[8] << 8);
    }

    static std::vector<Call>& calls()
    {
        static std::vector<Call> list;
        return list;
    }
    // Dynamic texts by number; a number without one answers an empty text (a condition that
    // does not hold).
    static std::map<uint16_t, std::string>& answers()
    {
        static std::map<uint16_t, std::string> list;
        return list;
    }
    static std::vector<std::string>& asserts()
    {
        static std::vector<std::string> list;
        return list;
    }

private:
    static void Callback(uint16_t code, uint16_t argument)
    {
        if (code != MENUSYS_GetHeaderWord(MENUSYS_HEADER_DYNAMIC_TEXT_COMMAND)) {
            calls().emplace_back(code, argument);
            return;
        }
        const auto answer = answers().find(argument);
        if (answer != answers().end()) {
            std::memcpy(MENUSYS_GetTextBuffer(), answer->second.data(),
                        std::min<size_t>(answer->second.size() + 1, MENUSYS_TEXT_BUFFER_SIZE));
        }
    }

    std::unique_ptr<uint8_t[]> page0_;
    std::unique_ptr<uint8_t[]> page1_;
};
