// The soak rows: the seeds of each configuration and what some found.
#include "soak_rows.h"

namespace {

constexpr const char* EXERCISE_STILL_WATER =
    "the exercise run stopped the heat carrier of a unit whose heater stood in for it: still water heated";

constexpr const char* LOOSE_WIRE =
    "a loose wire on a unit's sensor short-cycled the compressor: every break stopped it, the restart time let it "
    "start again";

constexpr const char* HOT_WATER_OFF =
    "with E21's hot water off nothing charged the accumulator that heats the house, and the room went cold";

constexpr const char* EXTRA_HOT_WATER_IN_THE_PEAK =
    "extra hot water asked during the weekly peak ended the request at its own lower stop, above the peak's "
    "restart: the request, the tank's heater and the compressor started and stopped every pass or two";

constexpr const char* HOT_WATER_WAITS_UNDER_ITS_STOP =
    "a charge stopped on the unit's hot gas, the switch to heating blocked: the hot-water state held while the "
    "tank's request waited for the stop's release, E21 stood, and the room went cold";

constexpr const char* BRINE_STAND_IN_JUDGED =
    "a collector sensor broke: its stand-in, the other collector sensor with the drop of a running compressor, "
    "missed the real drop at a start or a stop and raised the low-brine warning on a brine 1 K above it";

constexpr const char* CONDENSER_STAND_IN_JUDGED =
    "E21.T10, the air/water unit's condenser, broke: the low-condenser alert was raised on its stand-in, the "
    "unit's return water T9";

constexpr const char* HIGH_FLOW_HELD_BY_THE_ACCUMULATOR =
    "the accumulator's mixing valve overshot the curve's highest by 5 K and raised alert 80, which let go only at "
    "E21's start temperature: the valve held the flow at its setpoint, above it, and every unit stood in alarm for "
    "hours while the accumulator ran down";
constexpr const char* HOLIDAY_ENDED_BY_A_CLOCK_SET_BACK =
    "the user set the clock back an hour just after midnight on the holiday's first day: the controller took the "
    "holiday for over and heated the house to its everyday temperature while the user was away";

constexpr const char* FREEZE_GUARD_STARTED_UNITS_AS_BY_HAND =
    "the freeze guard ran in manual operation, which waives a unit's waits for the installer's hand: it started "
    "E21 again within its restart time, and once with E21's board without power";

constexpr const char* FREEZE_GUARD_ENDED_ON_THE_UNITS_WATER =
    "with the heating season off the freeze guard started E21 on a cold floor and ended within seconds, when the "
    "unit's own warm water passed the flow sensor: E21 started again each time the sensor cooled, seven times in "
    "two hours, on runs under two minutes";
constexpr const char* FREEZE_GUARD_ENDED_ON_THE_BOILERS_WATER =
    "with the heating season off and E21 under its outdoor stop the freeze guard started the external heat "
    "source and ended 2 s later, when the boiler's hot water passed the flow sensor: the boiler's relay closed "
    "for 2 s every ten minutes";
constexpr const char* FIRST_SEASON_DECISION_TAKEN_BY_THE_WEATHER =
    "with the heating season \"never\" the first decision after a power-up took the season from the cold "
    "weather for a second: the controller began heating and the external heat source's relay closed for 2 s at "
    "two of the power-ups";
constexpr const char* COLD_CONDENSER_RETRIED_EVERY_RESTART_TIME =
    "with the water a long outage left under the low-condenser limit, each acknowledged alarm let E21 start "
    "again at its restart time and stop on the same cold a minute later, six times an hour, and each start cut "
    "the external heat source before its mixing valve's delay had run: nothing warmed the house";
constexpr const char* HOT_WATER_BIT_KEPT_BY_A_DEFROST =
    "E24's hot water ended while it defrosted and it kept its hot-water bit: heating went to hot water and "
    "heating for it, hot water and heating went back to heating as nothing asked, and every turn ended at the "
    "evaluation cap";

constexpr const char* SCREED_DRYING_WITHOUT_A_SEASON =
    "screed drying with the heating season not yet decided after a power-up, or gone on a mild day, and the tank "
    "asking: the controller's state went from idle to hot water and back on every evaluation of the turn";
constexpr const char* SCREED_DRYING_CHARGED_THROUGH_THE_FLOOR =
    "screed drying with the tank asking: the modulated unit made hot water through the diverting valve that stood "
    "at heating for the program, heating the new floor and the house above its setpoint while the tank stayed cold";

constexpr const char* ACCUMULATOR_HEATED_BLIND =
    "screed drying allowed the additional heat, the accumulator's sensor was broken: on its stale value the "
    "contactors and the heater in the unit's flow heated the accumulator until its water boiled";

constexpr const char* CONTACTORS_KICKED_AT_A_POWER_UP =
    "screed drying let the additional heat regulate from its first pass: after each of two power-ups a minute "
    "apart its regulator took the whole error for one step, and the contactors closed at full power for a second";

constexpr SoakSettings EVERY_FAULT_WITHOUT_RESTART_TIME = {.no_restart_time = true,
    .loose_phase_monitor = true, .loose_board = true, .blinking_board = true, .blinking_compressor_board = true};

const SoakRow ROWS[] = {
    {0, 3, "a heater stage chattered on a signal hovering at its share"},
    {0, 33, EXERCISE_STILL_WATER},
    {0, 96, "a power cut left the heater stages closed with the heat carrier stopped: the unit's water boiled"},
    {0, 5, "a heater stage chattered; the compressor ran with a motor cut-out tripped"},
    {0, 17, "under the external compressor block the heater did not take over alone and the room went cold"},
    {1, 1},
    {1, 13, EXERCISE_STILL_WATER},
    {1, 19, "alert 80 was raised on a unit's T8 standing in for the broken flow sensor while the unit stood still",
     24 * 3600},
    {2, 1},
    {2, 2},
    {2, 13, "under the outdoor stop the missing units did not count as blocked: the heater did not take over alone and "
            "the room went cold"},
    {3, 1},
    {3, 2},
    {3, 7, "the heating request fell between the accumulator's charges: E21's compressor closed for a second"},
    {4, 1},
    {4, 19, EXERCISE_STILL_WATER},
    {5, 1},
    {5, 2},
    {6, 1},
    {6, 35, EXERCISE_STILL_WATER},
    {6, 3, "a loose wire on the flow sensor let the unit's charge water stand in for the mixed flow: the mixing valve "
           "ratcheted open, the flow stood far above its setpoint and the room warmed",
     24 * 3600},
    {7, 1},
    {7, 2},
    {8, 1},
    {8, 2},
    {9, 1},
    {9, 2},
    {10, 1},
    {10, 2},
    {10, 40, "a unit held in alarm by a loose wire on its T11 started for a few seconds each time the sensor's "
             "short-circuit and failure alerts swapped"},
    {4, 5003, LOOSE_WIRE, 24 * 3600},
    {3, 5002, LOOSE_WIRE, 24 * 3600},
    {5, 126, "the configuration list left open after the plant was made again switched alert detection off: E21 ran "
             "with its motor cut-out tripped"},
    {0, 97, "alert 80 was raised on E21's T8 standing in for the broken flow sensor as the unit's first heating run "
            "after extra hot water pushed the charge's water out",
     24 * 3600},
    {6, 18, "under the outdoor stop the contactors took the regulator's signal, 0 while additional heat heats alone, "
            "and the room went cold",
     24 * 3600},
    {5, 78, "the exercise run's hot flow raised alert 80 on the flow sensor's stand-in while a loose wire broke it",
     24 * 3600},
    {0, 123, "the heater's idle regulator wound up on the flow error: each loose-wire alarm closed two stages for a second "
             "before alarm mode's low setpoint opened them",
     24 * 3600},
    {6, 370, "the mixing valve went on driving on its regulator's signal while the flow sensor read broken through a "
             "mains cut and an external compressor block: the flow stood far above the curve",
     24 * 3600},
    {8, 95, "two loose brine wires stopped the unit at every overlap: 50-s runs every 11 minutes", 24 * 3600},
    {6, 147, "a block of a few seconds made additional heat take over alone and let go: a contactor closed for a second",
     24 * 3600},
    {5, 80, "a unit started on its tripped phase monitor as a utility block ended", 24 * 3600},
    {5, 148, "a clock set onto the last store's minute and hour in the next month skipped the month's roll", 24 * 3600},
    // The outdoor sensor on a loose wire.
    {0, 145, "the outdoor sensor shorted 17 s a minute at -25 degrees: its stand-in and the air took turns, the curve "
             "swung 4.4 K every minute and the heater's last stage closed for a second",
     24 * 3600},
    // Seeds whose day of faults shows a mend that the rows above leave to a later one.
    {3, 78, "the mixing valve's regulator ran on the accumulator's water standing in for the loose flow sensor and asked "
            "for 0: the valve closed while its count stood, then stayed nearly closed with the count at fully open, "
            "and the room went cold",
     24 * 3600},
    {2, 30, "a unit the plant lacks, not counted as blocked, kept additional heat from taking over alone under the "
            "outdoor stop: the room went cold",
     24 * 3600},
    // A unit's T8 and T9 broken together.
    {3, 71, "E21's T8 and T9 broke together and each stood in for the other on stale values: the unit's heater "
            "boiled its water",
     24 * 3600},
    {2, 40, "two loose heat-carrier wires stopped the unit at every overlap of their breaks: 33-s runs", 24 * 3600},
    // The tank's immersion heater.
    {2, 383, "the immersion heater ran on the tank sensor's last reading while a loose wire held the sensor broken: the "
             "tank's water boiled and the sensor, reading out of range, was never let go",
     24 * 3600},
    // The tank's immersion heater after a hot tap left running.
    {2, 376, "with the unit stopped by its broken T6, the immersion heater was heating a tank a hot tap had drained when "
             "the tank's sensor was cut off: it ran four hours on the sensor's last reading and the tank's water boiled",
     24 * 3600},
    // A heater board's signal outliving the limited signal.
    {1, 1091, "E21's T8 stood in from T9 with the heater's rise: the limitation fell to nothing every few seconds "
              "and stopped the pump while the board still heated on the signal of the pass before",
     24 * 3600},
    // The flow sensor's stand-in at the first moment of a break, before the sensor's alert is raised.
    {4, 208, "a loose wire on the flow sensor while the unit charged hot water: a break's first second judged the "
             "unit's T8 at the tank's temperature and raised alert 80",
     24 * 3600},
    // A held sensor's hour against the user setting the clock.
    {8, 1150, "the clock set on into the next month let the outdoor sensor on a loose wire go soon after its "
              "alert was acknowledged: held again at its next breaks with a new alert, it stayed held until the next "
              "visit, hours past its hour, and E22 ran under the outdoor stop on its stand-in",
     24 * 3600},
    // A broken T8's stand-in at a unit's start.
    {6, 1141, "E21 started again with its T8 cut off and water at 64 degrees standing in it: T9 plus the "
              "compressor's rise latched the high flow two seconds into the run",
     24 * 3600},
    // A motor cut-out's alarm handed over to the high-pressure switch's in front of it.
    {6, 1309, "the high-pressure switch opened in front of E21's tripped fan cut-out: the acknowledged cut-out alert "
              "ended at once and E21 started for the seconds before the switch's own alert rose",
     24 * 3600},
    // A broken flow sensor's stand-in left behind by a unit whose T8 and T9 broke together.
    {3, 10961, "with E11.T1 short-circuited and E21.T8 cut off, E21.T9 broke too: no unit's T8 was left to stand "
               "in for the flow, which kept the last stand-in's value, and alert 80 was raised on it",
     24 * 3600},
    // Additional heat taking over alone for a plant of one unit, away from any drained tank.
    {2, 104, "under two outdoor stops the missing units did not count as blocked: additional heat did not take over "
             "alone and the room went cold",
     24 * 3600},
    // The fixed-temperature plant's valve standing on a broken flow sensor while the accumulator heats on.
    {6, 735, "with E11.T1 cut off under the outdoor stop the valve stood open while additional heat alone heated "
             "the accumulator: the floor's flow rose to 51.5 against the curve's highest 45.0",
     48 * 3600},
    // A held sensor against the configuration made again.
    {0, 712, "the configuration made again under E21.T8 shorted counted the loose E21.T9's breaks anew: each of "
             "its next two breaks stopped the heater as its ramp closed E73.E1, which opened again within 2 s",
     48 * 3600},
    // The contactor stages of a fixed-temperature plant joining a long charge of its accumulator.
    {6, 893, "a loose wire on the accumulator's sensor drained it while E21 stood: E21 charged it again alone "
             "for hours, the contactor stages never joined the charge and the room stayed cold long after the "
             "faults",
     24 * 3600},
    // A unit's defrost while it is asked for hot water beside another unit's heating.
    {10, 804, "E21 defrosted under extra hot water beside the other units' heating: its hot-water bit came and "
              "went on every pass, and as the defrost ended its valve went to the tank, back and to the tank again "
              "within 3 s, the tank's heater closing for 1 s between",
     48 * 3600},
    // The flow sensor on a loose wire against the power regulated on it.
    {0, 42044, "E11.T1 cut off 14 s of every minute while the heater heated alone under the external compressor "
               "block and E21.T8 was on a loose wire too: at each break the flow's stand-in took the reading's "
               "place, the heater's power jumped across E73.E3's share and the stage closed for 3 s",
     24 * 3600},
    // The mixing valve's motor told to stand when the mains go off seconds after they came back.
    {3, 1031, "the mains went off again seconds after they came back, with the valve's motor opening the valve: "
              "the bus did not carry the stop to the base board and the motor ran on for 40 s",
     24 * 3600},
    // The flow sensor's stand-in at the first moment of a cut-off, before the sensor's alert is raised.
    {4, 2286, "E11.T1 cut off while E21 charged hot water under extra hot water: the cut-off's first second judged "
              "E21's T8 at the tank's temperature and raised alert 80",
     24 * 3600},
    // The exercise run's hot flow against the high-flow alert, as a loose wire begins on the flow sensor.
    {2, 8853, "the exercise run opened the mixing valve to the boiler's water and the flow reached 50 degrees as a "
              "loose wire on the flow sensor began: alert 80 was raised between its first breaks",
     24 * 3600},
    // The mixing valve's regulator against the flow sensor's stand-in through a long break.
    {3, 5303, "the flow sensor held broken on a loose wire and then cut off for almost seven hours: the mixing "
              "valve's regulator ran on E21's charge water standing in for it, shut the valve and the room fell "
              "to 18.3",
     24 * 3600},
    // The heater's hot water against the turn in which the tank's sensor breaks.
    {0, 249, "E41.T3 cut off 20 s of every minute while the heater ramped for the week program's extra hot water "
             "during E21's restart time: at two breaks the ramp stepped onto E73.E1 in the turn the sensor broke, "
             "on the request the hot-water task had not yet dropped, and the stage opened a second later",
     24 * 3600},
    // The mixing valve's record of the last whole flow reading against a broken accumulator sensor.
    {6, 1409, "E11.T1 broke while the accumulator's sensor, cut off, kept a reading 25 K above the water: the valve "
              "stood fully open on that stale reading and the floor's flow followed the accumulator, heated by "
              "additional heat alone, to 53.7 against the curve's highest 45.0",
     24 * 3600},
    // The heat carrier after a heater's hot-water turn, against the hot water standing in the unit.
    {1, 891, "under extra hot water additional heat made the hot water in turns through E21's heater while the "
             "compressor stood, and the heat carrier stopped with the heater: each next start for heating pushed "
             "the hot water standing in the unit past the flow's stop temperature, and the compressor stopped "
             "within 18 to 48 s",
     48 * 3600},
    // A heater's ramp between the breaks of a loose wire on the heat carrier's last sensor.
    {0, 2418, "E21.T9, held broken on a loose wire, stood in from E21.T8 when T8 came loose too (shorted 19 s of "
              "every minute): at each of T8's first two breaks nothing measured the unit's water, and the heater, "
              "ramping for hot water since the break before, had just closed E73.E1, which opened after 2 to 3 s",
     24 * 3600},
    // A heater's ramp between the breaks of a loose wire on the tank's sensor.
    {0, 2633, "E41.T3 shorted 20 s of every minute and, a quarter of an hour on, a mains cut: the power-up forgot "
              "the breaks counted, and at the sensor's next two breaks the heater, ramping for the week program's "
              "extra hot water since the break before, had just closed E73.E1, which opened after 1 to 2 s",
     24 * 3600},
    // The mixing valve on a flow sensor held broken by a loose wire, after alarm mode's low flow.
    {3, 1124, "alarm mode held the flow at 20.0 and shut the mixing valve; E11.T1 came loose and was held broken "
              "as alarm mode's low flow ended: the valve stood shut where the last whole reading left it, though the "
              "sensor read whole between the breaks, and the room fell from 20.0 to 18.2",
     48 * 3600},
    // A board's output slot shifted by another board's one-pass absence, against the mixing valve's relays.
    {6, 1974, "three boards counted absent for one pass as alarm mode's low flow ended: the close relay's change "
              "to off met a shifted slot that held off already and was not sent, the valve's motor opened against "
              "it for five minutes, the count ran to fully open with the valve shut, and the room fell to 17.0",
     24 * 3600},
    // A board's output slot shifted by boards coming and going, against the mixing valve's relays.
    {6, 341, "after the configuration was made again with its list left open, the mixing valve's close relay went "
             "off onto a shifted slot that held off already and was not sent: the valve's motor opened against "
             "it, and the room fell to 18.1 from 16:33",
     24 * 3600},
    // The mixing valve's count against the exercise run, which drives the valve itself.
    {3, 72, "the exercise run at 3:00 closed the mixing valve from 17 % while its count stood: after it the "
            "valve was counted 17 % further open than it stood, until the start-up begun anew at 8:52",
     24 * 3600},
    // The midnight closing run against the user's clock.
    {5, 588, "the clock set on to 00:59 at 4:32 started the mixing valve's midnight closing run, which the hour "
             "01 cut short after seconds: its count read closed with the valve 15 % open until 6:48",
     24 * 3600},
    // The exercise run's hot flow against the high-flow alert, as the run ends.
    {6, 706, "the exercise run at 23:00 opened the mixing valve to the accumulator and the flow reached 54 degrees: "
             "the water still in the pipes as it ended raised alert 80, alarm mode held the flow at 20.0 until the "
             "user acknowledged, and the alert stayed an hour after",
     24 * 3600},
    // The same, as a run begun late in its hour ends in the next.
    {6, 3113, "the exercise run set to 23:00 began at 23:52 and ended at 0:04, past its hour: the accumulator's "
              "water still in the pipes raised alert 80 at once, alarm mode held the flow at 20.0 until the user "
              "acknowledged, and the alert stayed until 26:01",
     24 * 3600},
    // Seeds whose day of faults shows a fixed-temperature plant's mends once its accumulator is charged
    // without its sensor.
    {3, 1920, "the accumulator's sensor cut off, and then the flow sensor: as the accumulator heated, the mixing "
              "valve stood where it was instead of closing, and the floor's flow reached 55.3 against the curve's "
              "highest 45.0",
     24 * 3600},
    {6, 1766, "E21's charge of the accumulator not counted as running for heating: alert 63 was raised at 8:23 on "
              "E21.T8's stand-in as the sensor shorted",
     24 * 3600},
    // A fixed-temperature plant's accumulator charges against a broken accumulator sensor.
    {6, 3071, "E41.T3 came loose and was held broken while additional heat alone charged the accumulator for "
              "E21 in alarm: every charge ended, the heat alone and then E21, free again, stood for four hours, "
              "the accumulator cooled from 52.6 to 21.6 and the room fell to 17.75 at -8 outdoors",
     72 * 3600},
    // The same stand-in against a loose wire on the flow sensor.
    {3, 69, "E41.T3 held broken after its loose wire, and E11.T1 loose 8 s of every minute: the accumulator's "
            "stand-in charge started at each contact and ended at the next break, E21 started 7 times in 2 h on "
            "runs of 23 s",
     48 * 3600},
    // The fixed-temperature contactors against a regulator that the first step's heat turns back.
    {6, 3408, "additional heat regulating on the accumulator's sensor, E11.T1 cut off: the first contactor closed "
              "as the signal reached 33 %, the accumulator's reading rose at once and turned the signal back under "
              "it, and Do10 closed for 1 s at 50:21 and for 2 s at 50:39",
     72 * 3600},
    // The modulated plant's heater taking over alone for its blocked unit.
    {0, 4, "under the outdoor stop and the external compressor block the heater did not take over alone and the "
           "room went cold",
     24 * 3600},
    // A board without power against the heater, the valve and the contactors beside what it carries.
    {1, 4, "the base board without power for three hours stopped E21's pump: the heater in E21's flow, on a board "
           "of its own, went on heating the still water, its thermostat cutting it at 95 degrees",
     24 * 3600},
    {6, 31357, "the heating system's board without power for 26 minutes: the mixing valve's count followed the "
               "closing the controller would have sent meanwhile, and read the valve 7 % open while it stood 26 % "
               "open for almost five hours",
     24 * 3600},
    {3, 15, "the base board without power for three hours held the mixing valve's relays: the controller counted "
            "the valve to fully open while it stood half open, and kept that count five hours after the board "
            "came back",
     24 * 3600},
    {6, 89, "E21's heater board without power under the outdoor stop: additional heat alone charged the "
            "accumulator on its contactors, the charge waited for E21's flow, which no heater warmed, to reach "
            "its stop, and the accumulator's water boiled",
     24 * 3600},
    {6, 910, "E21's compressor board without power while E21.T8 was cut off: T8 stood in from the silent board's "
             "T9, and the heater in E21's flow warmed its charge of the accumulator on that stale reading until "
             "the unit's water reached the heater's thermostat",
     24 * 3600},
    {10, 327, "the mains cut while the heat board of E23 and E24 had no power: the controller, not having heard "
              "the board since the power-up, ran E23 on its stopped pump, the hot gas reached 108 degrees and "
              "the working area's hot-gas block held both units until the day would warm: the room stayed cold",
     24 * 3600},
    {5, 1038, "E21's compressor board without power, the mains cut meanwhile, and the outdoor sensor held broken "
              "on a loose wire: with no outdoor reading and no E21.T12 to stand in for it, E21's pump stood in the "
              "cold and the water in the unit cooled to freezing, reading as a broken E21.T8",
     24 * 3600},
    // Another brand's factory settings: a lower heating curve.
    {0, 98, "the mains cut while the modulated unit's board had no power: its silent inputs read as the table's "
            "defaults, a flow of 84.7 degrees raised alert 80, and with the flow held near its setpoint of 27 the "
            "alert stayed up for hours after the board came back",
     24 * 3600, {.brand = BRAND_QZO}},
    // The user's block of additional heat, which extra hot water overrides.
    {0, 72, "extra hot water let the heater through the user's block of additional heat, but the diverting valve "
            "left the tank to the compressor's own request: the heater warmed the floor, not the tank",
     SOAK_ROW_FAULT_SECONDS, {.additional_heat_blocked = true}},
    {4, 43, "the week program's extra hot water let the heater in the unit's flow through the user's block of "
            "additional heat, the diverting valve stood at heating and the room warmed a kelvin",
     SOAK_ROW_FAULT_SECONDS, {.additional_heat_blocked = true}},
    // The user's hot-water week program, hot water only at night.
    {3, 11, "the week program blocked hot water by day, and with it the charge of the accumulator that heats the "
            "house: the accumulator cooled to 11 degrees and the room to 15.0",
     24 * 3600, {.hot_water_at_night = true}},
    {6, 25, "the week program blocked hot water by day, and with it the charge of the accumulator that heats the "
            "house: the accumulator cooled to 11 degrees and the room to 16.1",
     24 * 3600, {.hot_water_at_night = true}},
    // E21's hot water switched off.
    {3, 3, HOT_WATER_OFF, SOAK_ROW_FAULT_SECONDS, {.hot_water_off = true}},
    {6, 4, HOT_WATER_OFF, SOAK_ROW_FAULT_SECONDS, {.hot_water_off = true}},
    // No restart time: nothing holds a stopped unit after a power-up or a start-up.
    {0, 21, "the modulated unit started at the power-up with its motor cut-out tripped, before the cut-out's "
            "alert could rise",
     SOAK_ROW_FAULT_SECONDS, {.no_restart_time = true}},
    {2, 9, "E21 started once the start-up was completed again with its motor cut-out tripped, before the "
           "cut-out's alert could rise",
     SOAK_ROW_FAULT_SECONDS, {.no_restart_time = true}},
    {4, 12, "E21's board came back after a power-up it had missed, and E21 started on its low-pressure switch's "
            "table default before the board's frame brought the switch, tripped",
     SOAK_ROW_FAULT_SECONDS, {.no_restart_time = true}},
    {10, 13, "E21's board without power: the controller switched E21 on for a second every three minutes, "
             "the board it let go of being counted absent only at the next pass",
     SOAK_ROW_FAULT_SECONDS, {.no_restart_time = true}},
    {9, 4029, "after a mains cut E22 waited to join E21's hot water for the weekly extra hot water; E21's heating "
              "request came as the wait ended and the turn withdrew E22's hot water, but E22's compressor closed "
              "for a second on the mode the turn had not yet written",
     24 * 3600, {.no_restart_time = true}},
    // The user's extra hot water to 50 degrees, below the weekly peak's restart 5 K under its 65.
    {1, 7, EXTRA_HOT_WATER_IN_THE_PEAK, 24 * 3600, {.low_extra_hot_water_stop = true}},
    {2, 28, EXTRA_HOT_WATER_IN_THE_PEAK, SOAK_ROW_FAULT_SECONDS, {.low_extra_hot_water_stop = true}},
    {5, 4, EXTRA_HOT_WATER_IN_THE_PEAK, 24 * 3600, {.low_extra_hot_water_stop = true}},
    // The user's hot water at comfort: a charge ends with T9 near T8's maximum.
    {3, 17, "E21.T8 broke near the end of a comfort charge: its stand-in, T9 plus the rise the controller assumes, "
            "stood above T8's maximum, latched the high flow and stopped the compressor",
     24 * 3600, {.comfort_hot_water = true}},
    // No block time of the heating request: a unit's request may end the moment it began.
    {8, 39, "E21 turned from a charge to heating and stopped at once: the broken flow sensor's stand-in, E21's "
            "charge water, was judged as E22's, the unit that would have stood in by then, and raised the high flow",
     24 * 3600, {.no_request_block_time = true}},
    // The installer's high-temperature block of the heat carriers at 65 degrees, which hot-water
    // charges and extra hot water pass.
    {9, 3, "extra hot water took the unit's water past the block and its pump stopped while the heater in the "
           "unit's flow went on heating, for a minute",
     24 * 3600, {.low_heat_carrier_block = true}},
    {1, 2, "after a charge the block held the pump stopped on the unit's trapped water, which never cooled enough to "
           "lift it: E21 started on it seven times in two hours, five of its runs under two minutes, and the house went "
           "unheated",
     24 * 3600, {.low_heat_carrier_block = true}},
    {4, 4, "extra hot water took the air/water unit's water past the block and its pump stopped under the heater "
           "in its flow",
     24 * 3600, {.low_heat_carrier_block = true}},
    {0, 2, "the block held the modulated unit's pump stopped on its trapped water while the compressor started "
           "seven times in two hours, six of its runs under two minutes",
     24 * 3600, {.low_heat_carrier_block = true}},
    // The installer's hot-gas stop at 90 degrees, within the units' hot gas in a hot-water charge.
    {4, 32, HOT_WATER_WAITS_UNDER_ITS_STOP, SOAK_ROW_FAULT_SECONDS, {.hot_gas_stop_in_reach = true}},
    {5, 13, HOT_WATER_WAITS_UNDER_ITS_STOP, SOAK_ROW_FAULT_SECONDS, {.hot_gas_stop_in_reach = true}},
    {4, 59, "under the external compressor block the additional heat made E21's hot water at its full signal while "
            "E21's hot-gas stop held the valve on heating: the tank's heat went into the house, and the room stood "
            "1.8 K above its setpoint",
     24 * 3600, {.hot_gas_stop_in_reach = true}},
    {8, 9, "with one unit left, E21's hot water asked under its hot-gas stop and the switch to heating blocked: idle "
           "started heating, heating started hot water, hot water went idle, and every turn ended at the evaluation "
           "cap",
     SOAK_ROW_FAULT_SECONDS, {.hot_gas_stop_in_reach = true}},
    // The installer's low-brine warning of T10 at 1.0 degrees, 1 K under the plant's brine.
    {0, 12, BRINE_STAND_IN_JUDGED, SOAK_ROW_FAULT_SECONDS, {.brine_warning_in_reach = true}},
    {1, 10, BRINE_STAND_IN_JUDGED, SOAK_ROW_FAULT_SECONDS, {.brine_warning_in_reach = true}},
    {7, 24, BRINE_STAND_IN_JUDGED, SOAK_ROW_FAULT_SECONDS, {.brine_warning_in_reach = true}},
    // The installer's low-condenser limit of the air/water units at 20.0 degrees.
    {5, 37, CONDENSER_STAND_IN_JUDGED, SOAK_ROW_FAULT_SECONDS, {.condenser_limit_in_reach = true}},
    {5, 35, CONDENSER_STAND_IN_JUDGED, SOAK_ROW_FAULT_SECONDS, {.condenser_limit_in_reach = true}},
    {5, 301, COLD_CONDENSER_RETRIED_EVERY_RESTART_TIME, 24 * 3600, {.condenser_limit_in_reach = true}},
    {5, 306, COLD_CONDENSER_RETRIED_EVERY_RESTART_TIME, 24 * 3600, {.condenser_limit_in_reach = true}},
    // The installer's highest flow of the heating curve at 35.0 degrees, as for a floor.
    {3, 99, HIGH_FLOW_HELD_BY_THE_ACCUMULATOR, SOAK_ROW_FAULT_SECONDS, {.flow_limit_in_reach = true}},
    {3, 140, HIGH_FLOW_HELD_BY_THE_ACCUMULATOR, SOAK_ROW_FAULT_SECONDS, {.flow_limit_in_reach = true}},
    // The user away on holiday.
    {2, 11, HOLIDAY_ENDED_BY_A_CLOCK_SET_BACK, SOAK_ROW_FAULT_SECONDS, {.away_on_holiday = true}},
    {10, 21, HOLIDAY_ENDED_BY_A_CLOCK_SET_BACK, SOAK_ROW_FAULT_SECONDS, {.away_on_holiday = true}},
    // Screed drying on a mild day.
    {0, 6, SCREED_DRYING_CHARGED_THROUGH_THE_FLOOR, SOAK_ROW_FAULT_SECONDS, {.screed_drying = true}},
    {1, 5, SCREED_DRYING_WITHOUT_A_SEASON, SOAK_ROW_FAULT_SECONDS, {.screed_drying = true}},
    {4, 5, SCREED_DRYING_WITHOUT_A_SEASON, SOAK_ROW_FAULT_SECONDS, {.screed_drying = true}},
    {3, 414, ACCUMULATOR_HEATED_BLIND, SOAK_ROW_FAULT_SECONDS, {.screed_drying = true}},
    {6, 1043, ACCUMULATOR_HEATED_BLIND, SOAK_ROW_FAULT_SECONDS, {.screed_drying = true}},
    {3, 55, CONTACTORS_KICKED_AT_A_POWER_UP, 24 * 3600, {.screed_drying = true}},
    {6, 63, CONTACTORS_KICKED_AT_A_POWER_UP, 24 * 3600, {.screed_drying = true}},
    // The user's heating season off and the installer's freeze guard from 20 to 30 degrees.
    {0, 8, FREEZE_GUARD_ENDED_ON_THE_UNITS_WATER, SOAK_ROW_FAULT_SECONDS, {.freeze_guard_in_reach = true}},
    {1, 8, FREEZE_GUARD_ENDED_ON_THE_UNITS_WATER, SOAK_ROW_FAULT_SECONDS, {.freeze_guard_in_reach = true}},
    {2, 3, FREEZE_GUARD_ENDED_ON_THE_UNITS_WATER, SOAK_ROW_FAULT_SECONDS, {.freeze_guard_in_reach = true}},
    {4, 7, FREEZE_GUARD_ENDED_ON_THE_UNITS_WATER, SOAK_ROW_FAULT_SECONDS, {.freeze_guard_in_reach = true}},
    {5, 3, FREEZE_GUARD_ENDED_ON_THE_UNITS_WATER, SOAK_ROW_FAULT_SECONDS, {.freeze_guard_in_reach = true}},
    {8, 203, FREEZE_GUARD_ENDED_ON_THE_BOILERS_WATER, 24 * 3600, {.freeze_guard_in_reach = true}},
    {10, 202, FREEZE_GUARD_ENDED_ON_THE_BOILERS_WATER, 24 * 3600, {.freeze_guard_in_reach = true}},
    {5, 311, FIRST_SEASON_DECISION_TAKEN_BY_THE_WEATHER, 24 * 3600, {.freeze_guard_in_reach = true}},
    {4, 55, FREEZE_GUARD_STARTED_UNITS_AS_BY_HAND, SOAK_ROW_FAULT_SECONDS, {.freeze_guard_in_reach = true}},
    {9, 83, FREEZE_GUARD_STARTED_UNITS_AS_BY_HAND, SOAK_ROW_FAULT_SECONDS, {.freeze_guard_in_reach = true}},
    {9, 120, HOT_WATER_BIT_KEPT_BY_A_DEFROST, SOAK_ROW_FAULT_SECONDS, {.freeze_guard_in_reach = true}},
    {10, 131, HOT_WATER_BIT_KEPT_BY_A_DEFROST, SOAK_ROW_FAULT_SECONDS, {.freeze_guard_in_reach = true}},
    {0, 114, "the freeze guard started the modulated unit during the exercise run, which held its pump stopped for "
             "another pump's step: the compressor ran for 55 s without flow",
     SOAK_ROW_FAULT_SECONDS, {.freeze_guard_in_reach = true}},
    // A unit's phase monitor on a loose wire.
    {4, 6, "E21's phase monitor tripped 9 s of every 2 minutes, and E21 started again after each trip: seven "
           "starts in two hours, all seven runs under two minutes",
     SOAK_ROW_FAULT_SECONDS, {.loose_phase_monitor = true}},
    {10, 7, "E23's phase monitor tripped 8 s of every 15 minutes: E23 started again after each trip, and each "
            "trip stopped E22 too, seven starts in two hours",
     SOAK_ROW_FAULT_SECONDS, {.loose_phase_monitor = true}},
    // A base board on a loose connection.
    {4, 2, "the heating system's board dropped out 43 s of every 4 minutes: each drop-out put E21 in alarm, and it "
           "started again after every one once its restart time was over",
     SOAK_ROW_FAULT_SECONDS, {.loose_board = true}},
    {4, 11, "E21's compressor board dropped out 26 s of every 11 minutes: E21 started again after each drop-out, "
            "seven starts in two hours, all seven runs under two minutes",
     SOAK_ROW_FAULT_SECONDS, {.loose_board = true}},
    {1, 3, "E21's board dropped out 18 s of every 13 minutes: E21 started again between the drop-outs",
     SOAK_ROW_FAULT_SECONDS, {.loose_board = true}},
    {0, 11, "the inverter board dropped out 19 s of every 11 minutes: the modulated unit started again between "
            "the drop-outs, seven starts in two hours",
     SOAK_ROW_FAULT_SECONDS, {.loose_board = true}},
    {8, 10, "the first unit's board dropped out 38 s of every 2 minutes: E22 started seven times in two hours, on "
            "runs under two minutes",
     SOAK_ROW_FAULT_SECONDS, {.loose_board = true}},
    {10, 9, "the first heating-system board dropped out 33 s of every 9 minutes: E21 ran on between the drop-outs",
     SOAK_ROW_FAULT_SECONDS, {.loose_board = true}},
    {7, 244, "E21's board without power while E23's dropped out every two minutes: each start of E23's board "
             "announced itself as E21's, E21's board looked present for ten seconds, and the heater in E21's flow "
             "came on with E21's pump without power",
     SOAK_ROW_FAULT_SECONDS, {.loose_board = true}},
    {9, 1183, "the start-up and the configuration made again three times within an hour: each time the heating "
              "system's board of the air/water plants, which configuration 9 has not, counted as dropped out, and "
              "from the third E21 was held in alarm for good, its water counted as measured on a loose board: the "
              "room stayed cold",
     24 * 3600},
    {6, 1259, "E21's heater board without power when the configuration was set to \"None\": it missed the opened "
              "outputs of the stop, came back while the controller sent nothing, and heated on its last power "
              "request for minutes with E21's pump stopped",
     24 * 3600},
    // A board whose power blips, within its presence time-out.
    {4, 3, "the heating system's board lost its power 5 s of every 10 minutes, never counted absent: after each "
           "start it announced, E21's pump stood until the outputs' rotation came to it, under the heater in E21's "
           "flow",
     SOAK_ROW_FAULT_SECONDS, {.blinking_board = true}},
    {6, 2, "the heating system's board lost its power 3 s of every 3 minutes: E21's pump stood after each start of "
           "the board, under E21's compressor and the heater in its flow",
     SOAK_ROW_FAULT_SECONDS, {.blinking_board = true}},
    {9, 4, "the second heating-system board lost its power 1 s of every 2 minutes: a compressor ran on for minutes "
           "without flow after each start of the board, its unit's pump stopped",
     SOAK_ROW_FAULT_SECONDS, {.blinking_board = true}},
    {10, 3, "the first heating-system board lost its power 4 s of every 8 minutes: its unit's pump stood after each "
            "start of the board while the compressor ran",
     SOAK_ROW_FAULT_SECONDS, {.blinking_board = true}},
    // A compressor's board whose power blips, within its presence time-out.
    {1, 6, "E21's board lost its power 3 s of every 5 minutes, never counted absent: the controller closed the "
           "compressor's relay again as soon as the board announced its start, 4 s after it had dropped, and ran "
           "it on through every start",
     SOAK_ROW_FAULT_SECONDS, {.blinking_compressor_board = true}},
    {4, 8, "E21's compressor board lost its power 3 s of every 15 minutes: the compressor started again 4 s after "
           "each drop, for hours",
     SOAK_ROW_FAULT_SECONDS, {.blinking_compressor_board = true}},
    {5, 5, "E21's compressor board lost its power 2 s of every 8 minutes, the shortest blip told from a board's "
           "pause: the compressor started again 3 s after each drop",
     SOAK_ROW_FAULT_SECONDS, {.blinking_compressor_board = true}},
    {9, 7, "E22's board of three lost its power 2 s of every 6 minutes: E22 started again 3 s after each drop, "
           "the other units' boards heard throughout",
     SOAK_ROW_FAULT_SECONDS, {.blinking_compressor_board = true}},
    {10, 8, "E22's board of four lost its power 4 s of every 4 minutes: E22 started again 5 s after each drop, "
            "fifteen times an hour",
     SOAK_ROW_FAULT_SECONDS, {.blinking_compressor_board = true}},
    {0, 1, "the inverter board lost its power 3 s of every 5 minutes and started again unannounced: the "
           "compressor started again seconds after each drop as the outputs' rotation brought its run command "
           "back, and ran with its pump stopped until the rotation brought the pump",
     SOAK_ROW_FAULT_SECONDS, {.blinking_compressor_board = true}},
    {0, 7, "the inverter board lost its power 5 s of every 2 minutes: E21 ran on through every start of the board, "
           "never held",
     SOAK_ROW_FAULT_SECONDS, {.blinking_compressor_board = true}},
    // Every fault at once, without restart time.
    {1, 9143, "E21's pump, switched on a fraction of a second before its board's power blipped, dropped with the "
              "board: a loss of power, not a pulse of the controller's",
     24 * 3600, EVERY_FAULT_WITHOUT_RESTART_TIME},
    {3, 9129, "a contactor stage closed a second before its board's power blipped and opened with the board: a "
              "loss of power, not a chatter of the controller's",
     24 * 3600, EVERY_FAULT_WITHOUT_RESTART_TIME},
};

}  // namespace

std::span<const SoakRow> SOAK_Rows() { return ROWS; }
