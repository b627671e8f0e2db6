#include "app/windows/measure/MeasureWindowToolTips.h"

#include "app/controls/ToolTips.h"

#include <QString>

namespace zelmora {
namespace MeasureWindowToolTips {

namespace {

using ToolTips::Tip;

constexpr Tip kTips[] = {
    {"cboOutput", "The sound output the receiver or amplifier is connected to; the test noise "
                  "plays there. The list follows devices as they are plugged in or removed."},
    {"cboLayout", "How many speakers the output carries: Stereo, 5.1 or 7.1. The table below "
                  "shows which output position each channel plays on."},
    {"tblMapping", "Which output position plays each channel; change a row when your wiring "
                   "differs (FL front left, FC centre, RL/RR rear, SL/SR side)."},
    {"cboInput", "The measurement microphone: a USB microphone, or the sound input it is "
                 "plugged into."},
    {"txtCalibration", "The calibration file your microphone's maker gave for its serial number "
                       "(lines of frequency and dB); its curve is taken off every reading. "
                       "Leave empty for none."},
    {"cmdBrowseCalibration", "Chooses the microphone's calibration file."},
    {"txtNominalDbfsAt94",
     "For a calibration file with a Sens Factor line: what the microphone model reads, in dBFS, "
     "at 94 dB SPL, from its data sheet for the input gain the file names, e.g. -36. The file's "
     "Sens Factor is added to it to fill the dBFS at 94 dB."},
    {"txtFullScaleDbv",
     "For a calibration file that gives the microphone's sensitivity in dBV: the level in dBV "
     "that reads 0 dBFS on your input (its full scale), from the interface's data sheet, e.g. "
     "4. It is taken from the sensitivity to fill the dBFS at 94 dB."},
    {"txtDbfsAt94", "What the microphone reads, in dBFS, at 94 dB SPL, e.g. -40.5: from the "
                    "microphone's data sheet, measured with Calibrate…, or filled from the "
                    "calibration file's sensitivity line. What you type or calibrate is kept; "
                    "clear the field to take the file's figure again."},
    {"cmdCalibrate", "Hold a 94 dB acoustic calibrator on the microphone, switch it on, then "
                     "click: 5 seconds are read and the dBFS at 94 dB is filled in."},
    {"cmdBackground", "Reads the quiet room for 5 seconds, with no sound playing; a speaker's "
                      "reading less than 10 dB above it is flagged."},
    {"lstChannels", "The channels in use, each with its near-field and listening-spot reading; "
                    "select the one to measure."},
    {"txtLevel", "The test noise's level in dBFS, -20 at most (the default); lower it for a "
                 "loud amplifier. The noise never plays above it."},
    {"cmdMeasure", "Plays the 500 Hz to 2 kHz test noise on the selected channel, rising over a "
                   "second, and reads the microphone for 3 seconds once it has settled."},
    {"cmdStop", "Silences the test noise at once and drops the reading (Esc does the same)."},
    {"cmdAccept", "Writes the reading, to one decimal, into the advanced window's field for the "
                  "selected channel; Undo takes it back."},
    {"cboWeighting", "The meter's frequency weighting: A follows the ear at low levels, C is "
                     "nearly flat and is used to set speaker levels, Z is flat."},
    {"cboTimeWeighting", "How quickly the level follows the sound: Fast (1/8 s) or Slow (1 s), "
                         "easier to read with noise."},
    {"cmdMeter", "Starts or stops the plain sound level meter on the microphone."},
    {"cmdResetMeter", "Starts the meter's Leq and maximum again."},
};

} // namespace

void apply(QWidget& window) {
    for (const Tip& tip : kTips) {
        ToolTips::set(window, QLatin1String(tip.objectName), QString::fromUtf8(tip.text));
    }
}

} // namespace MeasureWindowToolTips
} // namespace zelmora
