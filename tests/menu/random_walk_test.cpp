// A walk of random keys, knob turns, access levels, brands (from the host and over the bus),
// board configurations, languages, clock time and power cycles through the powered controller,
// from its first start, with fixed seeds. It fails on a sanitizer report, an assertion or
// message, a pass that does not return, or a display that Escape and the knob no longer bring
// back to the main screen.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "../firmware/power_fixture.h"
#include "core/communication/canid.h"
#include "core/keyevent.h"
#include "core/rti.h"
#include "core/system.h"
#include "core/sysvar/variable.h"
#include "core/text.h"
#include "ui/display.h"
#include "ui/gdd.h"
#include "ui/menusys.h"

namespace {

// ctest's walk; ORVO_RANDOM_WALK_STEPS asks for another length (a long walk outside ctest).
constexpr int kSteps = 40000;
constexpr int kStepsBetweenReturns = 2000;  // the walk checks its way back to the main screen
constexpr int kReturnRounds = 40;           // Escapes (or answers) that must reach it
constexpr uint8_t kBrands[] = {0, 1, 4, 7};
constexpr uint8_t kAccessLevels[] = {0, 1, 2, 3, 7};
// Every key but On/Off, which the walk presses more rarely.
constexpr uint32_t kKeys[] = {
    KEYEVENT_KNOB_LEFT,   KEYEVENT_KNOB_RIGHT,     KEYEVENT_KNOB_PRESS,  KEYEVENT_KNOB_RELEASE,
    KEYEVENT_INFO_PRESS,  KEYEVENT_INFO_RELEASE,   KEYEVENT_ESCAPE_PRESS, KEYEVENT_ESCAPE_RELEASE,
    KEYEVENT_PLUS_PRESS,  KEYEVENT_PLUS_RELEASE,   KEYEVENT_MINUS_PRESS,  KEYEVENT_MINUS_RELEASE,
    KEYEVENT_MODE_PRESS,  KEYEVENT_MODE_RELEASE,   KEYEVENT_MENU_PRESS,   KEYEVENT_MENU_RELEASE,
};
constexpr uint32_t kOnOffKeys[] = {KEYEVENT_ONOFF_PRESS, KEYEVENT_ONOFF_RELEASE};

// Ends the process, naming where, when a pass has not returned for this long.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds patience)
        : thread_([this, patience] {
              auto last = progress_.load();
              auto since = std::chrono::steady_clock::now();
              while (!done_) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
                  if (progress_ != last) {
                      last = progress_.load();
                      since = std::chrono::steady_clock::now();
                  } else if (std::chrono::steady_clock::now() - since > patience) {
                      std::fprintf(stderr, "a pass has not returned: %s\n", where_.load());
                      std::abort();
                  }
              }
          })
    {
    }
    ~Watchdog()
    {
        done_ = true;
        thread_.join();
    }
    void Step(const char* where)
    {
        where_ = where;
        ++progress_;
    }

private:
    std::atomic<unsigned> progress_{0};
    std::atomic<bool> done_{false};
    std::atomic<const char*> where_{"start"};
    std::thread thread_;
};

class RandomWalk : public PowerFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override
    {
        PowerFixture::SetUp();
        SetPcClock({2026, 1, 13, 2, 22, 0, 0});
        RTI_tick_period = RTI_TICK_MILLISECONDS * 30;
        Switch(1);
    }

    // One tick of controller time and one main-loop pass.
    void Pass(const char* what)
    {
        watchdog.Step(what);
        RTI_Dispatch();
        SYSTEM_MainLoopPass();
    }

    void Key(uint32_t event)
    {
        KEYEVENT_Put(event);
        Pass("a key");
    }

    void BrandOverTheBus(uint8_t brand)
    {
        COMMUNICATION_ReceiveFrame(CANID_Make(BOARD_CONTROLLER_SERVICE, 0, ID_UI_BRAND, 0, true) | CANID_DATA_FRAME,
                                   &brand, 1);
        Pass("a brand over the bus");
    }

    // What the desktop program's menu does with a board configuration.
    void Configuration(uint8_t configuration)
    {
        variable.CONFIGURATION = configuration;
        VARIABLE_HandleChange(ID_CONFIGURATION);
        Pass("a configuration");
    }

    void Language(uint8_t language)
    {
        TEXT_SetLanguage(language);
        GDD_SetCodePage(TEXT_GetCurrentCodePage());
        Pass("a language");
    }

    void PowerCycle()
    {
        watchdog.Step("a power cycle");
        Switch(0);
        EXTEEPROM_Close();
        Switch(1);
    }

    // A controller halted for want of a brand gets one and restarts, the only thing a user can
    // do then; true when it had halted.
    bool RestartHalted(uint8_t brand)
    {
        if (!SYSTEM_halted) {
            return false;
        }
        variable.UI_BRAND = brand;
        PowerCycle();
        return true;
    }

    // A first-start question answered as a user answers it to get on: the current choice, or
    // the start-up completed; false when none is asked.
    bool AnswerFirstStart()
    {
        const uint32_t top = DISPLAY_GetTopState();
        if (top == DISPLAY_STATE_LANGUAGE || top == DISPLAY_STATE_CONFIGURATION ||
            top == DISPLAY_STATE_CONFIGURATION_HALVORN) {
            Key(KEYEVENT_KNOB_RELEASE);
            return true;
        }
        if (top == DISPLAY_STATE_MENU && MENUSYS_GetCurrentMenu() == MENUSYS_MENU_START_UP) {
            variable.DHW_E41_F31_INSTALLED = 1;
            variable.SETUP_COMPLETED = 1;
            VARIABLE_HandleChange(ID_SETUP_COMPLETED);
            Pass("the start-up completed");
            return true;
        }
        return false;
    }

    // One action of the walk, by these weights in percent: keys 76, clock time 6, access
    // level 3, brand 4 (half from the host, half over the bus), configuration 3, language 3,
    // On/Off key 3, power cycle 2. Like a user, the walk mostly switches a controller that is
    // off on again, and mostly gets on past a first-start question.
    void Step(std::mt19937& random)
    {
        const auto pick = [&random](const auto& choices) { return choices[random() % std::size(choices)]; };
        if (RestartHalted(kBrands[1 + random() % (std::size(kBrands) - 1)])) {
            return;
        }
        if (variable.HW_SYSTEM_ON == 0 && random() % 2 == 0) {
            Key(KEYEVENT_ONOFF_RELEASE);
            return;
        }
        if (random() % 4 == 0 && AnswerFirstStart()) {
            return;
        }
        const unsigned action = random() % 100;
        if (action < 76) {
            Key(pick(kKeys));
        } else if (action < 82) {
            for (unsigned ticks = 1 + random() % 8; ticks > 0; --ticks) {
                Pass("time");
            }
        } else if (action < 85) {
            variable.ACCESS_LEVEL = pick(kAccessLevels);
            Pass("an access level");
        } else if (action < 87) {
            variable.UI_BRAND = pick(kBrands);
            Pass("a brand from the host");
        } else if (action < 89) {
            BrandOverTheBus(pick(kBrands));
        } else if (action < 92) {
            Configuration(static_cast<uint8_t>(random() % CONFIGURATION_COUNT));
        } else if (action < 95) {
            Language(static_cast<uint8_t>(random() % TEXT_LANGUAGE_COUNT));
        } else if (action < 98) {
            Key(pick(kOnOffKeys));
        } else {
            PowerCycle();
        }
    }

    // What a user does to get back to the main screen: restarts a halted controller with a
    // brand, switches it on, answers a first-start question, acknowledges an alarm and otherwise
    // presses Escape, with time for a message to close.
    bool ReturnToTheMainScreen()
    {
        for (int round = 0; round < kReturnRounds; ++round) {
            if (RestartHalted(1)) {
                continue;
            }
            const uint32_t top = DISPLAY_GetTopState();
            if (variable.HW_SYSTEM_ON == 0) {
                Key(KEYEVENT_ONOFF_RELEASE);
            } else if (top == DISPLAY_STATE_MAIN) {
                return true;
            } else if (top == DISPLAY_STATE_ALARM_POPUP) {
                Key(KEYEVENT_KNOB_RELEASE);
            } else if (!AnswerFirstStart()) {
                Key(KEYEVENT_ESCAPE_RELEASE);
            }
            for (int second = 0; second < 6; ++second) {
                Pass("a message closing");
            }
        }
        return false;
    }

    Watchdog watchdog{std::chrono::seconds(20)};
};

int StepsOfTheWalk()
{
    const char* asked = std::getenv("ORVO_RANDOM_WALK_STEPS");
    const int steps = asked != nullptr ? std::atoi(asked) : 0;
    return steps > 0 ? steps : kSteps;
}

TEST_P(RandomWalk, EndsNowhereAndAlwaysFindsTheMainScreenAgain)
{
    std::mt19937 random(GetParam());
    const int steps = StepsOfTheWalk();
    for (int step = 1; step <= steps; ++step) {
        Step(random);
        ASSERT_EQ(TakeReports(), std::vector<std::string>{}) << "step " << step;
        if (step % kStepsBetweenReturns == 0) {
            ASSERT_TRUE(ReturnToTheMainScreen())
                << "step " << step << ": display state " << DISPLAY_GetTopState() << ", menu "
                << MENUSYS_GetCurrentMenu() << ", brand " << +variable.UI_BRAND;
            ASSERT_EQ(TakeReports(), std::vector<std::string>{}) << "step " << step;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomWalk, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
